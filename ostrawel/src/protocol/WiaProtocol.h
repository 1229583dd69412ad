// The records both ends of the scanner pipe agree on, and their little-endian wire forms.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quendal::wia {

constexpr std::uint32_t kMagic = 0x41495751;  // the bytes "QWIA"
constexpr std::uint16_t kProtocolVersion = 2;
constexpr std::uint32_t kMaxPayload = 0x10000000;
constexpr std::size_t kRequestHeaderSize = 16;
constexpr std::size_t kResponseHeaderSize = 20;
constexpr std::size_t kDeviceCapabilitiesSize = 276;
constexpr std::size_t kCaptureRequestSize = 40;
constexpr std::size_t kImageHeaderSize = 32;
constexpr std::size_t kNameUnits = 128;
constexpr std::uint32_t kMaxOutputSide = 16000;

enum class Command : std::uint16_t { Ping = 1, GetDeviceInfo = 2, Capture = 3 };

enum class Status : std::int32_t {
  Ok = 0,
  BadRequest = 1,
  ProtocolError = 2,
  NoDevice = 3,
  NotPreviewing = 4,
  CaptureFailed = 5,
  Timeout = 6,
  Unavailable = 7,
  Stopping = 8,
};

enum PixelFormat : std::uint32_t { kColour = 1, kGrey = 2 };

struct RequestHeader {
  std::uint32_t magic = kMagic;
  std::uint16_t version = kProtocolVersion;
  std::uint16_t command = 0;
  std::uint32_t requestId = 0;
  std::uint32_t payloadLength = 0;
};

struct ResponseHeader {
  std::uint32_t magic = kMagic;
  std::uint16_t version = kProtocolVersion;
  std::uint16_t command = 0;
  std::uint32_t requestId = 0;
  std::int32_t status = 0;
  std::uint32_t payloadLength = 0;
};

struct DeviceCapabilities {
  std::uint32_t deviceCount = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t xDpi = 300;
  std::uint32_t yDpi = 300;
  std::u16string name;
};

struct CaptureRequest {
  std::uint32_t width = 0;
  std::uint32_t lines = 0;
  std::uint32_t pixelFormat = kColour;
  std::uint32_t windowLeft = 0;
  std::uint32_t windowTop = 0;
  std::uint32_t windowWidth = 0;
  std::uint32_t windowLines = 0;
  std::uint32_t bedWidth = 0;
  std::uint32_t bedHeight = 0;
  bool preview = false;
};

struct CapturedImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t stride = 0;
  std::uint32_t xDpi = 300;
  std::uint32_t yDpi = 300;
  std::uint32_t pixelFormat = kColour;
  std::vector<std::uint8_t> data;
};

using Bytes = std::vector<std::uint8_t>;

std::array<std::uint8_t, kRequestHeaderSize> encode(const RequestHeader& header);
std::array<std::uint8_t, kResponseHeaderSize> encode(const ResponseHeader& header);
RequestHeader decodeRequestHeader(const std::uint8_t* bytes);
ResponseHeader decodeResponseHeader(const std::uint8_t* bytes);
// Magic, version and a length within the limit.
bool isWellFormed(const RequestHeader& header);

// The name is cut to 127 units and padded with zero units to 128.
Bytes encode(const DeviceCapabilities& capabilities);
// False unless exactly 276 bytes; the name ends at the first zero unit.
bool decode(const Bytes& bytes, DeviceCapabilities& capabilities);

Bytes encode(const CaptureRequest& request);
// False unless exactly 40 bytes with format 1 or 2.
bool decode(const Bytes& bytes, CaptureRequest& request);

// The 32-byte image header of a capture reply, and that header followed by the rows.
Bytes encodeImageHeader(const CapturedImage& image);
Bytes encodeCaptureReply(const CapturedImage& image);
// The checks a client makes on a capture reply before it trusts the rows.
bool decodeCaptureReply(Bytes&& bytes, CapturedImage& image);

// The socket both ends use: QUENDAL_WIA_PIPE when it holds 1 to 511 characters, else
// "Folivox.Wia.v1"; a name with a slash is a path, any other lives in the user's runtime folder.
std::string pipePath();

}  // namespace quendal::wia
