#include "DeviceTestSupport.h"

#include <cstdlib>
#include <cstring>
#include <thread>

#include "core/DeviceProfile.h"
#include "devices/CameraRegistry.h"
#include "devices/DeviceManager.h"

namespace devicetest {

LogRecorder::LogRecorder() { tavisk_set_log_callback(onLog, this); }

LogRecorder::~LogRecorder() { tavisk_set_log_callback(nullptr, nullptr); }

void LogRecorder::onLog(tavisk_log_level, const char*, const char* message, void* user) {
  auto* self = static_cast<LogRecorder*>(user);
  std::lock_guard lock(self->mutex);
  self->recorded.emplace_back(message);
}

std::vector<std::string> LogRecorder::lines() {
  std::lock_guard lock(mutex);
  return recorded;
}

int LogRecorder::count(const std::string& fragment) {
  std::lock_guard lock(mutex);
  int n = 0;
  for (const std::string& line : recorded) n += line.find(fragment) != std::string::npos;
  return n;
}

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return condition();
}

void finishesOrAbort(const std::function<void()>& step) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    step();
    done = true;
  });
  if (!eventually([&] { return done.load(); })) {
    ADD_FAILURE() << "deadlock";
    std::_Exit(1);
  }
  worker.join();
}

void Gate::open() {
  {
    std::lock_guard lock(mutex);
    opened = true;
  }
  condition.notify_all();
}

bool Gate::isOpen() {
  std::lock_guard lock(mutex);
  return opened;
}

bool Gate::wait(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex);
  return condition.wait_for(lock, limit, [this] { return opened; });
}

void CapturingSink::onFrame(const tavisk_image_view*, void* user) {
  auto* sink = static_cast<CapturingSink*>(user);
  ++sink->frames;
  if (!sink->armed.exchange(false)) return;
  sink->entered.open();
  if (!sink->released.wait()) return;
  tavisk_image_release(tavisk_capture_frame(sink->device));
  sink->captured.open();
}

const char* restartName(Restart restart) {
  switch (restart) {
    case Restart::StopAndStart:
      return "stop and start";
    case Restart::Reopen:
      return "open again";
    case Restart::Close:
      return "close";
  }
  return "?";
}

void restartDevice(tavisk_device_internal* device, Restart restart, CapturingSink& sink, int width,
                   int height) {
  switch (restart) {
    case Restart::StopAndStart:
      EXPECT_EQ(tavisk_stop_preview(device), 0);
      EXPECT_EQ(tavisk_start_preview(device, width, height, CapturingSink::onFrame, &sink), 0);
      break;
    case Restart::Reopen:
      EXPECT_EQ(tavisk_open_device(device), 0);
      break;
    case Restart::Close:
      EXPECT_EQ(tavisk_close_device(device), 0);
      break;
  }
}

tavisk::WindowsCamera::Timing quickTiming() {
  tavisk::WindowsCamera::Timing timing;
#if defined(__SANITIZE_THREAD__)
  // The tool slows the fake cameras' first decode (5 megapixels of MJPEG) several times over.
  timing.firstFrameWait = std::chrono::milliseconds(8000);
#else
  timing.firstFrameWait = std::chrono::milliseconds(2000);  // generous on a busy machine
#endif
  timing.watchdogPeriod = std::chrono::milliseconds(100);
  timing.reopenPeriod = std::chrono::milliseconds(10);
  timing.reopenLimit = std::chrono::milliseconds(100);
  timing.readRetryPause = std::chrono::milliseconds(1);
  timing.flushWait = std::chrono::milliseconds(200);
  return timing;
}

VideoMediaType mjpeg(uint32_t width, uint32_t height) {
  return {width, height, tavisk::platform::kSubtypeMjpeg, 30, 1};
}

std::string supportedLink(const std::string& port) {
  return tavisk::platform::usbDeviceLink(0x0c45, 0x636d, port, "video0");
}

std::string unsupportedLink(const std::string& port) {
  return tavisk::platform::usbDeviceLink(0x046d, 0x0825, port, "video2");
}

void DeviceFixture::SetUp() {
  video = std::make_shared<tavisk::platform::FakeVideoBackend>();
  hotplug = std::make_shared<tavisk::platform::FakeHotplugBackend>();
  tavisk::platform::setVideoBackend(video);
  tavisk::platform::setHotplugBackend(hotplug);
  tavisk::CameraRegistry::instance().setCameraFactory(
      [](const std::string&) { return std::make_unique<tavisk::WindowsCamera>(quickTiming()); });
  tavisk::DeviceManager::instance().setPollPeriod(5000);
}

void DeviceFixture::TearDown() {
  tavisk_close_all_devices();
  tavisk_unregister_device_listener();
  tavisk_uninitialize();
  tavisk_set_data_directory(nullptr);
  tavisk::DeviceProfile::instance().load("");  // forget a profile a test loaded
  tavisk::CameraRegistry::instance().setCameraFactory(nullptr);
  tavisk::DeviceManager::instance().setPollPeriod(5000);
  tavisk::platform::setVideoBackend(nullptr);
  tavisk::platform::setHotplugBackend(nullptr);
}

std::shared_ptr<FakeCamera> DeviceFixture::addCamera(const std::string& link,
                                                     const std::string& name,
                                                     std::vector<VideoMediaType> types) {
  return video->addCamera(link, name, std::move(types));
}

tavisk_device_internal* DeviceFixture::deviceWithId(const std::string& id) {
  for (int i = 0; i < tavisk_get_device_count(); ++i) {
    tavisk_device_internal* device = tavisk_get_device(i);
    const char* text = tavisk_device_get_id(device);
    if (text != nullptr && id == text) return device;
  }
  return nullptr;
}

void DeviceFixture::initialize() { ASSERT_EQ(tavisk_initialize(), 0); }

void FrameSink::onFrame(const tavisk_image_view* view, void* user) {
  auto* sink = static_cast<FrameSink*>(user);
  std::lock_guard lock(sink->mutex);
  ++sink->frames;
  sink->width = view->width;
  sink->height = view->height;
  sink->pixels.assign(view->data, view->data + view->size);
}

int FrameSink::count() {
  std::lock_guard lock(mutex);
  return frames;
}

}  // namespace devicetest
