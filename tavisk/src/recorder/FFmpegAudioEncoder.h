#pragma once

#include "recorder/AudioEncoder.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

namespace tavisk {

// AAC (or MP3, Opus) over libavcodec; libswresample turns the staged PCM into planar float.
class FFmpegAudioEncoder : public AudioEncoder {
 public:
  FFmpegAudioEncoder() = default;
  ~FFmpegAudioEncoder() override;
  FFmpegAudioEncoder(const FFmpegAudioEncoder&) = delete;
  FFmpegAudioEncoder& operator=(const FFmpegAudioEncoder&) = delete;

  int32_t initialize(const tavisk_recorder_audio_config& config) override;
  void close() override;
  int32_t encode(const uint8_t* pcm, int32_t byteCount, int64_t timestampUs) override;
  int32_t flush() override;
  void setPacketCallback(PacketCallback callback) override { packetCallback = std::move(callback); }
  std::string codecName() const override;
  int32_t sampleRate() const override { return rate; }
  int32_t channels() const override { return channelCount; }
  int32_t bitsPerSample() const override { return bits; }
  int32_t bitRate() const override { return kbps; }
  std::vector<uint8_t> extradata() const override { return globalHeaders; }

 private:
  // Converts the full staging buffer into a frame and sends it; 0 or -208.
  int32_t encodeStagedFrame();
  int32_t drainPackets();

  AVCodecContext* context = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwrContext* resampler = nullptr;
  int32_t rate = 48000;
  int32_t channelCount = 2;
  int32_t bits = 16;
  int32_t kbps = 192;
  int32_t codec = 0;
  std::vector<uint8_t> globalHeaders;
  std::vector<uint8_t> staging;
  int32_t staged = 0;        // bytes in staging
  int64_t stagedTimeUs = 0;  // time of the staged frame's first sample
  int64_t nextPts = 0;       // in samples: frames never overlap
  PacketCallback packetCallback;
};

}  // namespace tavisk
