#pragma once

// Shared set-up of the device tests: the fake video and hot-plug layers, a log recorder and
// helpers to build scripted cameras.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "devices/usb/WindowsCamera.h"
#include "tavisk/tavisk.h"
#include "udev/fake/FakeHotplugBackend.h"
#include "v4l2/fake/FakeVideoBackend.h"

namespace devicetest {

using tavisk::platform::FakeCamera;
using tavisk::platform::VideoMediaType;

// Collects the SDK's log lines.
class LogRecorder {
 public:
  LogRecorder();
  ~LogRecorder();
  std::vector<std::string> lines();
  int count(const std::string& fragment);

 private:
  static void onLog(tavisk_log_level level, const char* module, const char* message, void* user);
  std::mutex mutex;
  std::vector<std::string> recorded;
};

// Waits for a condition polled every millisecond; false after `limit`.
bool eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds limit = std::chrono::milliseconds(20000));

// Runs the step on a helper thread; a step that has not ended after 20 s is a deadlock,
// reported at once (the deadlocked threads cannot be ended, so neither can the program).
void finishesOrAbort(const std::function<void()>& step);

// Opens once and stays open; waits are bounded so that a gate never opened fails a test
// instead of hanging it.
class Gate {
 public:
  void open();
  bool isOpen();
  bool wait(std::chrono::milliseconds limit = std::chrono::milliseconds(20000));

 private:
  std::mutex mutex;
  std::condition_variable condition;
  bool opened = false;  // guarded by mutex
};

// A frame callback that, once armed, opens `entered` on its next frame, holds that frame until
// `released` opens, captures from its camera and then opens `captured`. A test releases it
// from inside another thread's stop, while that thread holds whatever the stop holds.
struct CapturingSink {
  static void onFrame(const tavisk_image_view* view, void* user);
  tavisk_device_internal* device = nullptr;
  std::atomic<bool> armed{false};
  std::atomic<int> frames{0};
  Gate entered;
  Gate released;
  Gate captured;
};

// The ways of restarting a camera whose frame callback captures meanwhile.
enum class Restart { StopAndStart, Reopen, Close };
const char* restartName(Restart restart);
// Runs the restart through the function interface, expecting each call to succeed; a preview
// starts again at the given size.
void restartDevice(tavisk_device_internal* device, Restart restart, CapturingSink& sink, int width,
                   int height);

// Short waits so that stalls and rebuilds take milliseconds.
tavisk::WindowsCamera::Timing quickTiming();

VideoMediaType mjpeg(uint32_t width, uint32_t height);

// "usb#vid_0c45&pid_636d#..." links of supported and unsupported cameras.
std::string supportedLink(const std::string& port);
std::string unsupportedLink(const std::string& port);

// Fake layers installed, cameras created with quickTiming, the SDK initialised; everything
// closed and restored afterwards.
class DeviceFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::shared_ptr<FakeCamera> addCamera(const std::string& link, const std::string& name,
                                        std::vector<VideoMediaType> types = {mjpeg(1280, 720)});
  // Index of the device with this id in the SDK's list, or null.
  tavisk_device_internal* deviceWithId(const std::string& id);
  void initialize();

  std::shared_ptr<tavisk::platform::FakeVideoBackend> video;
  std::shared_ptr<tavisk::platform::FakeHotplugBackend> hotplug;
  LogRecorder log;
  // Outlive the test body: a test that fails early leaves its camera to TearDown, still
  // calling its sink.
  std::deque<CapturingSink> capturingSinks;
};

// Counts frames delivered to a frame callback and keeps the last view's size and pixels.
struct FrameSink {
  static void onFrame(const tavisk_image_view* view, void* user);
  std::mutex mutex;
  int frames = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  int count();
};

}  // namespace devicetest
