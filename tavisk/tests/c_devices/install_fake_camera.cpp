// Links the scripted video and hot-plug layers under the C program before main runs: one
// supported document camera offering 640x480 and 320x240.

#include <memory>

#include "udev/fake/FakeHotplugBackend.h"
#include "v4l2/fake/FakeVideoBackend.h"

namespace {

using namespace tavisk::platform;

struct FakeCameraInstaller {
  FakeCameraInstaller() {
    auto video = std::make_shared<FakeVideoBackend>();
    video->addCamera(usbDeviceLink(0x0c45, 0x636d, "1-1:1.0", "video0"), "Fake Document Camera",
                     {{640, 480, kSubtypeMjpeg, 30, 1}, {320, 240, kSubtypeYuyv, 30, 1}});
    setVideoBackend(video);
    setHotplugBackend(std::make_shared<FakeHotplugBackend>());
  }
};

const FakeCameraInstaller installer;

}  // namespace
