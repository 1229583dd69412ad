#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <opencv2/imgcodecs.hpp>

#include "DeviceTestSupport.h"
#include "devices/CameraRegistry.h"
#include "v4l2/ScriptedCameraBackend.h"

namespace devicetest {
namespace {

using tavisk::platform::makeScriptedCameraBackend;
using tavisk::platform::VideoDeviceInfo;

// Remembers the blue value of the first pixel of every frame.
struct BlueRecorder {
  static void onFrame(const tavisk_image_view* view, void* user) {
    auto* self = static_cast<BlueRecorder*>(user);
    std::lock_guard lock(self->mutex);
    self->blues.push_back(view->data[0]);
    self->width = view->width;
  }
  size_t count() {
    std::lock_guard lock(mutex);
    return blues.size();
  }
  std::mutex mutex;
  std::vector<int> blues;
  int width = 0;
};

void writeSolid(const std::string& path, int width, int height, int blue) {
  cv::imwrite(path, cv::Mat(height, width, CV_8UC3, cv::Scalar(blue, 0, 0)));
}

// A fresh folder under the temporary folder, removed with its files.
struct TemporaryFolder {
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "scripted-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

bool near(int a, int b) { return std::abs(a - b) <= 3; }  // JPEG is not exact

class ScriptedCameraTest : public DeviceFixture {
 protected:
  void SetUp() override {
    DeviceFixture::SetUp();
    // The camera's own pacing: 15 frames a second is slower than the quick test watchdog.
    tavisk::CameraRegistry::instance().setCameraFactory(nullptr);
    ASSERT_FALSE(folder.path.empty());
    writeSolid(path("b.png"), 64, 32, 100);
    writeSolid(path("a.jpg"), 64, 32, 50);
    writeSolid(path("d.PNG"), 32, 16, 200);
    std::ofstream(path("c.txt")) << "not a picture";
  }
  std::string path(const char* name) { return folder.path + "/" + name; }

  TemporaryFolder folder;
};

TEST_F(ScriptedCameraTest, IsListedBesideTheOtherCamerasAsASupportedUsbCamera) {
  addCamera(supportedLink("1-1:1.0"), "Doc A");
  tavisk::platform::setVideoBackend(makeScriptedCameraBackend(folder.path, video));
  initialize();
  ASSERT_EQ(tavisk_get_device_count(), 2);
  tavisk_device_internal* scripted = tavisk_get_device(1);
  EXPECT_STREQ(tavisk_device_get_name(scripted), "Scripted Camera");
  EXPECT_NE(std::string(tavisk_device_get_id(scripted)).find("vid_0c45&pid_636d"),
            std::string::npos);
  EXPECT_EQ(tavisk_device_get_transport(scripted), TAVISK_TRANSPORT_USB);
  ASSERT_EQ(tavisk_device_get_resolution_count(scripted), 2);
  int width = 0;
  int height = 0;
  ASSERT_EQ(tavisk_device_get_resolution(scripted, 0, &width, &height), 0);
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 32);
}

TEST_F(ScriptedCameraTest, PreviewLoopsOverTheImagesInNameOrderAndCapturesTheCurrentOne) {
  tavisk::platform::setVideoBackend(makeScriptedCameraBackend(folder.path, video));
  initialize();
  tavisk_device_internal* device = tavisk_get_device(0);
  ASSERT_EQ(tavisk_open_device(device), 0);
  BlueRecorder frames;
  ASSERT_EQ(tavisk_start_preview(device, 64, 32, BlueRecorder::onFrame, &frames), 0);
  ASSERT_TRUE(eventually([&] { return frames.count() >= 7; }));
  tavisk_image* still = tavisk_capture_frame(device);
  ASSERT_EQ(tavisk_stop_preview(device), 0);
  {
    std::lock_guard lock(frames.mutex);
    EXPECT_EQ(frames.width, 64);
    // a.jpg, b.png, d.PNG (scaled to 64 x 32), then again; the first frame may be any of them.
    const std::vector<int> order = {50, 100, 200};
    size_t start = 0;
    while (start < order.size() && !near(frames.blues[0], order[start])) ++start;
    ASSERT_LT(start, order.size());
    for (size_t i = 0; i < 7; ++i) {
      EXPECT_TRUE(near(frames.blues[i], order[(start + i) % 3])) << i << ": " << frames.blues[i];
    }
  }
  ASSERT_NE(still, nullptr);
  tavisk_image_view view{};
  ASSERT_EQ(tavisk_image_acquire_view(still, &view), 0);
  EXPECT_EQ(view.width, 64);
  EXPECT_EQ(view.height, 32);
  EXPECT_TRUE(near(view.data[0], 50) || near(view.data[0], 100) || near(view.data[0], 200));
  tavisk_image_release_view(&view);
  tavisk_image_release(still);
}

TEST_F(ScriptedCameraTest, TheEnvironmentVariableAddsItToTheDefaultLayerOnly) {
  struct Case {
    const char* value;
    bool listed;
  };
  TemporaryFolder empty;
  const std::string folderPath = folder.path;
  const std::string emptyPath = empty.path;
  const Case cases[] = {
      {folderPath.c_str(), true}, {emptyPath.c_str(), false}, {"", false}, {nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value != nullptr ? c.value : "(unset)");
    if (c.value != nullptr) {
      setenv(tavisk::platform::kScriptedCameraVariable, c.value, 1);
    } else {
      unsetenv(tavisk::platform::kScriptedCameraVariable);
    }
    tavisk::platform::setVideoBackend(nullptr);
    std::vector<VideoDeviceInfo> devices;
    tavisk::platform::videoBackend()->listDevices(devices);
    const bool listed = std::any_of(devices.begin(), devices.end(), [](const VideoDeviceInfo& d) {
      return d.name == tavisk::platform::kScriptedCameraName;
    });
    EXPECT_EQ(listed, c.listed);
  }
  unsetenv(tavisk::platform::kScriptedCameraVariable);
}

}  // namespace
}  // namespace devicetest
