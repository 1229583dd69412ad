#pragma once

// What the recorder's encoders, muxer and session hand each other.

#include <cstdint>
#include <functional>
#include <vector>

namespace tavisk {

// The log module of the recording session's own lines.
inline constexpr const char* kRecordTag = "record";

// Status codes of the recorder family.
namespace recorder_status {
inline constexpr int32_t kBadArgument = -1;
inline constexpr int32_t kUnknownHandle = -200;
inline constexpr int32_t kNotIdle = -201;
inline constexpr int32_t kWrongState = -202;
inline constexpr int32_t kInvalidAudio = -203;
inline constexpr int32_t kVideoEncoder = -204;
inline constexpr int32_t kMuxer = -205;
inline constexpr int32_t kFileOpen = -206;
inline constexpr int32_t kPacketWrite = -207;
inline constexpr int32_t kEncode = -208;
inline constexpr int32_t kSound = -211;
inline constexpr int32_t kResources = -212;
}  // namespace recorder_status

// One encoded packet; valid only during the packet callback.
struct EncodedPacket {
  std::vector<uint8_t> data;
  int64_t pts = 0;  // microseconds
  int64_t dts = 0;  // microseconds (audio: equal to pts)
  bool keyframe = false;
  bool is_video = false;
};

using PacketCallback = std::function<void(const EncodedPacket&)>;

struct VideoStreamInfo {
  bool isVideo = true;
  int32_t width = 0;  // the encoder's output size
  int32_t height = 0;
  int32_t frameRate = 30;
  int32_t codec = 0;          // 0 H.264, 1 HEVC
  int32_t ffmpegCodecId = 0;  // of the codec that opened; 0 unknown
  std::vector<uint8_t> extradata;
};

struct AudioStreamInfo {
  bool isVideo = false;
  int32_t ffmpegCodecId = 0;
  int32_t sampleRate = 48000;
  int32_t channels = 2;
  int32_t bitsPerSample = 16;
  int32_t codec = 0;  // 0 AAC, 1 MP3, 2 Opus
  std::vector<uint8_t> extradata;
};

}  // namespace tavisk
