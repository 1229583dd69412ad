#include <gtest/gtest.h>

#include <set>

#include "recorder/FFmpegVideoEncoder.h"
#include "recorder/HardwareEncoderSetup.h"
#include "recorder/HwAccelProbe.h"
#include "tavisk/tavisk.h"

namespace {

using tavisk::EncoderAttempt;
using tavisk::ResolutionPair;

class ListedEncoders : public tavisk::HardwareEncoderTable {
 public:
  explicit ListedEncoders(std::set<std::string> names) : names(std::move(names)) {}
  bool present(const std::string& name) const override { return names.count(name) > 0; }

 private:
  std::set<std::string> names;
};

struct CandidateCase {
  const char* encoder;
  int32_t width;
  int32_t height;
  std::vector<ResolutionPair> fallbacks;
  std::vector<ResolutionPair> expected;
};

TEST(HardwareEncoderSetup, ResolutionCandidates) {
  const auto& defaults = tavisk::defaultFallbackResolutions();
  const CandidateCase cases[] = {
      // 1080 rounds down to 1072 at Media Foundation's 16-pixel alignment; only the smaller
      // built-in size scales below the source.
      {"h264_mf", 1920, 1080, defaults, {{1920, 1072}, {1280, 720}}},
      // Over 4096: the source is skipped, 3840 x 2160 scales by 0.72.
      {"h264_mf", 5000, 3000, defaults, {{3600, 2160}, {2400, 1440}, {1792, 1072}, {1200, 720}}},
      // Other encoders align to 2 and take any size.
      {"h264_nvenc", 1281, 721, {{640, 480}}, {{1280, 720}, {640, 360}}},
      // Device sizes come largest area first.
      {"h264_qsv", 1920, 1080, {{640, 360}, {1280, 720}}, {{1920, 1080}, {1280, 720}, {640, 360}}},
      {"h264_qsv", 0, 1080, defaults, {}},
  };
  for (const CandidateCase& c : cases) {
    EXPECT_EQ(tavisk::resolutionCandidates(c.encoder, c.width, c.height, c.fallbacks), c.expected)
        << c.encoder << " " << c.width << "x" << c.height;
  }
}

TEST(HardwareEncoderSetup, AttemptsTryTheProfileThenTheDefault) {
  const std::vector<ResolutionPair> sizes{{1920, 1080}, {1280, 720}};
  const std::vector<EncoderAttempt> highFirst{
      {1920, 1080, 100}, {1920, 1080, -99}, {1280, 720, 100}, {1280, 720, -99}};
  EXPECT_EQ(tavisk::encoderAttempts(sizes, tavisk::hardwareProfile(0, 2)), highFirst);
  EXPECT_EQ(tavisk::encoderAttempts(sizes, tavisk::hardwareProfile(1, 2)),
            (std::vector<EncoderAttempt>{{1920, 1080, -99}, {1280, 720, -99}}));
  EXPECT_EQ(tavisk::hardwareProfile(0, 0), 66);
  EXPECT_EQ(tavisk::hardwareProfile(0, 1), 77);
}

TEST(HardwareEncoderSetup, EncoderChoice) {
  const ListedEncoders qsvOnly({"h264_qsv", "hevc_qsv"});
  const ListedEncoders none({});
  struct Case {
    int32_t hwAccel;
    int32_t codec;
    const tavisk::HardwareEncoderTable& table;
    std::string expected;
  } cases[] = {
      {1, 0, qsvOnly, "h264_qsv"},
      {1, 1, qsvOnly, "hevc_qsv"},
      {1, 0, none, "h264_mf"},
      {1, 2, qsvOnly, ""},
      {3, 0, none, "h264_nvenc"},
      {6, 1, none, "hevc_vaapi"},
      {2, 0, none, "h264_videotoolbox"},
      {8, 0, none, ""},
      {0, 0, qsvOnly, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tavisk::chooseHardwareEncoder(c.hwAccel, c.codec, c.table), c.expected)
        << c.hwAccel << "/" << c.codec;
  }
  EXPECT_EQ(tavisk::FFmpegVideoEncoder::hardwareEncoderName(0, 9), nullptr);
}

TEST(HardwareEncoderSetup, ProbeRecordsFromTheTable) {
  const ListedEncoders mediaFoundation({"h264_mf"});
  tavisk_hw_accel_caps caps = tavisk::computeHwAccelCaps(mediaFoundation);
  EXPECT_EQ(caps.h264_available, 1);
  EXPECT_EQ(caps.hevc_available, 0);
  EXPECT_EQ(caps.accel_type, 7);
  EXPECT_EQ(caps.max_width, 4096);
  EXPECT_EQ(caps.max_height, 2160);
  EXPECT_STREQ(caps.name, "Media Foundation");
  EXPECT_TRUE(tavisk::hwAccelAvailable(7, caps, mediaFoundation));
  EXPECT_FALSE(tavisk::hwAccelAvailable(3, caps, mediaFoundation));

  const ListedEncoders nvencAndAmf({"h264_amf", "hevc_nvenc", "h264_nvenc"});
  caps = tavisk::computeHwAccelCaps(nvencAndAmf);
  EXPECT_EQ(caps.accel_type, 3);
  EXPECT_EQ(caps.hevc_available, 1);
  EXPECT_STREQ(caps.name, "NVENC");

  const ListedEncoders none({});
  caps = tavisk::computeHwAccelCaps(none);
  EXPECT_EQ(caps.accel_type, 0);
  EXPECT_EQ(caps.max_width, 0);
  EXPECT_STREQ(caps.name, "");
  EXPECT_TRUE(tavisk::hwAccelAvailable(0, caps, none));  // software encoding
  // Kinds that name no encoder have none available.
  for (int kind : {1, 2, 8, 9, -1})
    EXPECT_FALSE(tavisk::hwAccelAvailable(kind, caps, none)) << kind;
  EXPECT_EQ(tavisk_is_hw_accel_available(0), 1);
}

TEST(HardwareEncoderSetup, HardwareRequestsFallBackToSoftwareHere) {
  // This machine has no hardware encoder that opens: automatic choice ends in libx264.
  tavisk::FFmpegVideoEncoder encoder;
  tavisk_recorder_video_config config{0, 640, 480, 30, 1000, 0, 0, 2, 2, 0, 1};
  ASSERT_EQ(encoder.initialize(config), 0);
  EXPECT_FALSE(encoder.isHardware());
  EXPECT_EQ(encoder.codecName(), "libx264");
  EXPECT_EQ(encoder.width(), 640);
}

}  // namespace
