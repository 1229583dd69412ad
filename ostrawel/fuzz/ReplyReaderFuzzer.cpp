// The driver reading a server's answer: whatever the server sent, the driver reads no more
// than it announced, trusts a reply only after its checks, and hands out images whose rows
// match their header.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "WiaFuzzInputs.h"
#include "client/BrokerClient.h"
#include "pipe/fake/ScriptedPipeStream.h"

namespace {

using namespace quendal::wia;

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // A reply announcing more bytes than the whole input takes the same path as one announcing a
  // few more than sent, only with an allocation of up to 256 MiB: leave those out.
  if (size >= 1 + kResponseHeaderSize) {
    const std::uint8_t* at = data + 1 + 16;
    if ((at[0] | at[1] << 8 | at[2] << 16 | std::uint64_t{at[3]} << 24) > size) return 0;
  }
  const std::uint16_t command = data[0];
  const Bytes payload = command == static_cast<std::uint16_t>(Command::Capture)
                            ? encode(wia_fuzz::replyCaptureRequest())
                            : Bytes();
  platform::pipe::ScriptedPipeStream server(Bytes(data + 1, data + size));
  Bytes reply;
  const Status status =
      BrokerClient::exchange(server, wia_fuzz::kReplyRequestId, command, payload.data(),
                             static_cast<std::uint32_t>(payload.size()), reply, 1000);

  // The request went out whole: its header, then its payload.
  check(server.written.size() == kRequestHeaderSize + payload.size());
  const RequestHeader sent = decodeRequestHeader(server.written.data());
  check(sent.command == command && sent.requestId == wia_fuzz::kReplyRequestId &&
        sent.payloadLength == payload.size());
  check(reply.size() <= size - 1);

  if (status != Status::Ok) return 0;
  if (command == static_cast<std::uint16_t>(Command::GetDeviceInfo)) {
    DeviceCapabilities info;
    if (decode(reply, info)) check(info.name.size() <= kNameUnits);
  } else if (command == static_cast<std::uint16_t>(Command::Capture)) {
    CapturedImage image;
    if (decodeCaptureReply(std::move(reply), image)) {
      check(image.width != 0 && image.height != 0 && image.stride != 0);
      check(std::uint64_t{image.height} * image.stride == image.data.size());
      check(image.pixelFormat == kColour || image.pixelFormat == kGrey);
    }
  }
  return 0;
}
