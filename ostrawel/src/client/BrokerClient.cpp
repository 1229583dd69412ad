#include "client/BrokerClient.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "protocol/SocketTransfer.h"

namespace BrokerClient {
namespace {

using namespace quendal::wia;
using Clock = std::chrono::steady_clock;

std::atomic<std::uint32_t> nextRequestId{1};

// Closes the socket on every path once it was opened.
struct SocketGuard {
  int fd;
  ~SocketGuard() {
    if (fd >= 0) ::close(fd);
  }
};

// A socket that is not there yet (the application is starting) or refuses (its server is
// between connections) is retried every 10 ms until the budget runs out.
Status openPipe(const std::string& path, int budgetMs, int& fd) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return Status::NoDevice;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const auto deadline = Clock::now() + std::chrono::milliseconds(budgetMs);
  for (;;) {
    fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return Status::NoDevice;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      return Status::Ok;
    }
    const int error = errno;
    ::close(fd);
    fd = -1;
    if (error == EACCES || error == EPERM) return Status::Unavailable;
    if (error != ENOENT && error != ECONNREFUSED && error != EAGAIN) return Status::NoDevice;
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return Status::Timeout;
    std::this_thread::sleep_for(std::min<Clock::duration>(left, std::chrono::milliseconds(10)));
  }
}

}  // namespace

Status transact(std::uint16_t command, const std::uint8_t* payload, std::uint32_t length,
                Bytes& reply, const std::string& pipePath, int budgetMs) {
  reply.clear();
  if (length > kMaxPayload) return Status::BadRequest;
  int fd = -1;
  if (const Status opened = openPipe(pipePath, budgetMs, fd); opened != Status::Ok) return opened;
  SocketGuard guard{fd};

  RequestHeader request;
  request.command = command;
  request.requestId = nextRequestId.fetch_add(1);
  request.payloadLength = length;
  auto header = encode(request);
  if (!transferAll(fd, Direction::Write, header.data(), header.size(), budgetMs) ||
      !transferAll(fd, Direction::Write, const_cast<std::uint8_t*>(payload), length, budgetMs)) {
    return Status::Unavailable;
  }
  std::array<std::uint8_t, kResponseHeaderSize> received{};
  if (!transferAll(fd, Direction::Read, received.data(), received.size(), budgetMs)) {
    return Status::Unavailable;
  }
  const ResponseHeader response = decodeResponseHeader(received.data());
  if (response.magic != kMagic || response.version != kProtocolVersion ||
      response.command != command || response.requestId != request.requestId ||
      response.payloadLength > kMaxPayload) {
    return Status::ProtocolError;
  }
  reply.resize(response.payloadLength);
  if (!transferAll(fd, Direction::Read, reply.data(), reply.size(), budgetMs)) {
    reply.clear();
    return Status::Unavailable;
  }
  return static_cast<Status>(response.status);
}

Status ping(const std::string& pipePath, int budgetMs) {
  Bytes reply;
  return transact(static_cast<std::uint16_t>(Command::Ping), nullptr, 0, reply, pipePath, budgetMs);
}

Status queryDeviceInfo(DeviceCapabilities& info, const std::string& pipePath, int budgetMs) {
  Bytes reply;
  const Status status = transact(static_cast<std::uint16_t>(Command::GetDeviceInfo), nullptr, 0,
                                 reply, pipePath, budgetMs);
  if (status != Status::Ok) return status;
  return decode(reply, info) ? Status::Ok : Status::ProtocolError;
}

Status capture(const CaptureRequest& request, CapturedImage& image, const std::string& pipePath,
               int budgetMs) {
  const Bytes payload = encode(request);
  Bytes reply;
  const Status status =
      transact(static_cast<std::uint16_t>(Command::Capture), payload.data(),
               static_cast<std::uint32_t>(payload.size()), reply, pipePath, budgetMs);
  if (status != Status::Ok) return status;
  return decodeCaptureReply(std::move(reply), image) ? Status::Ok : Status::ProtocolError;
}

const std::string& wiaPipeName() {
  static const std::string name = pipePath();
  return name;
}

}  // namespace BrokerClient
