// The scanner pipe's record decoders on any bytes: none may read outside its input, and what
// one accepts must encode back to the bytes it read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "protocol/WiaProtocol.h"

namespace {

using namespace quendal::wia;

// Aborting makes a broken rule a crash the fuzzer records, and unlike assert it stays active when
// NDEBUG is defined.
void check(bool holds) {
  if (!holds) std::abort();
}

// The input cut or zero-padded to `size`, so that records of a fixed size are decoded too.
Bytes sized(const std::uint8_t* data, std::size_t length, std::size_t size) {
  Bytes bytes(size, 0);
  std::memcpy(bytes.data(), data, std::min(length, size));
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Bytes request = sized(data, size, kRequestHeaderSize);
  const RequestHeader requestHeader = decodeRequestHeader(request.data());
  const auto requestBytes = encode(requestHeader);
  // Equality over the whole header means that decoding drops no bit, even for headers that are not
  // well-formed.
  check(std::memcmp(requestBytes.data(), request.data(), kRequestHeaderSize) == 0);
  check(isWellFormed(requestHeader) ==
        (requestHeader.magic == kMagic && requestHeader.version == kProtocolVersion &&
         requestHeader.payloadLength <= kMaxPayload));

  const Bytes response = sized(data, size, kResponseHeaderSize);
  const auto responseBytes = encode(decodeResponseHeader(response.data()));
  check(std::memcmp(responseBytes.data(), response.data(), kResponseHeaderSize) == 0);

  const Bytes input(data, data + size);
  DeviceCapabilities capabilities;
  // The raw input must be accepted at exactly the record's size and refused at any other, while
  // the sized copy below must decode whatever its content.
  check(decode(input, capabilities) == (size == kDeviceCapabilitiesSize));
  const Bytes capabilityBytes = sized(data, size, kDeviceCapabilitiesSize);
  check(decode(capabilityBytes, capabilities));
  check(capabilities.name.size() <= kNameUnits);
  DeviceCapabilities again;
  check(decode(encode(capabilities), again));
  // A decoded name may fill all kNameUnits units, but encoding keeps at most kNameUnits - 1, so a
  // full name loses its last unit on the way back.
  check(again.name == capabilities.name.substr(0, kNameUnits - 1));
  check(again.width == capabilities.width && again.yDpi == capabilities.yDpi);

  CaptureRequest captureRequest;
  const Bytes captureBytes = sized(data, size, kCaptureRequestSize);
  // The format is read independently of the decoder, as four little-endian bytes from offset 8.
  // The top byte is widened first because shifting a promoted int by 24 could overflow.
  const std::uint32_t format = captureBytes[8] | captureBytes[9] << 8 | captureBytes[10] << 16 |
                               std::uint32_t{captureBytes[11]} << 24;
  const bool accepted = decode(captureBytes, captureRequest);
  check(accepted == (format == kColour || format == kGrey));
  if (accepted) {
    // Encoding normalises the tail: only the lowest bit of byte 36 survives and the next three
    // bytes become zero. Thus 0xFF at 36 returns as 1, and 0x02 as 0.
    Bytes canonical = captureBytes;
    canonical[36] &= 1;
    canonical[37] = canonical[38] = canonical[39] = 0;
    check(encode(captureRequest) == canonical);
  }
  check(!decode(input, captureRequest) || size == kCaptureRequestSize);

  CapturedImage image;
  // Decoding gets its own copy, since the input is needed again for the comparison below.
  if (decodeCaptureReply(Bytes(input), image)) {
    // Widened to 64 bits because a 32-bit product can wrap: 65536 rows of 65536 bytes would give
    // 0.
    check(std::uint64_t{image.height} * image.stride == image.data.size());
    check(encodeCaptureReply(image) == input);
  }
  return 0;
}
