/*
 * Handles clients strictly in turn: run accepts a connection, serveConnection reads and checks the
 * request, dispatch gets the answer from the provider, and writeResponse sends it back. listen
 * must succeed before run. A slow provider call therefore holds up the next client too.
 */
#include "services/wia/WiaPipeServer.h"

#include "log/WiaLog.h"
#include "protocol/SocketTransfer.h"

namespace quendal::wia {
namespace {

constexpr const char* kTag = "broker";

void writeResponse(int fd, const RequestHeader& request, Status status,
                   const WiaPipeServer::Reply& reply) {
  ResponseHeader response;
  response.command = request.command;
  response.requestId = request.requestId;
  response.status = static_cast<std::int32_t>(status);
  // Tells the client how many bytes follow the header, so it must count both parts of the reply.
  response.payloadLength = static_cast<std::uint32_t>(reply.head.size() + reply.rows.size());
  auto header = encode(response);
  // A failed write ends the reply, since the client could not make sense of later parts. The
  // header and the two parts each get the full reply budget.
  if (!transferAll(fd, Direction::Write, header.data(), header.size(),
                   WiaPipeServer::kReplyBudgetMs)) {
    return;
  }
  for (const Bytes* part : {&reply.head, &reply.rows}) {
    if (!transferAll(fd, Direction::Write, const_cast<std::uint8_t*>(part->data()), part->size(),
                     WiaPipeServer::kReplyBudgetMs)) {
      return;
    }
  }
}

// The only payload sizes the commands define; anything else is refused before it is read.
bool payloadSizeFits(const RequestHeader& header) {
  // There is no default case: a command that is not listed here ends at the final return and is
  // answered with BadRequest.
  switch (static_cast<Command>(header.command)) {
    case Command::Ping:
    case Command::GetDeviceInfo:
      return header.payloadLength == 0;
    case Command::Capture:
      return header.payloadLength == kCaptureRequestSize;
  }
  return false;
}

}  // namespace

bool WiaPipeServer::listen(const std::string& path) {
  if (!server_.listen(path)) {
    WiaLog::write(kTag, "Cannot listen on " + path);
    return false;
  }
  WiaLog::write(kTag, "Listening on " + path);
  return true;
}

int WiaPipeServer::run(const std::atomic<bool>& stop) {
  if (server_.path().empty()) return 4;
  // Copied because the log line after close still needs it.
  const std::string path = server_.path();
  while (!stop) {
    platform::pipe::PipeConnection connection = server_.accept();
    if (!connection.isOpen()) break;
    activeConnection_ = connection.descriptor();
    // The connection that interrupt makes to wake accept arrives with stop already set and must
    // not be served as a client.
    if (!stop) serveConnection(connection.descriptor());
    activeConnection_ = -1;
  }
  server_.close();
  WiaLog::write(kTag, "Stopped listening on " + path);
  return 0;
}

void WiaPipeServer::interrupt() {
  const int active = activeConnection_;
  if (active >= 0) platform::pipe::breakConnection(active);
  // The caller sets stop before this; otherwise the woken loop would simply go back to accept.
  if (!server_.path().empty()) platform::pipe::pokePipe(server_.path());
}

void WiaPipeServer::serveConnection(int fd) {
  std::array<std::uint8_t, kRequestHeaderSize> received{};
  if (!transferAll(fd, Direction::Read, received.data(), received.size(), kClientBudgetMs)) {
    return;
  }
  const RequestHeader request = decodeRequestHeader(received.data());
  // Checked before the length field is used, so a malformed header never decides how much is read.
  if (!isWellFormed(request)) {
    writeResponse(fd, request, Status::ProtocolError, {});
    return;
  }
  if (!payloadSizeFits(request)) {
    writeResponse(fd, request, Status::BadRequest, {});
    return;
  }
  Bytes payload(request.payloadLength);
  if (!transferAll(fd, Direction::Read, payload.data(), payload.size(), kClientBudgetMs)) return;
  Status status = Status::Ok;
  const Reply reply = dispatch(request.command, payload, status);
  writeResponse(fd, request, status, reply);
}

WiaPipeServer::Reply WiaPipeServer::dispatch(std::uint16_t command, const Bytes& payload,
                                             Status& status) {
  // The default for every early return below: an unknown command, an unexpected payload or a
  // capture request that does not decode all report BadRequest.
  status = Status::BadRequest;
  switch (static_cast<Command>(command)) {
    case Command::Ping:
      if (payload.empty()) status = Status::Ok;
      return {};
    case Command::GetDeviceInfo: {
      if (!payload.empty()) return {};
      DeviceCapabilities capabilities;
      status = provider_.capabilities(capabilities);
      if (status != Status::Ok) return {};
      return {encode(capabilities), {}};
    }
    case Command::Capture: {
      CaptureRequest request;
      if (!decode(payload, request)) return {};
      CapturedImage image;
      status = provider_.capture(request, image);
      if (status != Status::Ok) return {};
      // The provider sets the image size, so the limit is checked again here before the length
      // goes into the response header.
      if (kImageHeaderSize + image.data.size() > kMaxPayload) {
        status = Status::BadRequest;
        return {};
      }
      // Encoded before the rows are moved out, while the image is still complete.
      Bytes head = encodeImageHeader(image);
      return {std::move(head), std::move(image.data)};
    }
  }
  return {};
}

}  // namespace quendal::wia
