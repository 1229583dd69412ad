/*
 * Drives the exported camera calls against scripted cameras and checks the codes they return, the
 * frames that reach a sink and what the registry holds. Cameras are added before initialize(), and
 * a handle from tavisk_get_device is then opened, previewed or closed. Refusals come first: a
 * listed device that is not open, then a handle that was not listed at all. The remaining tests
 * follow a live camera through a reopen, a virtual size and a close.
 */
#include <filesystem>
#include <thread>

#include "DeviceTestSupport.h"
#include "ProfileFileWriter.h"
#include "devices/CameraRegistry.h"

namespace devicetest {
namespace {

class CameraInterfaceTest : public DeviceFixture {
 protected:
  void TearDown() override {
    // The folder goes only after the base teardown, so the profile stays on disk until that has
    // finished; an empty path means useProfile() did not run.
    DeviceFixture::TearDown();
    if (!profileFolder.empty()) std::filesystem::remove_all(profileFolder);
  }

  // A profile that grants 3264x2448 to every camera, loaded by tavisk_initialize.
  void useProfile() {
    profileFolder =
        std::filesystem::temp_directory_path() / ("tavisk-devices-" + std::to_string(::getpid()));
    std::filesystem::create_directories(profileFolder / "tv_data");
    profiletest::writeFile(profileFolder / "tv_data" / "profile",
                           profiletest::profileBytes(R"({"virtual_resolution_enabled": true,
                             "rules": [{"resolutions": [[3264, 2448]]}]})"));
    tavisk_set_data_directory(profileFolder.c_str());
  }

  std::filesystem::path profileFolder;
  FrameSink sink;
};

TEST_F(CameraInterfaceTest, ClosingANeverOpenedDeviceIsMinusSixAndLogged) {
  addCamera(supportedLink("1-1:1.0"), "Doc A");
  initialize();
  tavisk_device_internal* device = tavisk_get_device(0);
  EXPECT_EQ(tavisk_close_device(device), -6);
  EXPECT_EQ(log.count("[tavisk_close_device] " + supportedLink("1-1:1.0") + ", ret=-6"), 1);
  EXPECT_EQ(tavisk_stop_preview(device), -6);
  EXPECT_EQ(tavisk_start_preview(device, 1280, 720, FrameSink::onFrame, &sink), -6);
  EXPECT_EQ(tavisk_capture_frame(device), nullptr);
  EXPECT_EQ(tavisk_set_rotation(device, 90), -6);
  int value;
  EXPECT_EQ(tavisk_get_flip(device, &value), -6);
}

TEST_F(CameraInterfaceTest, UnlistedHandlesAreRejected) {
  initialize();
  // No record lives at this address, so a call that read through it before comparing it with the
  // listed handles would crash.
  auto* bogus = reinterpret_cast<tavisk_device_internal*>(0x30);
  EXPECT_EQ(tavisk_open_device(bogus), -1);
  EXPECT_EQ(log.count("[tavisk_open_device] invalid handle"), 1);
  EXPECT_EQ(tavisk_close_device(bogus), -1);
  EXPECT_EQ(tavisk_start_preview(bogus, 1, 1, nullptr, nullptr), -1);
  EXPECT_EQ(log.count("[tavisk_start_preview] invalid handle"), 1);
  EXPECT_EQ(tavisk_stop_preview(bogus), -1);
  // The rotation setter gives an unlisted handle the same -6 as a closed device; open, close and
  // the preview calls give -1.
  EXPECT_EQ(tavisk_set_rotation(bogus, 90), -6);
  EXPECT_EQ(tavisk_get_flip(bogus, nullptr), -1);  // the pointer is tested first
  EXPECT_EQ(tavisk_get_rotation(nullptr, nullptr), -1);
}

TEST_F(CameraInterfaceTest, ReopeningReplacesTheCameraAndItsCallback) {
  auto camera = addCamera(supportedLink("1-1:1.0"), "Doc A");
  initialize();
  tavisk_device_internal* device = tavisk_get_device(0);
  ASSERT_EQ(tavisk_open_device(device), 0);
  ASSERT_EQ(tavisk_start_preview(device, 1280, 720, FrameSink::onFrame, &sink), 0);
  ASSERT_TRUE(eventually([&] { return sink.count() > 0; }));
  ASSERT_EQ(tavisk_open_device(device), 0);
  // Counted once the reopen has returned, so a late frame from the replaced camera would raise the
  // count during the pause.
  const int frames = sink.count();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(sink.count(), frames);
  EXPECT_FALSE(tavisk::CameraRegistry::instance().isPreviewing(tavisk_device_get_id(device)));
}

TEST_F(CameraInterfaceTest, VirtualResolutionRunsAtTheLargestRealOne) {
  useProfile();
  addCamera(supportedLink("1-1:1.0"), "Doc A", {mjpeg(1280, 720), mjpeg(1920, 1080)});
  initialize();
  tavisk_device_internal* device = tavisk_get_device(0);
  // Two real sizes plus the one the profile grants, which sorts to the front as the largest.
  ASSERT_EQ(tavisk_device_get_resolution_count(device), 3);
  int width = 0, height = 0;
  ASSERT_EQ(tavisk_device_get_resolution(device, 0, &width, &height), 0);
  EXPECT_EQ(width, 3264);
  EXPECT_EQ(height, 2448);
  ASSERT_EQ(tavisk_open_device(device), 0);
  ASSERT_EQ(tavisk_start_preview(device, 3264, 2448, FrameSink::onFrame, &sink), 0);
  ASSERT_TRUE(eventually([&] { return sink.count() > 0; }));
  {
    std::lock_guard lock(sink.mutex);
    EXPECT_EQ(sink.width, 1920);
    EXPECT_EQ(sink.height, 1080);
  }
  EXPECT_EQ(tavisk_stop_preview(device), 0);
  // A real size clears the mapping first.
  ASSERT_EQ(tavisk_start_preview(device, 1280, 720, FrameSink::onFrame, &sink), 0);
  // The sink already counts frames from the first preview, so waiting for count() > 0 would pass
  // at once; the pause lets a 1280-wide frame replace the old size.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::lock_guard lock(sink.mutex);
  EXPECT_EQ(sink.width, 1280);
}

// Shared ownership: a close on one thread cannot free a camera that another call holds.
TEST_F(CameraInterfaceTest, CloseWhileAnotherCallHoldsTheCameraKeepsItAlive) {
  addCamera(supportedLink("1-1:1.0"), "Doc A");
  initialize();
  tavisk_device_internal* device = tavisk_get_device(0);
  ASSERT_EQ(tavisk_open_device(device), 0);
  const char* id = tavisk_device_get_id(device);
  // A second owner beside the registry. The close drops the registry's share, so the use count
  // ends at 1 and the object lives until held goes.
  std::shared_ptr<tavisk::PlatformCamera> held = tavisk::CameraRegistry::instance().findCamera(id);
  ASSERT_TRUE(held);
  ASSERT_EQ(tavisk_close_device(device), 0);
  EXPECT_EQ(tavisk::CameraRegistry::instance().findCamera(id), nullptr);
  int rotation = -1;
  EXPECT_EQ(held->setRotation(270), 0);
  EXPECT_EQ(held->getRotation(&rotation), 0);
  EXPECT_EQ(rotation, 270);
  double value;
  EXPECT_EQ(held->getProperty(TAVISK_PROP_BRIGHTNESS, &value), -100);  // closed: no controls
  EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
}  // namespace devicetest
