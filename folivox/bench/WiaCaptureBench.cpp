// One full-resolution scan over the scanner pipe against a raw copy of the same bytes through
// the same kind of socket: what the protocol, the window sampling and the client's checks cost.
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QImage>
#include <thread>

#include "client/BrokerClient.h"
#include "pipe/PipeConnection.h"
#include "services/wia/WiaFrameConverter.h"
#include "services/wia/WiaPipeServer.h"

namespace {

using namespace quendal::wia;

constexpr int kWidth = 4160;
constexpr int kHeight = 3104;
// Both benchmarks count this many bytes per pass, so their rates compare directly: 4160 * 3104 * 3
// = 38,737,920.
constexpr std::size_t kBytes = std::size_t{kWidth} * kHeight * 3;  // 38.7 MB

class FrameProvider : public ICaptureProvider {
 public:
  // The frame is painted once here, before any timing, while convertFrame runs on each capture and
  // so belongs to the measured cost.
  FrameProvider() : frame_(kWidth, kHeight, QImage::Format_RGB888) { frame_.fill(Qt::gray); }
  Status capabilities(DeviceCapabilities&) override { return Status::Ok; }
  Status capture(const CaptureRequest& request, CapturedImage& image) override {
    return convertFrame(frame_, request, image);
  }

 private:
  QImage frame_;
};

void BM_CaptureOverPipe(benchmark::State& state) {
  FrameProvider provider;
  WiaPipeServer server(provider);
  // The process id in the name keeps two runs at the same time from meeting on one socket.
  const std::string path = "/tmp/folivox-bench-" + std::to_string(::getpid()) + ".sock";
  if (!server.listen(path)) {
    state.SkipWithError("cannot listen");
    return;
  }
  std::atomic<bool> stop{false};
  std::thread serving([&] { server.run(stop); });
  const CaptureRequest request{kWidth, kHeight, kColour};
  for (auto _ : state) {
    CapturedImage image;
    if (BrokerClient::capture(request, image, path, 30000) != Status::Ok) {
      state.SkipWithError("capture failed");
      break;
    }
    benchmark::DoNotOptimize(image.data.data());
  }
  // The flag is set before the interrupt, so a woken run() finds it true. The join must come
  // before the function returns, because the thread uses server and stop by reference; a failed
  // capture breaks out of the loop and passes here too.
  stop = true;
  server.interrupt();
  serving.join();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}
// Real time counts, since part of the work happens on a second thread.
BENCHMARK(BM_CaptureOverPipe)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawSocketCopy(benchmark::State& state) {
  std::vector<std::uint8_t> source(kBytes, 0x80);
  for (auto _ : state) {
    int ends[2];
    ::socketpair(AF_UNIX, SOCK_STREAM, 0, ends);
    platform::pipe::PipeConnection writing(ends[0]), reading(ends[1]);
    // The writer needs its own thread: a socket buffer holds far less than 38.7 MB, so writing
    // everything before reading would block.
    std::thread writer([&] { writing.writeAll(source.data(), source.size(), 30000); });
    std::vector<std::uint8_t> target(kBytes);
    reading.readAll(target.data(), target.size(), 30000);
    writer.join();
    benchmark::DoNotOptimize(target.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_RawSocketCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
