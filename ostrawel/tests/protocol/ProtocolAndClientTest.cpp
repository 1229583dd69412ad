/*
 * Checks how device and capture messages are encoded and decoded, the client calls built on them,
 * and the local pipe underneath. The codec tests round-trip a good value, then hand the decoder
 * damaged bytes and expect a refusal. Most client tests run against ScriptedServer, which answers
 * a single request from its own thread with bytes the test composes through response(). The pipe
 * tests use a real LocalPipeServer and look at what connectPipe reports when opening fails or has
 * to wait.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "client/BrokerClient.h"
#include "pipe/LocalPipeClient.h"
#include "pipe/LocalPipeServer.h"
#include "protocol/WiaProtocol.h"

namespace {

using namespace quendal::wia;

TEST(WiaProtocol, DeviceNameIsCutTo127UnitsAndEndsAtTheFirstZero) {
  DeviceCapabilities sent;
  sent.deviceCount = 2;
  sent.width = 4160;
  sent.height = 3104;
  sent.name = std::u16string(200, u'x');
  const Bytes bytes = encode(sent);
  ASSERT_EQ(bytes.size(), kDeviceCapabilitiesSize);
  DeviceCapabilities received;
  ASSERT_TRUE(decode(bytes, received));
  EXPECT_EQ(received.name, std::u16string(127, u'x'));
  EXPECT_EQ(received.width, 4160u);
  // The test does not set xDpi, so 300 is the default of DeviceCapabilities.
  EXPECT_EQ(received.xDpi, 300u);
  EXPECT_FALSE(decode(Bytes(275), received));
}

TEST(WiaProtocol, CaptureRequestsOfOtherSizesOrFormatsAreRefused) {
  CaptureRequest request{640, 480, kGrey, 1, 2, 3, 4, 5, 6, true};
  Bytes bytes = encode(request);
  CaptureRequest decoded;
  ASSERT_TRUE(decode(bytes, decoded));
  EXPECT_EQ(decoded.windowLines, 4u);
  EXPECT_TRUE(decoded.preview);
  // Two rows vary the length and two keep 40 bytes and vary the format, so the two checks are
  // exercised apart.
  struct Case {
    std::size_t size;
    std::uint8_t format;
  } cases[] = {{39, 2}, {41, 2}, {40, 0}, {40, 3}};
  for (const Case& c : cases) {
    // Each case starts again from the accepted encoding; only the length and the format byte at
    // offset 8 differ.
    Bytes wrong = bytes;
    wrong.resize(c.size);
    wrong[8] = c.format;
    EXPECT_FALSE(decode(wrong, decoded)) << c.size << " bytes, format " << int(c.format);
  }
}

// The 2 by 2 image has a stride of 6, and 6 * 2 rows gives its 12 data bytes. The spoiled copies
// break that balance or a single header field: pop_back leaves 11 data bytes, and a stride of 4
// accounts for only 8.
TEST(WiaProtocol, CaptureReplyChecks) {
  CapturedImage image;
  image.width = 2;
  image.height = 2;
  image.stride = 6;
  image.data.assign(12, 7);
  const Bytes good = encodeCaptureReply(image);
  CapturedImage decoded;
  // A copy is handed over, because the good bytes are the starting point of every spoiled case
  // below.
  ASSERT_TRUE(decodeCaptureReply(Bytes(good), decoded));
  EXPECT_EQ(decoded.data, image.data);

  struct Case {
    const char* what;
    std::function<void(Bytes&)> spoil;
  } cases[] = {
      {"too short", [](Bytes& b) { b.resize(31); }},
      {"format 3", [](Bytes& b) { b[12] = 3; }},
      {"data size off", [](Bytes& b) { b.pop_back(); }},
      {"zero width", [](Bytes& b) { b[0] = 0; }},
      {"stride times height off", [](Bytes& b) { b[8] = 4; }},
  };
  for (const Case& c : cases) {
    Bytes bad = good;
    c.spoil(bad);
    EXPECT_FALSE(decodeCaptureReply(std::move(bad), decoded)) << c.what;
  }
}

TEST(WiaProtocol, PipeNameTakesOneToFiveHundredElevenCharacters) {
  setenv("XDG_RUNTIME_DIR", "/run/user/7", 1);
  // An empty or 600-character value falls back to the default name, a plain name is placed in the
  // runtime directory, and an absolute path is used as it stands.
  struct Case {
    std::string value;
    std::string path;
  } cases[] = {{"", "/run/user/7/Folivox.Wia.v1"},
               {std::string(600, 'a'), "/run/user/7/Folivox.Wia.v1"},
               {"Other", "/run/user/7/Other"},
               {"/tmp/own.sock", "/tmp/own.sock"}};
  for (const Case& c : cases) {
    setenv("QUENDAL_WIA_PIPE", c.value.c_str(), 1);
    // The length is printed rather than the value, which keeps the 600-character case readable.
    EXPECT_EQ(pipePath(), c.path) << c.value.size();
  }
  // The environment belongs to the whole process, so the override must not reach later tests.
  unsetenv("QUENDAL_WIA_PIPE");
}

// A one-connection server whose reply the test writes, seeing the request the client sent.
class ScriptedServer {
 public:
  using Reply = std::function<Bytes(const RequestHeader&)>;

  // Listening starts before the thread does, so a client may connect as soon as the constructor
  // returns. The path depends only on the process id, so two of these servers must not be alive at
  // once; the tests keep each in its own scope.
  explicit ScriptedServer(Reply reply)
      : path_(testing::TempDir() + "/scripted-" + std::to_string(::getpid()) + ".sock") {
    EXPECT_TRUE(server_.listen(path_));
    thread_ = std::thread([this, reply] {
      platform::pipe::PipeConnection connection = server_.accept();
      std::array<std::uint8_t, kRequestHeaderSize> header{};
      if (!connection.readAll(header.data(), header.size(), 2000)) return;
      const RequestHeader request = decodeRequestHeader(header.data());
      Bytes payload(request.payloadLength);
      connection.readAll(payload.data(), payload.size(), 2000);
      // An empty result sends nothing, and the connection then goes out of scope, which the client
      // sees as a hang-up.
      Bytes out = reply(request);
      connection.writeAll(out.data(), out.size(), 2000);
    });
  }
  // The thread uses this object's members, so it must end before they are destroyed. The join also
  // makes whatever the reply function stored visible to the test after the server's scope. A test
  // must therefore connect once, or the thread has no client to finish with.
  ~ScriptedServer() { thread_.join(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  platform::pipe::LocalPipeServer server_;
  std::thread thread_;
};

// Builds a reply that matches the request's command and id, with the header placed in front of the
// payload. A nonzero idShift makes the id foreign: with a shift of 1, request 7 is answered as 8.
Bytes response(const RequestHeader& request, Status status, const Bytes& payload,
               std::uint32_t idShift = 0) {
  ResponseHeader header;
  header.command = request.command;
  header.requestId = request.requestId + idShift;
  header.status = static_cast<std::int32_t>(status);
  header.payloadLength = static_cast<std::uint32_t>(payload.size());
  auto bytes = encode(header);
  Bytes out = payload;
  out.insert(out.begin(), bytes.begin(), bytes.end());
  return out;
}

TEST(BrokerClient, RequestIdsCountUpAndAForeignIdIsAProtocolError) {
  std::uint32_t firstId = 0;
  {
    ScriptedServer server([&](const RequestHeader& r) {
      firstId = r.requestId;
      return response(r, Status::Ok, {});
    });
    EXPECT_EQ(BrokerClient::ping(server.path(), 2000), Status::Ok);
  }
  std::uint32_t secondId = 0;
  {
    ScriptedServer server([&](const RequestHeader& r) {
      secondId = r.requestId;
      return response(r, Status::Ok, {}, 1);
    });
    EXPECT_EQ(BrokerClient::ping(server.path(), 2000), Status::ProtocolError);
  }
  // Both ids are read after their servers were joined. The second ping must use the next number
  // even though it went to a new server, so the counter outlives a single connection.
  EXPECT_EQ(secondId, firstId + 1);
}

TEST(BrokerClient, MalformedRepliesAreProtocolErrors) {
  // Each row pairs a client call with the reply it gets. A well-formed reply with a failure status
  // hands that status to the caller, while a payload of the wrong shape under Status::Ok becomes
  // ProtocolError.
  struct Case {
    const char* what;
    Status expected;
    std::function<Status(const std::string&)> call;
    ScriptedServer::Reply reply;
  } cases[] = {
      {"device info of 275 bytes", Status::ProtocolError,
       [](const std::string& path) {
         DeviceCapabilities info;
         return BrokerClient::queryDeviceInfo(info, path, 2000);
       },
       [](const RequestHeader& r) { return response(r, Status::Ok, Bytes(275)); }},
      {"capture without image header", Status::ProtocolError,
       [](const std::string& path) {
         CapturedImage image;
         return BrokerClient::capture(CaptureRequest{}, image, path, 2000);
       },
       [](const RequestHeader& r) { return response(r, Status::Ok, Bytes(8)); }},
      {"status passed up", Status::NotPreviewing,
       [](const std::string& path) {
         CapturedImage image;
         return BrokerClient::capture(CaptureRequest{}, image, path, 2000);
       },
       [](const RequestHeader& r) { return response(r, Status::NotPreviewing, {}); }},
      {"server hangs up", Status::Unavailable,
       [](const std::string& path) { return BrokerClient::ping(path, 2000); },
       [](const RequestHeader&) { return Bytes{}; }},
  };
  for (const Case& c : cases) {
    // A scripted server takes one connection, so each case needs a new one.
    ScriptedServer server(c.reply);
    EXPECT_EQ(c.call(server.path()), c.expected) << c.what;
  }
}

// A missing socket file is NotFound to connectPipe, but ping reports it as Timeout; a server that
// accepts and hangs up gives Unavailable instead.
TEST(BrokerClient, WithoutAServerTheProbeTimesOut) {
  EXPECT_EQ(BrokerClient::ping(testing::TempDir() + "/nobody-listens.sock", 50), Status::Timeout);
}

TEST(BrokerClient, OversizedPayloadIsRefusedBeforeConnecting) {
  Bytes reply;
  // The payload pointer is null and the path leads nowhere, so BadRequest shows that the length
  // was judged before either was used.
  EXPECT_EQ(BrokerClient::transact(3, nullptr, kMaxPayload + 1, reply, "/nonexistent", 10),
            Status::BadRequest);
}

TEST(LocalPipeClient, OpenResults) {
  using platform::pipe::OpenResult;
  const std::string folder = testing::TempDir() + "/pipe-client-" + std::to_string(::getpid());
  ::mkdir(folder.c_str(), 0700);
  const std::string file = folder + "/not-a-socket";
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // cases run.
  std::ofstream(file) << "x";
  platform::pipe::LocalPipeServer locked;
  // This server really listens, so the refusal expected below comes from the file's mode and not
  // from an absent listener.
  ASSERT_TRUE(locked.listen(folder + "/locked.sock"));
  ::chmod(locked.path().c_str(), 0);
  struct Case {
    const char* what;
    std::string path;
    OpenResult expected;
    bool unlessRoot;  // root opens any socket file
  } cases[] = {
      {"no socket file", folder + "/missing.sock", OpenResult::NotFound, false},
      {"a file nobody listens at", file, OpenResult::NotFound, false},
      {"a path too long for a socket", folder + "/" + std::string(200, 'a'), OpenResult::Failed,
       false},
      {"a socket file of mode 0", locked.path(), OpenResult::AccessDenied, true},
  };
  for (const Case& c : cases) {
    if (c.unlessRoot && ::geteuid() == 0) continue;
    platform::pipe::PipeConnection connection;
    EXPECT_EQ(platform::pipe::connectPipe(c.path, 50, connection), c.expected) << c.what;
    EXPECT_FALSE(connection.isOpen()) << c.what;
  }
  locked.close();
  std::remove(file.c_str());
  ::rmdir(folder.c_str());
}

TEST(LocalPipeClient, AFullQueueIsWaitedForThenBusy) {
  platform::pipe::LocalPipeServer server;
  ASSERT_TRUE(
      server.listen(testing::TempDir() + "/pipe-busy-" + std::to_string(::getpid()) + ".sock"));
  // Nobody accepts: the queue fills up, and the next client waits for room in vain.
  std::vector<platform::pipe::PipeConnection> waiting;
  // Starting from Opened lets the loop run its first pass. The vector keeps the clients open so
  // that they hold their places in the queue, and the limit of 64 ends the loop if the queue never
  // fills.
  platform::pipe::OpenResult result = platform::pipe::OpenResult::Opened;
  for (int i = 0; i < 64 && result == platform::pipe::OpenResult::Opened; ++i) {
    waiting.emplace_back();
    result = platform::pipe::connectPipe(server.path(), 20, waiting.back());
  }
  EXPECT_EQ(result, platform::pipe::OpenResult::Busy);
  // Room again once the server takes a client.
  EXPECT_TRUE(server.accept().isOpen());
  // The accepted connection was a temporary and is already gone; taking it off the queue is what
  // made the room.
  platform::pipe::PipeConnection next;
  EXPECT_EQ(platform::pipe::connectPipe(server.path(), 20, next),
            platform::pipe::OpenResult::Opened);
}

}  // namespace
