#pragma once

#include <array>

#include "v4l2/VideoCapture.h"

namespace tavisk {

// Property numbers of the two control groups of a UVC camera.
namespace video_proc_amp {
inline constexpr long kBrightness = 0, kContrast = 1, kHue = 2, kSaturation = 3, kSharpness = 4,
                      kGamma = 5, kWhiteBalance = 7, kBacklightCompensation = 8, kGain = 9,
                      kPowerlineFrequency = 13;
}
namespace camera_control {
inline constexpr long kPan = 0, kTilt = 1, kRoll = 2, kZoom = 3, kExposure = 4, kIris = 5,
                      kFocus = 6;
}

struct UsbValueProperty {
  int id;
  platform::ControlGroup group;
  long property;
  int infoType;
};

struct UsbModeProperty {
  int id;
  platform::ControlGroup group;
  long property;
};

// The value properties in the order every list and loop follows.
extern const std::array<UsbValueProperty, 17> kUsbValueProperties;
// The automatic/manual switches of exposure, focus and white balance.
extern const std::array<UsbModeProperty, 3> kUsbModeProperties;

const UsbValueProperty* findUsbValueProperty(int id);
const UsbModeProperty* findUsbModeProperty(int id);

}  // namespace tavisk
