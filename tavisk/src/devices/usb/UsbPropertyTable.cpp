#include "devices/usb/UsbPropertyTable.h"

#include <algorithm>

#include "tavisk/tavisk_device.h"

namespace tavisk {

using platform::ControlGroup;

const std::array<UsbValueProperty, 17> kUsbValueProperties = {{
    {TAVISK_PROP_BRIGHTNESS, ControlGroup::VideoProcAmp, video_proc_amp::kBrightness, 0},
    {TAVISK_PROP_CONTRAST, ControlGroup::VideoProcAmp, video_proc_amp::kContrast, 0},
    {TAVISK_PROP_SATURATION, ControlGroup::VideoProcAmp, video_proc_amp::kSaturation, 0},
    {TAVISK_PROP_SHARPNESS, ControlGroup::VideoProcAmp, video_proc_amp::kSharpness, 0},
    {TAVISK_PROP_HUE, ControlGroup::VideoProcAmp, video_proc_amp::kHue, 0},
    {TAVISK_PROP_GAMMA, ControlGroup::VideoProcAmp, video_proc_amp::kGamma, 0},
    {TAVISK_PROP_GAIN, ControlGroup::VideoProcAmp, video_proc_amp::kGain, 0},
    {TAVISK_PROP_WHITE_BALANCE, ControlGroup::VideoProcAmp, video_proc_amp::kWhiteBalance, 0},
    {TAVISK_PROP_BACKLIGHT_COMPENSATION, ControlGroup::VideoProcAmp,
     video_proc_amp::kBacklightCompensation, 0},
    {TAVISK_PROP_POWERLINE_FREQUENCY, ControlGroup::VideoProcAmp,
     video_proc_amp::kPowerlineFrequency, 2},
    {TAVISK_PROP_EXPOSURE, ControlGroup::CameraControl, camera_control::kExposure, 0},
    {TAVISK_PROP_FOCUS, ControlGroup::CameraControl, camera_control::kFocus, 0},
    {TAVISK_PROP_ZOOM, ControlGroup::CameraControl, camera_control::kZoom, 0},
    {TAVISK_PROP_IRIS, ControlGroup::CameraControl, camera_control::kIris, 0},
    {TAVISK_PROP_PAN, ControlGroup::CameraControl, camera_control::kPan, 0},
    {TAVISK_PROP_TILT, ControlGroup::CameraControl, camera_control::kTilt, 0},
    {TAVISK_PROP_ROLL, ControlGroup::CameraControl, camera_control::kRoll, 0},
}};

const std::array<UsbModeProperty, 3> kUsbModeProperties = {{
    {TAVISK_PROP_EXPOSURE_MODE, ControlGroup::CameraControl, camera_control::kExposure},
    {TAVISK_PROP_FOCUS_MODE, ControlGroup::CameraControl, camera_control::kFocus},
    {TAVISK_PROP_WHITE_BALANCE_MODE, ControlGroup::VideoProcAmp, video_proc_amp::kWhiteBalance},
}};

const UsbValueProperty* findUsbValueProperty(int id) {
  auto it = std::find_if(kUsbValueProperties.begin(), kUsbValueProperties.end(),
                         [id](const UsbValueProperty& p) { return p.id == id; });
  return it != kUsbValueProperties.end() ? &*it : nullptr;
}

const UsbModeProperty* findUsbModeProperty(int id) {
  auto it = std::find_if(kUsbModeProperties.begin(), kUsbModeProperties.end(),
                         [id](const UsbModeProperty& p) { return p.id == id; });
  return it != kUsbModeProperties.end() ? &*it : nullptr;
}

}  // namespace tavisk
