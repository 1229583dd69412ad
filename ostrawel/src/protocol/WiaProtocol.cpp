#include "protocol/WiaProtocol.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "pipe/SocketAddress.h"

namespace quendal::wia {
namespace {

void put16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void put64(std::uint8_t* at, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint16_t get16(const std::uint8_t* at) {
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

std::uint32_t get32(const std::uint8_t* at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | at[i];
  return value;
}

std::uint64_t get64(const std::uint8_t* at) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | at[i];
  return value;
}

}  // namespace

std::array<std::uint8_t, kRequestHeaderSize> encode(const RequestHeader& header) {
  std::array<std::uint8_t, kRequestHeaderSize> bytes{};
  put32(&bytes[0], header.magic);
  put16(&bytes[4], header.version);
  put16(&bytes[6], header.command);
  put32(&bytes[8], header.requestId);
  put32(&bytes[12], header.payloadLength);
  return bytes;
}

std::array<std::uint8_t, kResponseHeaderSize> encode(const ResponseHeader& header) {
  std::array<std::uint8_t, kResponseHeaderSize> bytes{};
  put32(&bytes[0], header.magic);
  put16(&bytes[4], header.version);
  put16(&bytes[6], header.command);
  put32(&bytes[8], header.requestId);
  put32(&bytes[12], static_cast<std::uint32_t>(header.status));
  put32(&bytes[16], header.payloadLength);
  return bytes;
}

RequestHeader decodeRequestHeader(const std::uint8_t* bytes) {
  return {get32(bytes), get16(bytes + 4), get16(bytes + 6), get32(bytes + 8), get32(bytes + 12)};
}

ResponseHeader decodeResponseHeader(const std::uint8_t* bytes) {
  return {get32(bytes),
          get16(bytes + 4),
          get16(bytes + 6),
          get32(bytes + 8),
          static_cast<std::int32_t>(get32(bytes + 12)),
          get32(bytes + 16)};
}

bool isWellFormed(const RequestHeader& header) {
  return header.magic == kMagic && header.version == kProtocolVersion &&
         header.payloadLength <= kMaxPayload;
}

Bytes encode(const DeviceCapabilities& capabilities) {
  Bytes bytes(kDeviceCapabilitiesSize, 0);
  put32(&bytes[0], capabilities.deviceCount);
  put32(&bytes[4], capabilities.width);
  put32(&bytes[8], capabilities.height);
  put32(&bytes[12], capabilities.xDpi);
  put32(&bytes[16], capabilities.yDpi);
  const std::size_t units = std::min(capabilities.name.size(), kNameUnits - 1);
  for (std::size_t i = 0; i < units; ++i) put16(&bytes[20 + 2 * i], capabilities.name[i]);
  return bytes;
}

bool decode(const Bytes& bytes, DeviceCapabilities& capabilities) {
  if (bytes.size() != kDeviceCapabilitiesSize) return false;
  capabilities.deviceCount = get32(&bytes[0]);
  capabilities.width = get32(&bytes[4]);
  capabilities.height = get32(&bytes[8]);
  capabilities.xDpi = get32(&bytes[12]);
  capabilities.yDpi = get32(&bytes[16]);
  capabilities.name.clear();
  for (std::size_t i = 0; i < kNameUnits; ++i) {
    const char16_t unit = get16(&bytes[20 + 2 * i]);
    if (unit == 0) break;
    capabilities.name.push_back(unit);
  }
  return true;
}

Bytes encode(const CaptureRequest& request) {
  Bytes bytes(kCaptureRequestSize, 0);
  const std::uint32_t fields[] = {request.width,       request.lines,     request.pixelFormat,
                                  request.windowLeft,  request.windowTop, request.windowWidth,
                                  request.windowLines, request.bedWidth,  request.bedHeight};
  for (std::size_t i = 0; i < 9; ++i) put32(&bytes[4 * i], fields[i]);
  bytes[36] = request.preview ? 1 : 0;
  return bytes;
}

bool decode(const Bytes& bytes, CaptureRequest& request) {
  if (bytes.size() != kCaptureRequestSize) return false;
  const std::uint32_t format = get32(&bytes[8]);
  if (format != kColour && format != kGrey) return false;
  request = {get32(&bytes[0]),    get32(&bytes[4]),  format,
             get32(&bytes[12]),   get32(&bytes[16]), get32(&bytes[20]),
             get32(&bytes[24]),   get32(&bytes[28]), get32(&bytes[32]),
             (bytes[36] & 1) != 0};
  return true;
}

Bytes encodeImageHeader(const CapturedImage& image) {
  Bytes bytes(kImageHeaderSize);
  put32(&bytes[0], image.width);
  put32(&bytes[4], image.height);
  put32(&bytes[8], image.stride);
  put32(&bytes[12], image.pixelFormat);
  put32(&bytes[16], image.xDpi);
  put32(&bytes[20], image.yDpi);
  put64(&bytes[24], image.data.size());
  return bytes;
}

Bytes encodeCaptureReply(const CapturedImage& image) {
  Bytes bytes = encodeImageHeader(image);
  bytes.insert(bytes.end(), image.data.begin(), image.data.end());
  return bytes;
}

bool decodeCaptureReply(Bytes&& bytes, CapturedImage& image) {
  if (bytes.size() < kImageHeaderSize) return false;
  const std::uint32_t width = get32(&bytes[0]);
  const std::uint32_t height = get32(&bytes[4]);
  const std::uint32_t stride = get32(&bytes[8]);
  const std::uint32_t format = get32(&bytes[12]);
  const std::uint64_t dataSize = get64(&bytes[24]);
  if (format != kColour && format != kGrey) return false;
  if (dataSize != bytes.size() - kImageHeaderSize || dataSize > kMaxPayload) return false;
  if (width == 0 || height == 0 || stride == 0) return false;
  if (std::uint64_t{height} * stride != dataSize) return false;
  image.width = width;
  image.height = height;
  image.stride = stride;
  image.pixelFormat = format;
  image.xDpi = get32(&bytes[16]);
  image.yDpi = get32(&bytes[20]);
  bytes.erase(bytes.begin(), bytes.begin() + kImageHeaderSize);
  image.data = std::move(bytes);
  return true;
}

std::string pipePath() {
  const char* configured = std::getenv("QUENDAL_WIA_PIPE");
  std::string name = "Folivox.Wia.v1";
  if (configured != nullptr) {
    const std::size_t length = std::strlen(configured);
    if (length >= 1 && length <= 511) name = configured;
  }
  return platform::pipe::socketPathFor(name);
}

}  // namespace quendal::wia
