// The application's scanner pipe without the application: serves one fixed camera frame, for
// end-to-end runs of scanning programs through the driver. Also compares two images by pixel.
//   folivox_wia_test_server serve <frame.png to write> <width> <height>
//   folivox_wia_test_server compare <a.png> <b.png>
#include <QImage>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "protocol/WiaProtocol.h"
#include "services/wia/WiaFrameConverter.h"
#include "services/wia/WiaPipeServer.h"

namespace {

using namespace quendal::wia;

// Shared between serve() and its signal handler. The handler is a lambda without captures, as
// std::signal takes a plain function pointer, so it can reach the server only through variables at
// this level.
std::atomic<bool> stopRequested{false};
WiaPipeServer* running = nullptr;

// Answers each capture from the same picture. The request is applied by convertFrame(), so a
// client's choices take effect without the stored frame changing.
class FrameProvider : public ICaptureProvider {
 public:
  explicit FrameProvider(QImage frame) : frame_(std::move(frame)) {}
  Status capabilities(DeviceCapabilities& capabilities) override {
    capabilities.deviceCount = 1;
    capabilities.width = static_cast<std::uint32_t>(frame_.width());
    capabilities.height = static_cast<std::uint32_t>(frame_.height());
    capabilities.name = u"Scripted camera";
    return Status::Ok;
  }
  Status capture(const CaptureRequest& request, CapturedImage& image) override {
    return convertFrame(frame_, request, image);
  }

 private:
  QImage frame_;
};

// Colour ramps that make every pixel's position visible, so a shifted window shows.
QImage testFrame(int width, int height) {
  QImage frame(width, height, QImage::Format_RGB888);
  for (int y = 0; y < height; ++y) {
    uchar* row = frame.scanLine(y);
    for (int x = 0; x < width; ++x) {
      // Red grows with x and green with y. At width 640, x = 320 gives 127 and x = 639 gives 254.
      // Neighbouring columns can share a red value (0, 1 and 2 all give 0), so blue, which changes
      // with every step and wraps after 255, shows a shift by one pixel.
      row[3 * x] = static_cast<uchar>(x * 255 / width);
      row[3 * x + 1] = static_cast<uchar>(y * 255 / height);
      row[3 * x + 2] = static_cast<uchar>((x + y) & 0xFF);
    }
  }
  return frame;
}

int serve(const char* framePath, int width, int height) {
  const QImage frame = testFrame(width, height);
  // Written before the server listens, so the reference picture exists once "ready" appears. A
  // width or height of 0, which atoi() also returns for text, gives a null image that cannot be
  // saved and ends here with 1.
  if (!frame.save(framePath)) return 1;
  FrameProvider provider(frame);
  WiaPipeServer server(provider);
  if (!server.listen(pipePath())) return 1;
  // Must be set before the handler is installed, which uses it without a check.
  running = &server;
  std::signal(SIGTERM, [](int) {
    stopRequested = true;
    running->interrupt();
  });
  std::printf("ready\n");
  // Output to a pipe is buffered, so without the flush a waiting parent would not see the line
  // while the server runs.
  std::fflush(stdout);
  return server.run(stopRequested);
}

int compare(const char* first, const char* second) {
  const QImage a = QImage(first).convertToFormat(QImage::Format_RGB888);
  const QImage b = QImage(second).convertToFormat(QImage::Format_RGB888);
  // A file that cannot be read gives a null image and is reported as 0x0. Two unreadable files
  // therefore count as different, not as equal.
  if (a.isNull() || b.isNull() || a.size() != b.size()) {
    std::fprintf(stderr, "sizes differ: %dx%d vs %dx%d\n", a.width(), a.height(), b.width(),
                 b.height());
    return 1;
  }
  for (int y = 0; y < a.height(); ++y) {
    // Rows are compared one by one over their pixels only, because QImage pads each line to a
    // multiple of 4 bytes: at width 3 a line has 9 bytes of pixels in 12.
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y), 3 * a.width()) != 0) {
      std::fprintf(stderr, "row %d differs\n", y);
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "serve") == 0) {
    return serve(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  }
  if (argc == 4 && std::strcmp(argv[1], "compare") == 0) return compare(argv[2], argv[3]);
  std::fprintf(stderr, "usage: %s serve FRAME.png WIDTH HEIGHT | compare A.png B.png\n", argv[0]);
  // 2 marks a wrong call, apart from the 1 that a failed run or differing images return.
  return 2;
}
