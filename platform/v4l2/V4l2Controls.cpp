/*
 * Translates property numbers of two control groups into V4L2 control ids through a fixed table,
 * then asks the driver what it really has. Every public call first looks up the row and queries
 * both of its ids, so a property the table knows but the camera lacks is reported as not found.
 * Nothing is cached: each call goes to the device again. Exposure needs its own handling
 * throughout, because its automatic control is a menu and not a switch.
 */
#include "v4l2/V4l2Controls.h"

namespace tavisk::platform {

struct V4l2Controls::Mapping {
  ControlGroup group;
  long property;
  uint32_t value;      // 0: none
  uint32_t automatic;  // 0: none
};

namespace {

using G = ControlGroup;

}  // namespace

// Returns null for numbers without a row, such as VideoProcAmp 6. The table is static, so the
// returned pointers stay valid.
const V4l2Controls::Mapping* V4l2Controls::mappingOf(ControlGroup group, long property) {
  // Property numbers of the processing unit (VideoProcAmp) and camera terminal groups.
  static const Mapping kMappings[] = {
      {G::VideoProcAmp, 0, V4L2_CID_BRIGHTNESS, 0},
      {G::VideoProcAmp, 1, V4L2_CID_CONTRAST, 0},
      {G::VideoProcAmp, 2, V4L2_CID_HUE, V4L2_CID_HUE_AUTO},
      {G::VideoProcAmp, 3, V4L2_CID_SATURATION, 0},
      {G::VideoProcAmp, 4, V4L2_CID_SHARPNESS, 0},
      {G::VideoProcAmp, 5, V4L2_CID_GAMMA, 0},
      {G::VideoProcAmp, 7, V4L2_CID_WHITE_BALANCE_TEMPERATURE, V4L2_CID_AUTO_WHITE_BALANCE},
      {G::VideoProcAmp, 8, V4L2_CID_BACKLIGHT_COMPENSATION, 0},
      {G::VideoProcAmp, 9, V4L2_CID_GAIN, V4L2_CID_AUTOGAIN},
      {G::VideoProcAmp, 13, V4L2_CID_POWER_LINE_FREQUENCY, 0},
      {G::CameraControl, 0, V4L2_CID_PAN_ABSOLUTE, 0},
      {G::CameraControl, 1, V4L2_CID_TILT_ABSOLUTE, 0},
      {G::CameraControl, 3, V4L2_CID_ZOOM_ABSOLUTE, 0},
      {G::CameraControl, 4, V4L2_CID_EXPOSURE_ABSOLUTE, V4L2_CID_EXPOSURE_AUTO},
      {G::CameraControl, 5, V4L2_CID_IRIS_ABSOLUTE, 0},
      {G::CameraControl, 6, V4L2_CID_FOCUS_ABSOLUTE, V4L2_CID_FOCUS_AUTO},
  };
  for (const Mapping& mapping : kMappings) {
    if (mapping.group == group && mapping.property == property) return &mapping;
  }
  return nullptr;
}

bool V4l2Controls::query(uint32_t id, v4l2_queryctrl& out) {
  // Id 0 marks an empty table entry, so callers can pass either id of a row without checking it.
  // In that case out is not filled in and may be read only after a true result.
  if (id == 0) return false;
  out = {};
  out.id = id;
  return device->control(VIDIOC_QUERYCTRL, &out) == 0 && (out.flags & V4L2_CTRL_FLAG_DISABLED) == 0;
}

int V4l2Controls::read(uint32_t id, long& value) {
  v4l2_control control{};
  control.id = id;
  const int error = device->control(VIDIOC_G_CTRL, &control);
  // On an error the caller's value is left as it was.
  if (error == 0) value = control.value;
  return error;
}

int V4l2Controls::write(uint32_t id, long value) {
  v4l2_control control{};
  control.id = id;
  control.value = static_cast<int32_t>(value);
  return device->control(VIDIOC_S_CTRL, &control);
}

long V4l2Controls::automaticExposure() {
  // UVC cameras mostly offer manual and aperture priority; full auto where the menu has it.
  v4l2_querymenu item{};
  item.id = V4L2_CID_EXPOSURE_AUTO;
  item.index = V4L2_EXPOSURE_AUTO;
  // VIDIOC_QUERYMENU fails for a menu entry the driver does not offer, so success means full
  // automatic can be set.
  if (device->control(VIDIOC_QUERYMENU, &item) == 0) return V4L2_EXPOSURE_AUTO;
  return V4L2_EXPOSURE_APERTURE_PRIORITY;
}

bool V4l2Controls::hasGroup(ControlGroup group) {
  // 13 is the highest property number in the table; a row with a higher one would need a higher
  // bound here. One control that the driver has is enough for the group to count.
  for (long property = 0; property <= 13; ++property) {
    const Mapping* mapping = mappingOf(group, property);
    v4l2_queryctrl info;
    if (mapping != nullptr && (query(mapping->value, info) || query(mapping->automatic, info))) {
      return true;
    }
  }
  return false;
}

VideoStatus V4l2Controls::getRange(ControlGroup group, long property, ControlRange& out) {
  const Mapping* mapping = mappingOf(group, property);
  if (mapping == nullptr) return kVideoNotFound;
  v4l2_queryctrl value;
  v4l2_queryctrl automatic;
  const bool hasValue = query(mapping->value, value);
  const bool hasAuto = query(mapping->automatic, automatic);
  // Either control is enough. With only the automatic one, the range stays all zero and caps holds
  // just kControlAuto; with both, caps has both bits.
  if (!hasValue && !hasAuto) return kVideoNotFound;
  out = {};
  if (hasValue) {
    out.min = value.minimum;
    out.max = value.maximum;
    out.step = value.step;
    out.defaultValue = value.default_value;
    out.caps |= kControlManual;
  }
  if (hasAuto) out.caps |= kControlAuto;
  return kVideoOk;
}

VideoStatus V4l2Controls::get(ControlGroup group, long property, long& value, long& flags) {
  const Mapping* mapping = mappingOf(group, property);
  if (mapping == nullptr) return kVideoNotFound;
  v4l2_queryctrl info;
  const bool hasValue = query(mapping->value, info);
  const bool hasAuto = query(mapping->automatic, info);
  if (!hasValue && !hasAuto) return kVideoNotFound;
  // A property with only an automatic control reports 0 as its value.
  value = 0;
  if (hasValue) {
    if (const int error = read(mapping->value, value)) return statusFromErrno(error);
  }
  flags = kControlManual;
  if (hasAuto) {
    long mode = 0;
    if (const int error = read(mapping->automatic, mode)) return statusFromErrno(error);
    // In the exposure menu full automatic is 0 and manual is 1, so the nonzero test used for
    // switches would read both the wrong way round. Any entry except manual, such as aperture
    // priority, counts as automatic.
    const bool automatic =
        mapping->automatic == V4L2_CID_EXPOSURE_AUTO ? mode != V4L2_EXPOSURE_MANUAL : mode != 0;
    if (automatic) flags = kControlAuto;
  }
  return kVideoOk;
}

VideoStatus V4l2Controls::set(ControlGroup group, long property, long value, long flags) {
  const Mapping* mapping = mappingOf(group, property);
  if (mapping == nullptr) return kVideoNotFound;
  v4l2_queryctrl info;
  const bool hasValue = query(mapping->value, info);
  const bool hasAuto = query(mapping->automatic, info);
  const bool exposure = mapping->automatic == V4L2_CID_EXPOSURE_AUTO;
  // Automatic wins if both flags are set, and value is then ignored. Flags without the automatic
  // bit are treated as manual.
  if ((flags & kControlAuto) != 0) {
    if (!hasAuto) return kVideoNotFound;
    const int error = write(mapping->automatic, exposure ? automaticExposure() : 1);
    return error != 0 ? statusFromErrno(error) : kVideoOk;
  }
  if (!hasValue) return kVideoNotFound;
  // Manual: leave automatic mode first, or the driver refuses the value.
  if (hasAuto) {
    // If this write fails, the value is not sent and the property keeps its former setting.
    if (const int error = write(mapping->automatic, exposure ? V4L2_EXPOSURE_MANUAL : 0)) {
      return statusFromErrno(error);
    }
  }
  const int error = write(mapping->value, value);
  return error != 0 ? statusFromErrno(error) : kVideoOk;
}

}  // namespace tavisk::platform
