// What the scanner pipe's fuzz targets take as input, shared with the seed generator.
//   wia_fuzz_protocol:       any bytes, handed to every record decoder.
//   wia_fuzz_request_reader: the bytes a client sends to the server, then hangs up.
//   wia_fuzz_reply_reader:   one byte naming the command the driver sends (1 ping, 2 device
//                            information, 3 capture, anything else as it is), then the bytes
//                            the server answers with, then it hangs up.
#pragma once

#include <cstdint>

#include "protocol/WiaProtocol.h"

namespace wia_fuzz {

// The request id of every exchange the reply reader makes; a reply must echo it.
constexpr std::uint32_t kReplyRequestId = 0x2A;

// The capture the reply reader asks for.
inline quendal::wia::CaptureRequest replyCaptureRequest() {
  return {4, 3, quendal::wia::kColour, 0, 0, 4, 3, 4, 3, false};
}

}  // namespace wia_fuzz
