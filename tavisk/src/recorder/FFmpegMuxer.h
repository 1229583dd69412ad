#pragma once

#include <atomic>
#include <mutex>

#include "recorder/MediaMuxer.h"

struct AVFormatContext;
struct AVStream;

namespace tavisk {

// MP4, MOV, Matroska, AVI or FLV over libavformat; MP4 and MOV put their index in front.
class FFmpegMuxer : public MediaMuxer {
 public:
  FFmpegMuxer() = default;
  ~FFmpegMuxer() override;
  FFmpegMuxer(const FFmpegMuxer&) = delete;
  FFmpegMuxer& operator=(const FFmpegMuxer&) = delete;

  int32_t initialize(const std::string& path, int32_t container) override;
  void close() override;
  int32_t addVideoStream(const VideoStreamInfo& info) override;
  int32_t addAudioStream(const AudioStreamInfo& info) override;
  int32_t start() override;
  int32_t writePacket(const EncodedPacket& packet, int32_t streamIndex) override;
  int32_t finish() override;
  int64_t fileSize() const override;
  int64_t lastTimestampUs() const override;

  // FFmpeg's format name for a container value.
  static const char* formatName(int32_t container);

 private:
  void closeLocked();
  bool writesFile() const;

  std::mutex mutex;  // guards everything below but the atomics
  AVFormatContext* output = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  std::string path;
  int32_t container = 0;
  int32_t videoIndex = -1;
  int32_t audioIndex = -1;
  bool started = false;
  bool fileOpened = false;
  std::atomic<int64_t> lastVideoUs{0};
  std::atomic<int64_t> lastAudioUs{0};
  int64_t lastVideoDts = 0;
  int64_t lastAudioDts = 0;
  bool haveVideoDts = false;
  bool haveAudioDts = false;
};

}  // namespace tavisk
