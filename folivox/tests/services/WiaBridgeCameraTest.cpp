/*
 * Checks what the bridge reports and captures with a CameraService over the fake SDK behind it.
 * SetUp registers one device and lets the camera enumerate it; the tests then call the bridge and
 * compare its status with the camera's state. A capture succeeds once the device has been opened
 * and the preview started, in that order.
 */
#include <gtest/gtest.h>

#include "FakeSdk.h"
#include "services/CameraService.h"
#include "services/wia/WiaBridgeService.h"

namespace {

using folivox::testing::FakeCameraSpec;
using folivox::testing::FakeSdk;
using namespace quendal::wia;

// Called on the service's own thread, the bridge runs the camera work directly.
class WiaBridgeCameraTest : public testing::Test {
 protected:
  void SetUp() override {
    // The instance is shared by the whole process, so a device left from an earlier test would
    // otherwise raise deviceCount above 1.
    sdk.reset();
    FakeCameraSpec spec;
    spec.name = "Desk camera";
    // The last two sizes have the same area, so their order alone decides that 3264x2448 is
    // reported.
    spec.resolutions = {QSize(1920, 1080), QSize(3264, 2448), QSize(2448, 3264)};
    device = sdk.addDevice(spec);
    camera.enumerateDevices();
  }

  FakeSdk& sdk = FakeSdk::instance();
  tavisk_device_internal* device = nullptr;
  CameraService camera;
  Quendal::Wia::WiaBridgeService bridge{&camera};
};

TEST_F(WiaBridgeCameraTest, ReportsTheFirstLargestResolutionOfTheCurrentCamera) {
  DeviceCapabilities capabilities;
  ASSERT_EQ(bridge.capabilities(capabilities), Status::Ok);  // index -1 falls back to the first
  EXPECT_EQ(capabilities.width, 3264u);
  EXPECT_EQ(capabilities.height, 2448u);
  EXPECT_EQ(capabilities.deviceCount, 1u);
  EXPECT_EQ(capabilities.name, u"Desk camera");
}

TEST_F(WiaBridgeCameraTest, CaptureStatusesFollowTheCamera) {
  CapturedImage image;
  const CaptureRequest request{64, 48, kColour};
  EXPECT_EQ(bridge.capture(request, image), Status::NoDevice);
  ASSERT_TRUE(camera.openDevice(0));
  EXPECT_EQ(bridge.capture(request, image), Status::NotPreviewing);
  ASSERT_TRUE(camera.startPreview(1920, 1080));
  QImage still(320, 240, QImage::Format_RGB888);
  still.fill(QColor(10, 20, 30));
  sdk.setCaptureImage(device, still);
  ASSERT_EQ(bridge.capture(request, image), Status::Ok);
  ASSERT_EQ(image.data.size(), 64u * 48 * 3);
  EXPECT_EQ(image.data[0], 30);  // blue first
  EXPECT_EQ(image.data[2], 10);

  Quendal::Wia::WiaBridgeService withoutCamera(nullptr);
  EXPECT_EQ(withoutCamera.capture(request, image), Status::Unavailable);
}

}  // namespace
