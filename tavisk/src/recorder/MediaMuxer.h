#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "recorder/RecorderRecords.h"

namespace tavisk {

// Writes one container file: streams declared before start, packets between start and finish.
class MediaMuxer {
 public:
  virtual ~MediaMuxer() = default;
  virtual int32_t initialize(const std::string& path, int32_t container) = 0;
  virtual void close() = 0;
  virtual int32_t addVideoStream(const VideoStreamInfo& info) = 0;
  virtual int32_t addAudioStream(const AudioStreamInfo& info) = 0;
  virtual int32_t start() = 0;
  virtual int32_t writePacket(const EncodedPacket& packet, int32_t streamIndex) = 0;
  virtual int32_t finish() = 0;
  virtual int64_t fileSize() const = 0;
  virtual int64_t lastTimestampUs() const = 0;
};

std::unique_ptr<MediaMuxer> createMuxer();

}  // namespace tavisk
