// The driver's side of the scanner pipe: one exchange per connection, every step bounded by the
// caller's budget, since the driver runs inside a scanning program that must never hang.
#pragma once

#include <cstdint>
#include <string>

#include "pipe/PipeStream.h"
#include "protocol/WiaProtocol.h"

namespace BrokerClient {

using quendal::wia::Bytes;
using quendal::wia::Status;

// One complete exchange; the result is the reply's status or the one the client produced.
Status transact(std::uint16_t command, const std::uint8_t* payload, std::uint32_t length,
                Bytes& reply, const std::string& pipePath, int budgetMs);

// The request and its reply over an open stream: writes the request, reads the reply header
// and checks it against the request, then reads the announced payload into `reply`.
Status exchange(platform::pipe::PipeStream& stream, std::uint32_t requestId, std::uint16_t command,
                const std::uint8_t* payload, std::uint32_t length, Bytes& reply, int budgetMs);

Status ping(const std::string& pipePath, int budgetMs);
Status queryDeviceInfo(quendal::wia::DeviceCapabilities& info, const std::string& pipePath,
                       int budgetMs);
Status capture(const quendal::wia::CaptureRequest& request, quendal::wia::CapturedImage& image,
               const std::string& pipePath, int budgetMs);

// The pipe of this process, computed once on first use.
const std::string& wiaPipeName();

}  // namespace BrokerClient
