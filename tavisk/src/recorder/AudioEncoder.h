#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "recorder/RecorderRecords.h"
#include "tavisk/tavisk_recorder.h"

namespace tavisk {

// Interleaved signed 16-bit PCM in chunks of any length, encoded packets out through the packet
// callback. Used by one thread at a time (the session's audio-encoder lock).
class AudioEncoder {
 public:
  virtual ~AudioEncoder() = default;
  virtual int32_t initialize(const tavisk_recorder_audio_config& config) = 0;
  virtual void close() = 0;
  virtual int32_t encode(const uint8_t* pcm, int32_t byteCount, int64_t timestampUs) = 0;
  virtual int32_t flush() = 0;
  virtual void setPacketCallback(PacketCallback callback) = 0;
  virtual std::string codecName() const = 0;
  virtual int32_t sampleRate() const = 0;
  virtual int32_t channels() const = 0;
  virtual int32_t bitsPerSample() const = 0;
  virtual int32_t bitRate() const = 0;
  virtual std::vector<uint8_t> extradata() const = 0;
};

std::unique_ptr<AudioEncoder> createAudioEncoder();

}  // namespace tavisk
