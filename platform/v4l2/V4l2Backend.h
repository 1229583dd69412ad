#pragma once

#include "v4l2/VideoCapture.h"

namespace tavisk::platform {

// Capture nodes under /sys/class/video4linux with their USB identity from sysfs.
class V4l2Backend : public VideoBackend {
 public:
  VideoStatus listDevices(std::vector<VideoDeviceInfo>& out) override;
  VideoStatus openSource(const VideoDeviceInfo& device, std::unique_ptr<VideoSource>& out) override;
};

}  // namespace tavisk::platform
