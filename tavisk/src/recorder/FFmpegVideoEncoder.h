#pragma once

#include "recorder/HwAccelProbe.h"
#include "recorder/VideoEncoder.h"

struct AVCodec;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace tavisk {

// H.264 or HEVC over libavcodec (MPEG-4 Part 2 as the last resort), hardware first when asked.
class FFmpegVideoEncoder : public VideoEncoder {
 public:
  explicit FFmpegVideoEncoder(const HardwareEncoderTable& table = systemEncoderTable());
  ~FFmpegVideoEncoder() override;
  FFmpegVideoEncoder(const FFmpegVideoEncoder&) = delete;
  FFmpegVideoEncoder& operator=(const FFmpegVideoEncoder&) = delete;

  int32_t initialize(const tavisk_recorder_video_config& config) override;
  void close() override;
  int32_t encode(const uint8_t* pixels, int32_t width, int32_t height, int32_t channels,
                 int64_t timestampUs) override;
  int32_t flush() override;
  void setPacketCallback(PacketCallback callback) override { packetCallback = std::move(callback); }
  std::string codecName() const override;
  bool isHardware() const override { return hardware; }
  int32_t width() const override { return outputWidth; }
  int32_t height() const override { return outputHeight; }
  int32_t frameRate() const override { return rate; }
  int32_t bitRate() const override { return kbps; }
  std::vector<uint8_t> extradata() const override { return globalHeaders; }
  int32_t ffmpegCodecId() const override;
  void setFallbackResolutions(std::vector<ResolutionPair> sizes) override {
    fallbacks = std::move(sizes);
  }

  // FFmpeg name of a codec's (0 H.264, 1 HEVC) encoder on an accelerator type 2..7; null else.
  static const char* hardwareEncoderName(int32_t codec, int32_t type);

 private:
  int32_t initHardware(const tavisk_recorder_video_config& config);
  int32_t initSoftware(const tavisk_recorder_video_config& config);
  // A fresh context with the settings both set-ups share; false when none can be made.
  bool allocateContext(const AVCodec* encoder, int32_t width, int32_t height, int32_t gopSeconds);
  void warmUpMediaFoundation(const AVCodec* codec);
  bool makeConverter(int32_t sourceFormat, int32_t sourceWidth, int32_t sourceHeight);
  // Receives every ready packet; 0, or -208 on a failure other than "needs input" / end.
  int32_t drainPackets();
  void copyExtradata();

  const HardwareEncoderTable& encoderTable;
  AVCodecContext* context = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* converter = nullptr;
  int32_t sourceFormat = -1;  // AVPixelFormat of the converter's input; -1 unknown
  int32_t sourceWidth = 0;
  int32_t sourceHeight = 0;
  int32_t outputWidth = 0;
  int32_t outputHeight = 0;
  int32_t rate = 30;
  int32_t kbps = 8000;
  int32_t codec = 0;
  bool hardware = false;
  std::vector<uint8_t> globalHeaders;
  int64_t nextPts = 0;  // in codec ticks: time stamps strictly increase
  std::vector<ResolutionPair> fallbacks;
  PacketCallback packetCallback;
};

}  // namespace tavisk
