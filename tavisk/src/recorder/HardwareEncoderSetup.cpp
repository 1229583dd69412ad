/*
 * Decides, without opening anything, which hardware encoder to use and in which order to try sizes
 * and profiles. chooseHardwareEncoder gives the FFmpeg name, resolutionCandidates the sizes for
 * that name, and encoderAttempts pairs those sizes with profiles. FFmpegVideoEncoder::initHardware
 * runs them in that order and opens the results one after another.
 */
#include "recorder/HardwareEncoderSetup.h"

#include <algorithm>

#include "recorder/FFmpegVideoEncoder.h"

namespace tavisk {

// Rows start at type 2, hence the offset: type 4 with codec 1 reads kNames[2][1], "hevc_qsv". The
// range check must keep step with the table.
const char* FFmpegVideoEncoder::hardwareEncoderName(int32_t codec, int32_t type) {
  static constexpr const char* kNames[][2] = {
      {"h264_videotoolbox", "hevc_videotoolbox"},  // 2
      {"h264_nvenc", "hevc_nvenc"},                // 3
      {"h264_qsv", "hevc_qsv"},                    // 4
      {"h264_amf", "hevc_amf"},                    // 5
      {"h264_vaapi", "hevc_vaapi"},                // 6
      {"h264_mf", "hevc_mf"},                      // 7
  };
  if ((codec != 0 && codec != 1) || type < 2 || type > 7) return nullptr;
  return kNames[type - 2][codec];
}

std::string chooseHardwareEncoder(int32_t hwAccel, int32_t codec,
                                  const HardwareEncoderTable& table) {
  if (hwAccel == 1) {
    if (codec != 0 && codec != 1) return {};
    for (int32_t type : {3, 4, 5}) {
      const std::string name = FFmpegVideoEncoder::hardwareEncoderName(codec, type);
      if (table.present(name)) return name;
    }
    // Media Foundation is returned without asking the table, so the caller still has to check that
    // it is present.
    return FFmpegVideoEncoder::hardwareEncoderName(codec, 7);
  }
  const char* name = FFmpegVideoEncoder::hardwareEncoderName(codec, hwAccel);
  return name != nullptr ? name : std::string{};
}

int32_t hardwareProfile(int32_t codec, int32_t profile) {
  if (codec == 1) return kDefaultProfile;
  if (profile == 0) return 66;
  if (profile == 1) return 77;
  return 100;
}

const std::vector<ResolutionPair>& defaultFallbackResolutions() {
  static const std::vector<ResolutionPair> sizes{
      {3840, 2160}, {2560, 1440}, {1920, 1080}, {1280, 720}};
  return sizes;
}

std::vector<ResolutionPair> resolutionCandidates(const std::string& encoderName,
                                                 int32_t sourceWidth, int32_t sourceHeight,
                                                 const std::vector<ResolutionPair>& fallbacks) {
  const bool mediaFoundation = encoderName.find("_mf") != std::string::npos;
  const int32_t alignment = mediaFoundation ? 16 : 2;
  auto allowed = [&](int32_t w, int32_t h) {
    return w > 0 && h > 0 && (!mediaFoundation || (w <= 4096 && h <= 4096));
  };
  // Rounds down, so a size never grows: 1080 becomes 1072 with alignment 16 and stays 1080 with 2.
  auto align = [&](int32_t value) { return value / alignment * alignment; };

  std::vector<ResolutionPair> candidates;
  if (sourceWidth <= 0 || sourceHeight <= 0) return candidates;
  const ResolutionPair source{align(sourceWidth), align(sourceHeight)};
  if (allowed(source.width, source.height)) candidates.push_back(source);

  std::vector<ResolutionPair> scaled;
  for (const ResolutionPair& fallback : fallbacks) {
    // The smaller ratio makes the picture fit inside the fallback on both sides. A 1080x1920
    // source against 1280x720 gives 0.375, so 405x720, aligned to 404x720. A ratio of 1 or more
    // would repeat or enlarge the source and is skipped.
    const double scale = std::min(static_cast<double>(fallback.width) / sourceWidth,
                                  static_cast<double>(fallback.height) / sourceHeight);
    if (!(scale < 1.0)) continue;
    const ResolutionPair size{align(static_cast<int32_t>(sourceWidth * scale)),
                              align(static_cast<int32_t>(sourceHeight * scale))};
    if (allowed(size.width, size.height)) scaled.push_back(size);
  }
  std::stable_sort(
      scaled.begin(), scaled.end(), [](const ResolutionPair& a, const ResolutionPair& b) {
        // Areas are compared in 64 bits so that large sizes cannot overflow; equal areas keep
        // their order in the fallback list.
        return static_cast<int64_t>(a.width) * a.height > static_cast<int64_t>(b.width) * b.height;
      });
  candidates.insert(candidates.end(), scaled.begin(), scaled.end());
  return candidates;
}

// Resolution matters more than profile: with profile 100, 1920x1080 is tried with 100 and then the
// default before 1280x720 gets its turn.
std::vector<EncoderAttempt> encoderAttempts(const std::vector<ResolutionPair>& candidates,
                                            int32_t profile) {
  std::vector<EncoderAttempt> attempts;
  for (const ResolutionPair& size : candidates) {
    if (profile != kDefaultProfile) attempts.push_back({size.width, size.height, profile});
    attempts.push_back({size.width, size.height, kDefaultProfile});
  }
  return attempts;
}

}  // namespace tavisk
