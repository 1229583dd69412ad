/*
 * Each typed call encodes its request, passes it to transact, which opens a connection and runs
 * one exchange over it, and then decodes the reply. Failures on the way become a Status, so a
 * caller cannot tell from the value alone whether the server or the client produced it. Callers
 * share nothing but the request counter and the pipe name.
 */
#include "client/BrokerClient.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "pipe/LocalPipeClient.h"

namespace BrokerClient {
namespace {

using namespace quendal::wia;
using platform::pipe::OpenResult;
using platform::pipe::PipeConnection;
using Clock = std::chrono::steady_clock;

// Atomic, so calls on several threads draw different ids; a reply is accepted only if it echoes
// its own.
std::atomic<std::uint32_t> nextRequestId{1};

// A pipe that is not there yet (the application is starting, or its server is between
// connections) is retried every 10 ms until the budget runs out; a full queue is waited for.
Status openPipe(const std::string& path, int budgetMs, PipeConnection& connection) {
  // One deadline on the steady clock covers all attempts, so neither retries nor a changed system
  // time extend the wait.
  const auto deadline = Clock::now() + std::chrono::milliseconds(budgetMs);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The time left is clamped at zero because it turns negative once the deadline has passed.
    // Even a budget of 0 therefore makes one attempt before giving up.
    switch (platform::pipe::connectPipe(
        path, static_cast<int>(std::max<std::int64_t>(0, left.count())), connection)) {
      case OpenResult::Opened:
        return Status::Ok;
      // Refused access and other failures end the search at once; only a missing or busy pipe is
      // tried again.
      case OpenResult::AccessDenied:
        return Status::Unavailable;
      case OpenResult::Failed:
        return Status::NoDevice;
      case OpenResult::NotFound:
        if (Clock::now() >= deadline) return Status::Timeout;
        // The pause is cut to the time left: with 4 ms remaining it asks for 4 ms, not 10.
        std::this_thread::sleep_for(
            std::min<Clock::duration>(deadline - Clock::now(), std::chrono::milliseconds(10)));
        break;
      case OpenResult::Busy:
        if (Clock::now() >= deadline) return Status::Timeout;
        break;
    }
  }
}

}  // namespace

// The full budget is given to each read and write, not what remains of it, so it bounds a step and
// the whole exchange can take longer.
Status exchange(platform::pipe::PipeStream& stream, std::uint32_t requestId, std::uint16_t command,
                const std::uint8_t* payload, std::uint32_t length, Bytes& reply, int budgetMs) {
  reply.clear();
  RequestHeader request;
  request.command = command;
  request.requestId = requestId;
  request.payloadLength = length;
  const auto header = encode(request);
  if (!stream.writeAll(header.data(), header.size(), budgetMs) ||
      !stream.writeAll(payload, length, budgetMs)) {
    return Status::Unavailable;
  }
  std::array<std::uint8_t, kResponseHeaderSize> received{};
  if (!stream.readAll(received.data(), received.size(), budgetMs)) return Status::Unavailable;
  const ResponseHeader response = decodeResponseHeader(received.data());
  // These checks must come before the resize below, since the length is the server's word and
  // kMaxPayload limits what it can make the driver allocate.
  if (response.magic != kMagic || response.version != kProtocolVersion ||
      response.command != command || response.requestId != requestId ||
      response.payloadLength > kMaxPayload) {
    return Status::ProtocolError;
  }
  reply.resize(response.payloadLength);
  if (!stream.readAll(reply.data(), reply.size(), budgetMs)) {
    // A partly read payload is dropped, so a caller never sees bytes padded with zeros as a reply.
    reply.clear();
    return Status::Unavailable;
  }
  return static_cast<Status>(response.status);
}

Status transact(std::uint16_t command, const std::uint8_t* payload, std::uint32_t length,
                Bytes& reply, const std::string& pipePath, int budgetMs) {
  reply.clear();
  // Refused before connecting, so an oversized request does not occupy the pipe.
  if (length > kMaxPayload) return Status::BadRequest;
  PipeConnection connection;
  if (const Status opened = openPipe(pipePath, budgetMs, connection); opened != Status::Ok) {
    return opened;
  }
  return exchange(connection, nextRequestId.fetch_add(1), command, payload, length, reply,
                  budgetMs);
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
  // An Ok answer whose payload does not decode is reported as a protocol error, so Ok means that
  // info was filled.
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
  // The reply is moved because it is not used again, which can spare a copy of the pixels.
  return decodeCaptureReply(std::move(reply), image) ? Status::Ok : Status::ProtocolError;
}

const std::string& wiaPipeName() {
  // Initialisation of a local static is thread-safe, and the returned reference stays valid after
  // the call.
  static const std::string name = pipePath();
  return name;
}

}  // namespace BrokerClient
