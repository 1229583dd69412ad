#pragma once

// Shared pieces of the recorder tests: configurations, solid frames, a thread-safe log
// recorder, and what ffprobe and ffmpeg say about a written file.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "TestImages.h"
#include "tavisk/tavisk.h"

namespace recordertest {

tavisk_recorder_config softwareConfig(const std::string& path, int32_t width = 320,
                                      int32_t height = 240);

// A BGR (or, with `format` RGB, an RGB) frame of one colour given in B, G, R order.
tavisk::testing::ImagePtr solidFrame(int32_t width, int32_t height, uint8_t blue, uint8_t green,
                                     uint8_t red, int32_t channels = 3, int32_t format = 0);

// Thread-safe: the recorder logs from its workers.
class RecorderLog {
 public:
  RecorderLog();
  ~RecorderLog();
  bool contains(const std::string& text);
  int count(const std::string& fragment);

 private:
  static void onLog(tavisk_log_level level, const char* module, const char* message, void* self);
  std::mutex mutex;  // guards lines
  std::vector<std::string> lines;
};

struct ProbedStream {
  std::string codecType;
  std::string codecName;
  int width = 0;
  int height = 0;
  int frames = 0;  // frames (video) or packets decoded
};

std::vector<ProbedStream> probeStreams(const std::filesystem::path& file);
// Top-level box types of an MP4 file, in file order.
std::vector<std::string> topLevelBoxes(const std::filesystem::path& file);
// R, G, B of the centre pixel of the first decoded frame; empty when decoding failed.
std::vector<int> centreColour(const std::filesystem::path& file);

// Waits (bounded) until the recorder has written `count` video packets; false when it never does.
bool waitForWritten(tavisk_recorder_handle handle, int32_t count);
// Waits (bounded) until the recorder is in `state`.
bool waitForState(tavisk_recorder_handle handle, int32_t state);

// A fresh folder per test, removed afterwards.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  std::filesystem::path file(const std::string& name) const { return root / name; }

 private:
  std::filesystem::path root;
};

}  // namespace recordertest
