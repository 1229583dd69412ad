// Per-frame cost of USB frame delivery: the one colour conversion of the capture layer (MJPEG
// decode or YUYV conversion to BGRA) and, for a turned frame, the one oriented copy of the
// camera; beside a plain copy of the delivered bytes and libjpeg-turbo's own decode to BGRA.

#include <benchmark/benchmark.h>

#include <turbojpeg.h>

#include <cstring>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "devices/usb/OrientationTransform.h"
#include "v4l2/FrameConverter.h"
#include "v4l2/VideoCapture.h"

namespace {

using tavisk::platform::FrameConverter;

// A page-like scene: paper, text-like strokes and a photo block, so JPEG has real work.
cv::Mat scene(int width, int height) {
  cv::Mat bgr(height, width, CV_8UC3, cv::Scalar(235, 238, 240));
  cv::RNG rng(7);
  for (int y = height / 10; y < height * 9 / 10; y += height / 40) {
    for (int x = width / 10; x < width * 9 / 10; x += width / 60) {
      cv::line(bgr, {x, y}, {x + width / 80, y + rng.uniform(-3, 4)}, cv::Scalar(30, 30, 30), 2);
    }
  }
  cv::Mat photo = bgr(cv::Rect(width / 2, height / 2, width / 3, height / 3));
  rng.fill(photo, cv::RNG::UNIFORM, 0, 255);
  cv::GaussianBlur(photo, photo, {9, 9}, 3);
  return bgr;
}

std::vector<uint8_t> yuyvOf(const cv::Mat& bgr) {
  cv::Mat i420;
  cv::cvtColor(bgr, i420, cv::COLOR_BGR2YUV_I420);
  const int w = bgr.cols, h = bgr.rows;
  const uint8_t* u = i420.ptr(h);
  const uint8_t* v = u + (w / 2) * (h / 2);
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 2);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; x += 2) {
      uint8_t* p = &out[(static_cast<size_t>(y) * w + x) * 2];
      p[0] = i420.at<uint8_t>(y, x);
      p[1] = u[(y / 2) * (w / 2) + x / 2];
      p[2] = i420.at<uint8_t>(y, x + 1);
      p[3] = v[(y / 2) * (w / 2) + x / 2];
    }
  }
  return out;
}

void deliver(benchmark::State& state, uint32_t format) {
  const int w = static_cast<int>(state.range(0));
  const int h = static_cast<int>(state.range(1));
  const int rotation = static_cast<int>(state.range(2));
  const cv::Mat bgr = scene(w, h);
  std::vector<uint8_t> captured;
  if (format == tavisk::platform::kSubtypeMjpeg) {
    cv::imencode(".jpg", bgr, captured, {cv::IMWRITE_JPEG_QUALITY, 85});
  } else {
    captured = yuyvOf(bgr);
  }
  FrameConverter converter(format, w, h, format == tavisk::platform::kSubtypeMjpeg ? 0 : w * 2);
  std::vector<uint8_t> converted(static_cast<size_t>(w) * h * 4);
  std::vector<uint8_t> delivered(converted.size());
  for (auto _ : state) {
    if (!converter.convert(captured.data(), captured.size(), converted.data())) {
      state.SkipWithError("conversion failed");
      break;
    }
    // As the camera does: an upright frame is handed on without a copy.
    if (!tavisk::leavesFrameUpright(rotation, 0)) {
      tavisk::orientFrame(converted.data(), w, h, rotation, 0, delivered.data());
    }
    benchmark::DoNotOptimize(delivered.data());
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DeliverMjpeg(benchmark::State& state) { deliver(state, tavisk::platform::kSubtypeMjpeg); }
void BM_DeliverYuyv(benchmark::State& state) { deliver(state, tavisk::platform::kSubtypeYuyv); }

// Peers: a plain copy of the delivered bytes, and libjpeg-turbo decoding straight to BGRA.
void BM_PeerMemcpyOutput(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0)) * state.range(1) * 4;
  std::vector<uint8_t> source(bytes, 0x5A);
  std::vector<uint8_t> target(bytes);
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), bytes);
    benchmark::DoNotOptimize(target.data());
  }
}

void BM_PeerTurboJpeg(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0));
  const int h = static_cast<int>(state.range(1));
  std::vector<uint8_t> captured;
  cv::imencode(".jpg", scene(w, h), captured, {cv::IMWRITE_JPEG_QUALITY, 85});
  std::vector<uint8_t> target(static_cast<size_t>(w) * h * 4);
  tjhandle handle = tjInitDecompress();
  for (auto _ : state) {
    if (tjDecompress2(handle, captured.data(), static_cast<unsigned long>(captured.size()),
                      target.data(), w, w * 4, h, TJPF_BGRA, 0) != 0) {
      state.SkipWithError("tjDecompress2 failed");
      break;
    }
    benchmark::DoNotOptimize(target.data());
  }
  tjDestroy(handle);
}

// width, height, rotation
BENCHMARK(BM_DeliverMjpeg)
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 90})
    ->Args({3840, 2160, 0})
    ->Args({3840, 2160, 90})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeliverYuyv)
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 90})
    ->Args({3840, 2160, 0})
    ->Args({3840, 2160, 90})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerMemcpyOutput)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerTurboJpeg)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

}  // namespace

