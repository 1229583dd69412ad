// Per-frame cost of USB frame delivery: the colour conversion of the capture layer (MJPEG
// decode or YUYV conversion to BGRA) into the rows the camera hands on, upright or turned;
// beside a plain copy of the delivered bytes and libjpeg-turbo's own decode to BGRA.

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "BenchTiming.h"
#include "v4l2/FrameBuffer.h"
#include "v4l2/FrameConverter.h"
#include "v4l2/VideoCapture.h"

namespace {

using tavisk::bench::medianOf;
using tavisk::platform::FrameBuffer;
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

double secondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration times the delivery and, beside it, a memcpy of the delivered bytes (and for
// MJPEG libjpeg-turbo's own decode to BGRA); the counters are the ratios of the medians.
void deliver(benchmark::State& state, uint32_t format) {
  const int w = static_cast<int>(state.range(0));
  const int h = static_cast<int>(state.range(1));
  const int rotation = static_cast<int>(state.range(2));
  const int flip = static_cast<int>(state.range(3));
  const bool mjpeg = format == tavisk::platform::kSubtypeMjpeg;
  const cv::Mat bgr = scene(w, h);
  std::vector<uint8_t> captured;
  if (mjpeg) {
    cv::imencode(".jpg", bgr, captured, {cv::IMWRITE_JPEG_QUALITY, 85});
  } else {
    captured = yuyvOf(bgr);
  }
  FrameConverter converter(format, w, h, mjpeg ? 0 : w * 2);
  // Both in the frame memory the reader delivers from.
  FrameBuffer delivered(static_cast<size_t>(w) * h * 4);
  FrameBuffer copied(delivered.size());
  tjhandle handle = tjInitDecompress();
  std::vector<double> ours, copies, turbo;
  for (auto _ : state) {
    // As the reader does: the conversion writes the turned rows the camera hands on.
    bool converted = false;
    const double seconds = secondsOf([&] {
      converted =
          converter.convert(captured.data(), captured.size(), delivered.data(), rotation, flip);
    });
    if (!converted) {
      state.SkipWithError("conversion failed");
      break;
    }
    state.SetIterationTime(seconds);
    ours.push_back(seconds);
    copies.push_back(
        secondsOf([&] { std::memcpy(copied.data(), delivered.data(), copied.size()); }));
    if (mjpeg) {
      turbo.push_back(secondsOf([&] {
        tjDecompress2(handle, captured.data(), static_cast<unsigned long>(captured.size()),
                      copied.data(), w, w * 4, h, TJPF_BGRA, 0);
      }));
    }
    benchmark::DoNotOptimize(delivered.data());
    benchmark::DoNotOptimize(copied.data());
  }
  tjDestroy(handle);
  if (ours.empty()) return;
  state.counters["xMemcpy"] = medianOf(ours) / medianOf(copies);
  if (mjpeg) state.counters["xTurboJpeg"] = medianOf(ours) / medianOf(turbo);
  state.counters["fps"] = 1.0 / medianOf(ours);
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

// width, height, rotation, mirror bits: upright, every quarter turn, a half turn and mirrors.
void orientations(benchmark::internal::Benchmark* bench) {
  for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
    for (const auto& [rotation, flip] : {std::pair{0, 0}, std::pair{90, 0}, std::pair{180, 0},
                                         std::pair{270, 0}, std::pair{0, 1}, std::pair{90, 3}}) {
      bench->Args({w, h, rotation, flip});
    }
  }
  bench->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_DeliverMjpeg)->Apply(orientations);
BENCHMARK(BM_DeliverYuyv)->Apply(orientations);
BENCHMARK(BM_PeerMemcpyOutput)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerTurboJpeg)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

}  // namespace
