/*
 * Drains the finished packets of a codec context through one reusable AVPacket, whose buffer is
 * released again before the next receive.
 */
#include "recorder/PacketReceiver.h"

#include "recorder/RecorderRecords.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace tavisk {

int32_t receivePackets(AVCodecContext* context, AVPacket* packet,
                       const std::function<void(const AVPacket&)>& deliver) {
  for (;;) {
    const int received = avcodec_receive_packet(context, packet);
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return 0;
    if (received < 0) return recorder_status::kEncode;
    // A packet without payload is not delivered, yet still unreferenced below.
    if (packet->size > 0) deliver(*packet);
    av_packet_unref(packet);
  }
}

}  // namespace tavisk
