// PNG pages with and without sensor noise: lossless, valid, and about as small as libpng's
// default coding makes them.

#include <gtest/gtest.h>
#include <png.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "ExportTestSupport.h"
#include "core/ImageMat.h"

namespace {

using exporttest::ExportFolder;
using exporttest::quoted;
using exporttest::readFile;
using exporttest::runCommand;

// Text lines on paper lit from one corner, as the camera sees a page; `noise` adds the sensor's.
cv::Mat page(bool noise) {
  const int width = 640, height = 480;
  cv::Mat bgr(height, width, CV_8UC3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Integer division gives 200 at the top left and 200 + 40 * 1118 / 1120 = 239 at the bottom
      // right, so the light changes in broad steps.
      const int light = 200 + 40 * (x + y) / (width + height);
      bgr.at<cv::Vec3b>(y, x) = cv::Vec3b(light - 8, light - 4, light);
    }
  }
  for (int y = 40; y < height - 20; y += 30) {
    cv::putText(bgr, "The quick brown fox jumps over", {20, y}, cv::FONT_HERSHEY_SIMPLEX, 0.9,
                cv::Scalar(35, 35, 40), 2, cv::LINE_AA);
  }
  cv::circle(bgr, {480, 300}, 90, cv::Scalar(40, 40, 200), 8, cv::LINE_AA);
  if (noise) {
    // Noise is negative as often as positive, so it is added in signed 16 bits; converting back
    // then clamps to 0..255 instead of wrapping.
    cv::Mat sensor(height, width, CV_16SC3);
    // The fixed seed gives the same noise, and so comparable file sizes, on each run.
    cv::RNG(5).fill(sensor, cv::RNG::NORMAL, 0, 2.0);
    cv::Mat wide;
    bgr.convertTo(wide, CV_16SC3);
    cv::Mat(wide + sensor).convertTo(bgr, CV_8UC3);
  }
  return bgr;
}

// Write callback for libpng that drops the data and adds its length to the size_t registered as
// the io pointer.
void countBytes(png_structp png, png_bytep, png_size_t length) {
  *static_cast<size_t*>(png_get_io_ptr(png)) += length;
}

// The size of the file libpng writes with its defaults.
size_t libpngDefaultSize(const cv::Mat& bgr) {
  cv::Mat rgb;
  // PNG stores red first, so the rows are reordered before png_write_row takes them as they are.
  cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
  size_t bytes = 0;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &bytes, countBytes, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(rgb.cols), static_cast<png_uint_32>(rgb.rows), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < rgb.rows; ++y) png_write_row(png, rgb.ptr(y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

TEST_F(ExportFolder, PngPagesWithAndWithoutNoiseAreLosslessAndAsSmallAsLibpngsDefault) {
  for (const bool noise : {true, false}) {
    const cv::Mat bgr = page(noise);
    tavisk_image* image = tavisk::copyMatToImage(bgr);
    const auto path = folder / (noise ? "camera.png" : "clean.png");
    ASSERT_EQ(tavisk_save_image(image, path.c_str(), TAVISK_FILE_PNG, 0), 0);
    tavisk_image_release(image);
    // The word is echoed only if pngcheck exits with success.
    EXPECT_NE(runCommand("pngcheck -q " + quoted(path) + " && echo valid").find("valid"),
              std::string::npos)
        << runCommand("pngcheck " + quoted(path));
    // IMREAD_UNCHANGED keeps the stored channels and depth, so an added alpha channel would not be
    // hidden by a conversion.
    const cv::Mat read = cv::imread(path.string(), cv::IMREAD_UNCHANGED);
    ASSERT_EQ(read.size(), bgr.size());
    // The infinity norm is the largest single difference, so 0 means that each channel of each
    // pixel matches.
    EXPECT_EQ(cv::norm(read, bgr, cv::NORM_INF), 0.0) << "noise " << noise;
    const double ratio =
        static_cast<double>(readFile(path).size()) / static_cast<double>(libpngDefaultSize(bgr));
    // Allows at most 2 percent more than libpng's size for the same pixels.
    EXPECT_LE(ratio, 1.02) << "noise " << noise;
  }
}

}  // namespace
