#pragma once

// The pure steps of the hardware video-encoder set-up: which encoder, which sizes, which
// attempts. The FFmpeg work around them is in FFmpegVideoEncoder.

#include <cstdint>
#include <string>
#include <vector>

#include "core/ResolutionPair.h"
#include "recorder/HwAccelProbe.h"

namespace tavisk {

// Profile value that leaves the encoder's default profile.
inline constexpr int32_t kDefaultProfile = -99;

struct EncoderAttempt {
  int32_t width = 0;
  int32_t height = 0;
  int32_t profile = kDefaultProfile;

  bool operator==(const EncoderAttempt&) const = default;
};

// The encoder for a `hw_accel` value and codec, or "" when none fits. Automatic choice takes the
// first of NVENC, QSV and AMF that the table has, else Media Foundation.
std::string chooseHardwareEncoder(int32_t hwAccel, int32_t codec,
                                  const HardwareEncoderTable& table);

// The FFmpeg profile of an attempt: H.264 0 Baseline (66), 1 Main (77), else High (100); HEVC
// the encoder's default.
int32_t hardwareProfile(int32_t codec, int32_t profile);

// Built-in fallback sizes, used when the device gave none.
const std::vector<ResolutionPair>& defaultFallbackResolutions();

// Source size first (aligned), then the fallbacks scaled down to the source's aspect ratio,
// largest area first. Media Foundation encoders align to 16 and stop at 4096.
std::vector<ResolutionPair> resolutionCandidates(const std::string& encoderName,
                                                 int32_t sourceWidth, int32_t sourceHeight,
                                                 const std::vector<ResolutionPair>& fallbacks);

// Each candidate with the profile (unless it is the default), then with the default profile.
std::vector<EncoderAttempt> encoderAttempts(const std::vector<ResolutionPair>& candidates,
                                            int32_t profile);

}  // namespace tavisk
