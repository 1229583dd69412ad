#pragma once

#include <cstdint>
#include <functional>

struct AVCodecContext;
struct AVPacket;

namespace tavisk {

// Takes every packet the codec has ready and hands each non-empty one to `deliver` (valid during
// the call); 0 when the codec wants more input or has ended, -208 on any other failure.
int32_t receivePackets(AVCodecContext* context, AVPacket* packet,
                       const std::function<void(const AVPacket&)>& deliver);

}  // namespace tavisk
