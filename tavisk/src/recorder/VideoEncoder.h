#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ResolutionPair.h"
#include "recorder/RecorderRecords.h"
#include "tavisk/tavisk_recorder.h"

namespace tavisk {

// Packed BGR or BGRA frames with microsecond time stamps in, encoded packets out through the
// packet callback. Used by one thread at a time (the session's video-encoder lock).
class VideoEncoder {
 public:
  virtual ~VideoEncoder() = default;
  virtual int32_t initialize(const tavisk_recorder_video_config& config) = 0;
  virtual void close() = 0;
  virtual int32_t encode(const uint8_t* pixels, int32_t width, int32_t height, int32_t channels,
                         int64_t timestampUs) = 0;
  virtual int32_t flush() = 0;
  virtual void setPacketCallback(PacketCallback callback) = 0;
  virtual std::string codecName() const = 0;
  virtual bool isHardware() const = 0;
  virtual int32_t width() const = 0;
  virtual int32_t height() const = 0;
  virtual int32_t frameRate() const = 0;
  virtual int32_t bitRate() const = 0;
  virtual std::vector<uint8_t> extradata() const = 0;
  // FFmpeg's id of the codec that opened, 0 when none.
  virtual int32_t ffmpegCodecId() const = 0;
  // Sizes the hardware set-up may fall back to; set before initialize.
  virtual void setFallbackResolutions(std::vector<ResolutionPair> sizes) = 0;
};

using VideoEncoderFactory = std::function<std::unique_ptr<VideoEncoder>()>;

// A new FFmpeg encoder, or what a test installed with setVideoEncoderFactory.
std::unique_ptr<VideoEncoder> createVideoEncoder();
// An empty factory restores the FFmpeg encoder.
void setVideoEncoderFactory(VideoEncoderFactory factory);

}  // namespace tavisk
