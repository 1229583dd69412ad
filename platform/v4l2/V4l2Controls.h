#pragma once

#include <memory>

#include "v4l2/V4l2Device.h"
#include "v4l2/VideoCapture.h"

namespace tavisk::platform {

// The picture controls over V4L2 controls: each property is a value control, paired where the
// driver has one with its automatic-mode control (a switch, or the exposure menu).
class V4l2Controls : public CameraControls {
 public:
  explicit V4l2Controls(std::shared_ptr<V4l2Device> device) : device(std::move(device)) {}
  bool hasGroup(ControlGroup group) override;
  VideoStatus getRange(ControlGroup group, long property, ControlRange& out) override;
  VideoStatus get(ControlGroup group, long property, long& value, long& flags) override;
  VideoStatus set(ControlGroup group, long property, long value, long flags) override;

 private:
  struct Mapping;
  static const Mapping* mappingOf(ControlGroup group, long property);
  bool query(uint32_t id, v4l2_queryctrl& out);
  int read(uint32_t id, long& value);
  int write(uint32_t id, long value);
  // The menu value that means automatic exposure on this driver.
  long automaticExposure();

  std::shared_ptr<V4l2Device> device;
};

}  // namespace tavisk::platform
