// One camera frame through the application's frame road (the camera service's frame callback:
// frame mutex, ring buffer, bridge copy, GUI throttle, hand-on) against one memcpy of the same
// bytes. The cameras are the scripted ones of the application tests.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "FakeSdk.h"
#include "services/CameraService.h"
#include "services/FrameThrottle.h"
#include "utils/TaviskImageBridge.h"

namespace {

using folivox::testing::FakeCameraSpec;
using folivox::testing::FakeSdk;

struct Frame {
  Frame(int width, int height) : bytes(size_t(width) * size_t(height) * 4, 0x7F) {
    view.data = bytes.data();
    view.width = width;
    view.height = height;
    view.stride = size_t(width) * 4;
    view.size = bytes.size();
    view.format = TAVISK_IMAGE_BGRA;
  }
  std::vector<uint8_t> bytes;
  tavisk_image_view view{};
};

void BM_FrameThroughServiceCallback(benchmark::State& state) {
  const int width = int(state.range(0));
  const int height = int(state.range(1));
  FakeSdk::instance().reset();
  FakeCameraSpec spec;
  spec.resolutions = {QSize(width, height)};
  FakeSdk::instance().addDevice(spec);
  CameraService service;
  service.enumerateDevices();
  service.openDevice(0);
  service.startPreview(width, height);
  Frame frame(width, height);
  for (auto _ : state) {
    CameraService::frameCallback(&frame.view, &service);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frame.bytes.size()));
}

// The bridge into a reused target and the throttle's decision alone, without the service.
void BM_FrameThroughBridgeAndThrottle(benchmark::State& state) {
  Frame frame(int(state.range(0)), int(state.range(1)));
  QImage ring[3];
  FrameThrottle throttle;
  int slot = 0;
  qint64 now = 0;
  for (auto _ : state) {
    QImage copy = imageFromTaviskView(&frame.view, &ring[slot]);
    slot = (slot + 1) % 3;
    benchmark::DoNotOptimize(throttle.admitAt(now += 33));
    benchmark::DoNotOptimize(copy.constBits());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frame.bytes.size()));
}

void BM_FrameMemcpy(benchmark::State& state) {
  Frame frame(int(state.range(0)), int(state.range(1)));
  std::vector<uint8_t> target(frame.bytes.size());
  for (auto _ : state) {
    std::memcpy(target.data(), frame.bytes.data(), frame.bytes.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frame.bytes.size()));
}

#define FRAME_SIZES Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_FrameThroughServiceCallback)->FRAME_SIZES;
BENCHMARK(BM_FrameThroughBridgeAndThrottle)->FRAME_SIZES;
BENCHMARK(BM_FrameMemcpy)->FRAME_SIZES;

}  // namespace
