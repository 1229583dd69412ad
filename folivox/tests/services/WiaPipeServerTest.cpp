/*
 * Drives the pipe server over a real local socket and checks the frame converter on its own. The
 * fixture runs the server on a second thread with a fake provider behind it; exchange opens a new
 * connection for its request, sends header and payload and decodes the reply. The converter tests
 * call convertFrame and bestResolution directly, on frames whose pixel values make the expected
 * output computable.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <future>
#include <thread>

#include "pipe/LocalPipeClient.h"
#include "services/wia/WiaFrameConverter.h"
#include "services/wia/WiaPipeServer.h"

namespace {

using namespace quendal::wia;

class FakeProvider : public ICaptureProvider {
 public:
  Status capabilities(DeviceCapabilities& capabilities) override {
    capabilities.width = 3264;
    capabilities.height = 2448;
    capabilities.name = u"Desk camera";
    return Status::Ok;
  }
  Status capture(const CaptureRequest& request, CapturedImage& image) override {
    ++captures;
    return convertFrame(frame, request, image);
  }
  QImage frame;
  int captures = 0;
};

class WiaPipeServerTest : public testing::Test {
 protected:
  void SetUp() override {
    path_ = testing::TempDir() + "/wia-server-" + std::to_string(::getpid()) + ".sock";
    // Listening starts before the thread does, so the socket is there when a test connects. The
    // process id in its name keeps parallel test processes apart.
    ASSERT_TRUE(server_.listen(path_));
    thread_ = std::thread([this] { result_ = server_.run(stop_); });
  }
  void TearDown() override {
    // The flag comes before the interrupt: a server woken first could still read false and go back
    // to waiting.
    stop_ = true;
    server_.interrupt();
    thread_.join();
    // Read after the join, when the server thread can no longer be writing it.
    EXPECT_EQ(result_, 0);
  }

  platform::pipe::PipeConnection connectRaw() {
    platform::pipe::PipeConnection connection;
    EXPECT_EQ(platform::pipe::connectPipe(path_, 2000, connection),
              platform::pipe::OpenResult::Opened);
    return connection;
  }

  // Sends a header and `payload`, returns the reply's status and payload size.
  ResponseHeader exchange(const RequestHeader& request, Bytes payload, Bytes* reply = nullptr) {
    platform::pipe::PipeConnection connection = connectRaw();
    auto header = encode(request);
    EXPECT_TRUE(connection.writeAll(header.data(), header.size(), 2000));
    connection.writeAll(payload.data(), payload.size(), 2000);
    std::array<std::uint8_t, kResponseHeaderSize> received{};
    EXPECT_TRUE(connection.readAll(received.data(), received.size(), 5000));
    const ResponseHeader response = decodeResponseHeader(received.data());
    if (reply != nullptr) {
      reply->resize(response.payloadLength);
      EXPECT_TRUE(connection.readAll(reply->data(), reply->size(), 5000));
    }
    return response;
  }

  static RequestHeader header(Command command, std::uint32_t length) {
    RequestHeader request;
    request.command = static_cast<std::uint16_t>(command);
    request.requestId = 42;
    request.payloadLength = length;
    return request;
  }

  // server_ is built from a reference to this member, so it is declared first and destroyed after
  // the server.
  FakeProvider provider_;
  WiaPipeServer server_{provider_};
  std::string path_;
  std::atomic<bool> stop_{false};
  int result_ = -1;
  std::thread thread_;
};

TEST_F(WiaPipeServerTest, MalformedRequestsGetTheirStatusWithoutTouchingTheCamera) {
  CaptureRequest grey{10, 10, kGrey};
  Bytes format3 = encode(grey);
  // Only the format value changes; the request keeps the 40 bytes that a capture must have, so the
  // refusal comes from the value and not from the length.
  format3[8] = 3;
  RequestHeader badMagic = header(Command::Ping, 0);
  badMagic.magic = 0x12345678;
  RequestHeader badVersion = header(Command::Ping, 0);
  badVersion.version = 1;
  // Header length and bytes sent agree except in the first case, which announces 0x10000001 bytes
  // and sends none. A server that waited for that payload would not answer within the five seconds
  // exchange allows, so the reply has to come from the header alone.
  struct Case {
    const char* what;
    RequestHeader request;
    Bytes payload;
    Status expected;
  } cases[] = {
      {"length above the limit", header(Command::Capture, 0x10000001), {}, Status::ProtocolError},
      {"wrong magic", badMagic, {}, Status::ProtocolError},
      {"wrong version", badVersion, {}, Status::ProtocolError},
      {"ping with a byte", header(Command::Ping, 1), Bytes(1), Status::BadRequest},
      {"device info with a byte", header(Command::GetDeviceInfo, 1), Bytes(1), Status::BadRequest},
      {"capture of 39", header(Command::Capture, 39), Bytes(39), Status::BadRequest},
      {"capture of 41", header(Command::Capture, 41), Bytes(41), Status::BadRequest},
      {"capture format 3", header(Command::Capture, 40), format3, Status::BadRequest},
      {"unknown command", header(static_cast<Command>(9), 0), {}, Status::BadRequest},
  };
  for (const Case& c : cases) {
    const ResponseHeader response = exchange(c.request, c.payload);
    EXPECT_EQ(response.status, static_cast<std::int32_t>(c.expected)) << c.what;
    EXPECT_EQ(response.payloadLength, 0u) << c.what;
    EXPECT_EQ(response.requestId, 42u) << c.what;
  }
  EXPECT_EQ(provider_.captures, 0);
}

TEST_F(WiaPipeServerTest, DeviceInfoAndCaptureReplies) {
  Bytes reply;
  ResponseHeader response = exchange(header(Command::GetDeviceInfo, 0), {}, &reply);
  EXPECT_EQ(response.status, 0);
  DeviceCapabilities capabilities;
  ASSERT_TRUE(decode(reply, capabilities));
  EXPECT_EQ(capabilities.width, 3264u);
  EXPECT_EQ(capabilities.name, u"Desk camera");

  // Set before the request goes out, because capture reads it on the server thread. A single flat
  // colour keeps its value when the 4x2 frame shrinks to 2x1.
  provider_.frame = QImage(4, 2, QImage::Format_RGB888);
  provider_.frame.fill(QColor(10, 20, 30));
  response = exchange(header(Command::Capture, 40), encode(CaptureRequest{2, 1, kColour}), &reply);
  EXPECT_EQ(response.status, 0);
  CapturedImage image;
  ASSERT_TRUE(decodeCaptureReply(std::move(reply), image));
  EXPECT_EQ(image.data, (Bytes{30, 20, 10, 30, 20, 10}));  // blue, green, red
}

TEST_F(WiaPipeServerTest, ASilentClientDoesNotHoldTheStop) {
  platform::pipe::PipeConnection silent = connectRaw();
  // Gate: the server has taken the connection and waits for its request.
  for (int i = 0; i < 1000 && !server_.isServing(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(server_.isServing());
  // A thread's join has no time limit, so a helper thread does the join and the promise lets the
  // test wait with one.
  std::promise<void> stopped;
  std::thread stopper([&] {
    stop_ = true;
    server_.interrupt();
    thread_.join();
    stopped.set_value();
  });
  // The stop hangs up on the client instead of waiting out its request budget; half that budget
  // is still a thousand times what the stop takes.
  const bool inTime = stopped.get_future().wait_for(std::chrono::milliseconds(
                          WiaPipeServer::kClientBudgetMs / 2)) == std::future_status::ready;
  // A server that still waits is released by the client hanging up, so a failure cannot hang.
  silent.hangUp();
  stopper.join();
  EXPECT_TRUE(inTime) << "the stop waited for the silent client";
  // The stopper has already joined the server thread, and TearDown joins again without asking.
  // Joining an empty std::thread throws, so a thread that ends at once takes its place.
  thread_ = std::thread([] {});
}

TEST(WiaFrameConverter, WindowSelectsItsShareOfTheFrame) {
  // Every pixel holds its own column and row, so the sampled region can be read back.
  QImage frame(4000, 3000, QImage::Format_RGB888);
  for (int y = 0; y < frame.height(); ++y) {
    uchar* row = frame.scanLine(y);
    for (int x = 0; x < frame.width(); ++x) {
      // The shift by 4 fits the position into a byte: column 3999 becomes 249 and row 2999 becomes
      // 187.
      row[3 * x] = static_cast<uchar>(x >> 4);
      row[3 * x + 1] = static_cast<uchar>(y >> 4);
      row[3 * x + 2] = 0;
    }
  }
  // The output is 1000x500 pixels, and the window is the top left 1000x500 of a 2000x1000 whole.
  // That is half of the frame each way, 2000 columns and 1500 rows, so pixel 999 reads column 1998
  // (124 after the shift). Sampling the full width instead would give column 3996, or 249.
  const CaptureRequest request{1000, 500, kColour, 0, 0, 1000, 500, 2000, 1000};
  CapturedImage image;
  ASSERT_EQ(convertFrame(frame, request, image), Status::Ok);
  ASSERT_EQ(image.data.size(), 1000u * 500 * 3);
  const auto pixel = [&](std::uint32_t x, std::uint32_t y) {
    return &image.data[y * image.stride + 3 * x];
  };
  EXPECT_EQ(pixel(999, 0)[2], 1998 >> 4);  // red holds the column: 2 source columns a pixel
  EXPECT_EQ(pixel(0, 499)[1], 1497 >> 4);  // green the row: 3 source rows a line
}

TEST(WiaFrameConverter, RefusedRequests) {
  QImage frame(8, 8, QImage::Format_RGB888);
  frame.fill(Qt::white);
  CapturedImage image;
  struct Case {
    const char* what;
    QImage frame;
    CaptureRequest request;
  } cases[] = {{"null frame", QImage(), {10, 10, kColour}},
               {"zero width", frame, {0, 10, kColour}},
               {"grey 16001 wide", frame, {16001, 10, kGrey}}};
  for (const Case& c : cases) {
    EXPECT_EQ(convertFrame(c.frame, c.request, image), Status::BadRequest) << c.what;
  }
}

TEST(WiaFrameConverter, GreyUsesTheWeightedLevel) {
  QImage frame(1, 1, QImage::Format_RGB888);
  frame.fill(QColor(200, 100, 50));
  CapturedImage image;
  ASSERT_EQ(convertFrame(frame, CaptureRequest{1, 1, kGrey}, image), Status::Ok);
  // The sum is 15400 + 15000 + 1450 = 31850, which the shift turns into 124. The weights add up to
  // 256, so white stays 255.
  EXPECT_EQ(image.data, Bytes{static_cast<std::uint8_t>((77 * 200 + 150 * 100 + 29 * 50) >> 8)});
}

TEST(WiaFrameConverter, BestResolutionIsTheFirstOfTheLargestArea) {
  EXPECT_EQ(bestResolution({{1920, 1080}, {3264, 2448}, {2448, 3264}}), QSize(3264, 2448));
  // Qt counts a 0x0 size as valid, so an entry without area must not be returned as it stands.
  EXPECT_FALSE(bestResolution({{0, 0}}).isValid());
}

}  // namespace
