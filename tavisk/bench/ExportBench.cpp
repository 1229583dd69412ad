// Writing a 4000 x 3000 colour page as PNG and TIFF through the SDK, beside libpng and libtiff
// writing the same pixels with their defaults and OpenCV's imwrite. The file sizes are counters,
// so the PNG row shows both time and size against libpng.

#include <benchmark/benchmark.h>
#include <png.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "core/ImageMat.h"
#include "tavisk/tavisk_image_export.h"

namespace {

// A camera page: lit unevenly, with sensor noise, text lines, a photo and a red stamp; and the
// same page without the noise, as a synthetic or cleaned page would be.
cv::Mat makePage(bool noise) {
  const int width = 4000, height = 3000;
  cv::Mat light(height, width, CV_32F);
  for (int y = 0; y < height; ++y) {
    float* row = light.ptr<float>(y);
    for (int x = 0; x < width; ++x) row[x] = 0.85f + 0.15f * (x + y) / (width + height);
  }
  cv::Mat bgr(height, width, CV_8UC3, cv::Scalar(230, 234, 238));
  for (int y = 250; y < height - 250; y += 70) {
    cv::putText(bgr, "The quick brown fox jumps over the lazy dog 0123456789", {200, y},
                cv::FONT_HERSHEY_SIMPLEX, 1.6, cv::Scalar(35, 35, 40), 3, cv::LINE_AA);
  }
  cv::Mat photo = bgr(cv::Rect(2300, 900, 1300, 900));
  cv::RNG rng(11);
  rng.fill(photo, cv::RNG::UNIFORM, 0, 255);
  cv::GaussianBlur(photo, photo, {31, 31}, 9);
  cv::circle(bgr, {1200, 2200}, 260, cv::Scalar(40, 40, 200), 24, cv::LINE_AA);
  cv::Mat lit;
  cv::Mat channels[3];
  cv::split(bgr, channels);
  for (cv::Mat& c : channels) {
    c.convertTo(c, CV_32F);
    c = c.mul(light);
  }
  cv::merge(channels, 3, lit);
  if (noise) {
    cv::Mat sensor(height, width, CV_32FC3);
    rng.fill(sensor, cv::RNG::NORMAL, 0, 2.0);
    lit += sensor;
  }
  cv::Mat out;
  lit.convertTo(out, CV_8UC3);
  return out;
}

const cv::Mat& photographedPage() {
  static const cv::Mat page = makePage(true);
  return page;
}

const cv::Mat& cleanPage() {
  static const cv::Mat page = makePage(false);
  return page;
}

// Benchmark argument 0: the camera page, 1: the clean page.
const cv::Mat& pageOf(const benchmark::State& state) {
  return state.range(0) == 0 ? photographedPage() : cleanPage();
}

std::string scratchPath(const char* name) {
  return (std::filesystem::temp_directory_path() /
          (std::string("tavisk_export_bench_") + std::to_string(getpid()) + name))
      .string();
}

void countSize(benchmark::State& state, const std::string& path) {
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}

void saveThroughSdk(benchmark::State& state, const cv::Mat& page, int type, const char* name) {
  tavisk_image* image = tavisk::copyMatToImage(page);
  const std::string path = scratchPath(name);
  for (auto _ : state) {
    if (tavisk_save_image(image, path.c_str(), type, 90) != 0) {
      state.SkipWithError("tavisk_save_image failed");
      break;
    }
  }
  tavisk_image_release(image);
  countSize(state, path);
}

void BM_SavePng(benchmark::State& state) {
  saveThroughSdk(state, pageOf(state), TAVISK_FILE_PNG, ".png");
}
void BM_SaveTiff(benchmark::State& state) {
  saveThroughSdk(state, photographedPage(), TAVISK_FILE_TIFF, ".tif");
}

void BM_PeerOpenCvTiff(benchmark::State& state) {
  const std::string path = scratchPath("_cv.tif");
  for (auto _ : state) cv::imwrite(path, photographedPage());
  countSize(state, path);
}

// RGB rows handed to the libraries as they are; the TIFF is laid out as the SDK writes it
// (LZW after horizontal differencing), so the two differ only in how the rows get there.
cv::Mat rgbOf(const cv::Mat& bgr) {
  cv::Mat out;
  cv::cvtColor(bgr, out, cv::COLOR_BGR2RGB);
  return out;
}

void BM_PeerLibtiffLzw(benchmark::State& state) {
  const cv::Mat rgb = rgbOf(photographedPage());
  const std::string path = scratchPath("_libtiff.tif");
  for (auto _ : state) {
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(rgb.cols));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(rgb.rows));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(3));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(8));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, static_cast<uint16_t>(PLANARCONFIG_CONTIG));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, static_cast<uint16_t>(PHOTOMETRIC_RGB));
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, static_cast<uint16_t>(COMPRESSION_LZW));
    TIFFSetField(tiff, TIFFTAG_PREDICTOR, static_cast<uint16_t>(PREDICTOR_HORIZONTAL));
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 3 * rgb.cols));
    std::vector<uint8_t> row(static_cast<size_t>(rgb.cols) * 3);
    for (int y = 0; y < rgb.rows; ++y) {
      // libtiff differences the row in place.
      std::memcpy(row.data(), rgb.ptr(y), row.size());
      TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0);
    }
    TIFFClose(tiff);
  }
  countSize(state, path);
}

void BM_PeerLibpngDefault(benchmark::State& state) {
  const cv::Mat rgb = rgbOf(pageOf(state));
  const std::string path = scratchPath("_libpng.png");
  for (auto _ : state) {
    FILE* file = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgb.cols), static_cast<png_uint_32>(rgb.rows),
                 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < rgb.rows; ++y) png_write_row(png, rgb.ptr(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
  }
  countSize(state, path);
}

BENCHMARK(BM_SavePng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PeerLibpngDefault)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SaveTiff)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PeerLibtiffLzw)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PeerOpenCvTiff)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
