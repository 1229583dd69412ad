#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "RecorderTestSupport.h"
#include "devices/wifi/MjpegDecoder.h"
#include "recorder/HwAccelProbe.h"

namespace recordertest {
namespace {

constexpr const char* kChildMarker = "TAVISK_TEST_WITHOUT_FFMPEG";

#define FFMPEG_SONAME(name, major) "lib" name ".so." AV_STRINGIFY(major)
constexpr const char* kFFmpegLibraries[] = {
    FFMPEG_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR),
    FFMPEG_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
    FFMPEG_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR),
    FFMPEG_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR),
    FFMPEG_SONAME("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
};
#undef FFMPEG_SONAME

// What a process without FFmpeg's libraries sees: each SDK path that needs them fails with its
// usual error, the log names the library that could not be loaded, and nothing is written.
void checkWithoutFFmpeg() {
  TempFolder folder;
  const std::filesystem::path clip = folder.file("clip.mp4");
  const std::string path = clip.string();  // the configuration points into it
  RecorderLog log;
  const tavisk_recorder_config config = softwareConfig(path);
  const tavisk_recorder_handle handle = tavisk_recorder_create(&config);
  if (handle != 0) {
    EXPECT_NE(tavisk_recorder_start(handle), 0);
    tavisk_recorder_destroy(handle);
  }
  // Loaded once for the whole process, so each library is named once.
  for (const char* name : kFFmpegLibraries) {
    EXPECT_EQ(log.count(std::string("[media] cannot load ") + name + ": "), 1) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(clip));

  EXPECT_FALSE(tavisk::hardwareEncoderUsable("h264_vaapi"));
  tavisk_hw_accel_caps caps{};
  tavisk::probeHwAccelCaps(&caps);
  EXPECT_NE(caps.h264_available, 1);
  EXPECT_NE(caps.hevc_available, 1);

  tavisk::MjpegDecoder decoder;
  EXPECT_FALSE(decoder.open());
  EXPECT_TRUE(log.contains("[MjpegDecoder] MJPEG codec not found"));
  const uint8_t frame[] = {0xFF, 0xD8, 0xFF, 0xD9};
  EXPECT_EQ(decoder.decode(frame, sizeof frame), nullptr);
}

// The SDK loads FFmpeg on its first FFmpeg call, so it must run where FFmpeg cannot be loaded.
// The check runs in a child of this program whose library path finds an unloadable (empty) file
// first under each of FFmpeg's names.
TEST(WithoutFFmpeg, RecordingTheProbeAndJpegFramesFailWithTheMissingLibraryNamed) {
  if (std::getenv(kChildMarker) != nullptr) {
    checkWithoutFFmpeg();
    return;
  }
  TempFolder folder;
  const std::filesystem::path libraries = folder.file("lib");
  std::filesystem::create_directory(libraries);
  for (const char* name : kFFmpegLibraries) std::ofstream(libraries / name);
  std::string path = libraries.string();
  if (const char* inherited = std::getenv("LD_LIBRARY_PATH")) path += std::string(":") + inherited;
  const std::string command =
      "LD_LIBRARY_PATH='" + path + "' " + kChildMarker + "=1 " +
      std::filesystem::read_symlink("/proc/self/exe").string() +
      " --gtest_filter=WithoutFFmpeg.RecordingTheProbeAndJpegFramesFailWithTheMissingLibraryNamed"
      " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_TRUE(pipe);
  std::string output;
  std::array<char, 4096> buffer{};
  size_t read;
  while ((read = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) {
    output.append(buffer.data(), read);
  }
  const int status = pclose(pipe.release());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

}  // namespace
}  // namespace recordertest
