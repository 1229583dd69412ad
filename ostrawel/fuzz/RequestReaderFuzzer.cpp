// The application's server reading one client's bytes: whatever the client sent, the server
// answers at most once, with a well-formed header that echoes the request and says how long
// the payload after it is, and never calls the camera for a malformed request.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pipe/fake/ScriptedPipeStream.h"
#include "services/wia/WiaPipeServer.h"

namespace {

using namespace quendal::wia;

void check(bool holds) {
  if (!holds) std::abort();
}

// Answers with the status a field of the request names, and with small images only; refuses
// what the application's frame converter refuses.
class Provider : public ICaptureProvider {
 public:
  Status capabilities(DeviceCapabilities& capabilities) override {
    capabilities.deviceCount = 1;
    capabilities.width = 640;
    capabilities.height = 480;
    capabilities.name = std::u16string(140, u'c');
    return Status::Ok;
  }
  Status capture(const CaptureRequest& request, CapturedImage& image) override {
    ++captures;
    const auto status = static_cast<Status>(request.bedWidth % 9);
    const std::uint64_t stride =
        std::uint64_t{request.width} * (request.pixelFormat == kGrey ? 1 : 3);
    if (status != Status::Ok) return status;
    if (request.width == 0 || request.lines == 0 || request.width > kMaxOutputSide ||
        request.lines > kMaxOutputSide || stride * request.lines > (1u << 16)) {
      return Status::BadRequest;
    }
    image.width = request.width;
    image.height = request.lines;
    image.stride = static_cast<std::uint32_t>(stride);
    image.pixelFormat = request.pixelFormat;
    image.data.assign(stride * request.lines, 0x5A);
    return Status::Ok;
  }
  int captures = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Provider provider;
  WiaPipeServer server(provider);
  platform::pipe::ScriptedPipeStream client(Bytes(data, data + size));
  server.serveConnection(client);

  if (size < kRequestHeaderSize) {
    check(client.written.empty() && provider.captures == 0);
    return 0;
  }
  const RequestHeader request = decodeRequestHeader(data);
  const bool wellFormed = isWellFormed(request);
  const bool isCapture = request.command == static_cast<std::uint16_t>(Command::Capture);
  const bool isQuery = request.command == static_cast<std::uint16_t>(Command::Ping) ||
                       request.command == static_cast<std::uint16_t>(Command::GetDeviceInfo);
  const bool sizeFits = (isQuery && request.payloadLength == 0) ||
                        (isCapture && request.payloadLength == kCaptureRequestSize);
  const bool complete = size >= kRequestHeaderSize + std::uint64_t{request.payloadLength};
  std::uint32_t format = 0;
  if (isCapture && sizeFits && complete) {
    const std::uint8_t* at = data + kRequestHeaderSize + 8;
    format = at[0] | at[1] << 8 | at[2] << 16 | std::uint32_t{at[3]} << 24;
  }
  const bool captureAsked = wellFormed && (format == kColour || format == kGrey);
  check(provider.captures == (captureAsked ? 1 : 0));

  if (client.written.empty()) {
    // No reply only when the client stopped short of a payload the command may carry.
    check(wellFormed && sizeFits && !complete);
    return 0;
  }
  check(client.written.size() >= kResponseHeaderSize);
  const ResponseHeader response = decodeResponseHeader(client.written.data());
  check(response.magic == kMagic && response.version == kProtocolVersion);
  check(response.command == request.command && response.requestId == request.requestId);
  check(response.payloadLength == client.written.size() - kResponseHeaderSize);
  check(response.status >= 0 && response.status <= 8);
  check(response.status == 0 || response.payloadLength == 0);
  if (!wellFormed) check(response.status == 2);
  if (wellFormed && !captureAsked && (isCapture || !sizeFits)) check(response.status == 1);
  if (response.status == 0 && isCapture) {
    CapturedImage image;
    check(decodeCaptureReply(
        Bytes(client.written.begin() + kResponseHeaderSize, client.written.end()), image));
  }
  return 0;
}
