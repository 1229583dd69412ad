// The picture controls of a USB camera: which properties it offers, their descriptions,
// reads and writes, and the reset to the device defaults and the modes captured at open.

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/Log.h"
#include "devices/usb/UsbPropertyTable.h"
#include "devices/usb/WindowsCamera.h"

namespace tavisk {
namespace {

using platform::CameraControls;
using platform::ControlRange;
using platform::failed;
using platform::kControlAuto;
using platform::kControlManual;

constexpr long kMaxRangeSpan = 2000000;

int firstError(int result, int error) { return result != 0 ? result : error; }

bool contains(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool readRange(CameraControls& controls, platform::ControlGroup group, long property,
               ControlRange& range) {
  return controls.hasGroup(group) && !failed(controls.getRange(group, property, range));
}

// 0, -100 (group absent) or -103 (read failed).
int readValue(CameraControls& controls, platform::ControlGroup group, long property, long& value,
              long& flags) {
  if (!controls.hasGroup(group)) return -100;
  return failed(controls.get(group, property, value, flags)) ? -103 : 0;
}

// 0, -100 (group absent) or -104 (rejected).
int writeValue(CameraControls& controls, platform::ControlGroup group, long property, long value,
               long flags) {
  if (!controls.hasGroup(group)) return -100;
  return failed(controls.set(group, property, value, flags)) ? -104 : 0;
}

}  // namespace

std::shared_ptr<CameraControls> WindowsCamera::currentControls() {
  std::lock_guard lock(propertyMutex);
  return controls;
}

bool WindowsCamera::registerPropertyInterfaces() {
  std::shared_ptr<CameraControls> own = source ? source->controls() : nullptr;
  std::lock_guard lock(propertyMutex);
  controls = own;
  return own && (own->hasGroup(platform::ControlGroup::VideoProcAmp) ||
                 own->hasGroup(platform::ControlGroup::CameraControl));
}

void WindowsCamera::captureModes() {
  {
    std::lock_guard lock(propertyMutex);
    capturedModes.clear();
  }
  if (!registerPropertyInterfaces()) return;
  const std::shared_ptr<CameraControls> own = currentControls();
  for (const UsbModeProperty& mode : kUsbModeProperties) {
    long value = 0;
    long flags = 0;
    if (readValue(*own, mode.group, mode.property, value, flags) != 0) continue;
    const int manual = (flags & kControlAuto) == 0 ? 1 : 0;
    {
      std::lock_guard lock(propertyMutex);
      capturedModes.push_back({mode.id, manual});
    }
    writeLog(TAVISK_LOG_INFO, "property",
             "[defaults] captured mode prop=%d mode=%s value=%ld flags=0x%lx", mode.id,
             manual ? "manual" : "auto", value, flags);
  }
}

std::vector<WindowsCamera::CapturedMode> WindowsCamera::copyCapturedModes() {
  std::lock_guard lock(propertyMutex);
  return capturedModes;
}

void WindowsCamera::restoreCapturedModes(std::vector<CapturedMode> modes) {
  std::lock_guard lock(propertyMutex);
  capturedModes = std::move(modes);
}

const WindowsCamera::CapturedMode* WindowsCamera::capturedModeOf(int id) {
  auto it = std::find_if(capturedModes.begin(), capturedModes.end(),
                         [id](const CapturedMode& m) { return m.id == id; });
  return it != capturedModes.end() ? &*it : nullptr;
}

bool WindowsCamera::isPropertySupported(CameraControls& controls,
                                        const UsbValueProperty& property) {
  // Zoom, iris, pan, tilt and roll move the optics of a fixed document camera: never offered.
  if (property.id >= TAVISK_PROP_ZOOM && property.id <= TAVISK_PROP_ROLL) return false;
  ControlRange range;
  if (!readRange(controls, property.group, property.property, range)) return false;
  if (range.step <= 0 || range.min >= range.max || range.max - range.min > kMaxRangeSpan) {
    return false;
  }
  return (range.caps & kControlManual) != 0;
}

std::vector<int> WindowsCamera::supportedProperties() {
  const std::shared_ptr<CameraControls> own = currentControls();
  if (!own) return {};
  {
    std::lock_guard lock(propertyMutex);
    if (supportedPropertyIdsValid) return supportedPropertyIds;
  }
  std::vector<int> ids;
  for (const UsbValueProperty& property : kUsbValueProperties) {
    if (isPropertySupported(*own, property)) ids.push_back(property.id);
  }
  for (const UsbModeProperty& mode : kUsbModeProperties) {
    ControlRange range;
    if (readRange(*own, mode.group, mode.property, range)) ids.push_back(mode.id);
  }
  std::lock_guard lock(propertyMutex);
  if (controls == own) {
    supportedPropertyIds = ids;
    supportedPropertyIdsValid = true;
  }
  return ids;
}

int WindowsCamera::getPropertyInfo(int id, tavisk_property_info* out) {
  if (out == nullptr) return -1;
  const std::shared_ptr<CameraControls> own = currentControls();
  if (!own) return -6;
  out->id = id;
  if (!contains(supportedProperties(), id)) return -100;
  ControlRange range;
  if (const UsbValueProperty* property = findUsbValueProperty(id)) {
    if (!readRange(*own, property->group, property->property, range)) return -100;
    out->type = property->infoType;
    out->access = 3;
    out->min = range.min;
    out->max = range.max;
    out->step = range.step;
    out->defaultValue = range.defaultValue;
    if (id == TAVISK_PROP_BACKLIGHT_COMPENSATION && range.max - range.min <= 1) {
      out->type = 1;
      out->min = 0;
      out->max = 1;
      out->step = 1;
      out->defaultValue = range.defaultValue >= 1 ? 1 : 0;
    }
    return 0;
  }
  const UsbModeProperty* mode = findUsbModeProperty(id);
  if (mode == nullptr || !readRange(*own, mode->group, mode->property, range)) return -100;
  out->type = 1;
  out->access = 3;
  out->min = 0;
  out->max = 1;
  out->step = 1;
  std::lock_guard lock(propertyMutex);
  const CapturedMode* captured = capturedModeOf(id);
  out->defaultValue =
      captured != nullptr ? captured->manual : ((range.caps & kControlAuto) == 0 ? 1 : 0);
  return 0;
}

int WindowsCamera::getProperty(int id, double* out) {
  if (out == nullptr) return -1;
  const UsbValueProperty* property = findUsbValueProperty(id);
  const UsbModeProperty* mode = findUsbModeProperty(id);
  if (property == nullptr && mode == nullptr) return -100;
  const std::shared_ptr<CameraControls> own = currentControls();
  if (!own) return -100;
  long value = 0;
  long flags = 0;
  const int status = property != nullptr
                         ? readValue(*own, property->group, property->property, value, flags)
                         : readValue(*own, mode->group, mode->property, value, flags);
  if (status != 0) return status;
  *out = property != nullptr ? static_cast<double>(value) : ((flags & kControlAuto) == 0 ? 1 : 0);
  return 0;
}

int WindowsCamera::setProperty(int id, double value) {
  const std::shared_ptr<CameraControls> own = currentControls();
  if (const UsbValueProperty* property = findUsbValueProperty(id)) {
    if (!own) return -100;
    // Writing a value switches the property to manual.
    return writeValue(*own, property->group, property->property,
                      static_cast<long>(static_cast<int32_t>(std::trunc(value))), kControlManual);
  }
  const UsbModeProperty* mode = findUsbModeProperty(id);
  if (mode == nullptr || !own) return -100;
  long current = 0;
  long flags = 0;
  const int status = readValue(*own, mode->group, mode->property, current, flags);
  if (status != 0) return status;
  const long target = static_cast<int32_t>(value) != 0 ? kControlManual : kControlAuto;
  return writeValue(*own, mode->group, mode->property, current, target);
}

int WindowsCamera::resetProperties() {
  const std::shared_ptr<CameraControls> own = currentControls();
  if (!own) return -6;
  writeLog(TAVISK_LOG_INFO, "property", "[reset] begin");
  const std::vector<int> supported = supportedProperties();
  int result = resetValues(*own, supported);
  result = firstError(result, resetModes(*own, supported));
  writeLog(TAVISK_LOG_INFO, "property", "[reset] complete result=%d", result);
  return result;
}

int WindowsCamera::resetValues(CameraControls& own, const std::vector<int>& supported) {
  int result = 0;
  for (const UsbValueProperty& property : kUsbValueProperties) {
    if (!contains(supported, property.id)) continue;
    const int id = property.id;
    ControlRange r;
    if (!readRange(own, property.group, property.property, r)) {
      writeLog(TAVISK_LOG_WARN, "property", "[reset] prop=%d range_failed result=%d", id, -100);
      continue;
    }
    long before = 0;
    long flags = 0;
    int status = readValue(own, property.group, property.property, before, flags);
    if (status != 0) {
      writeLog(TAVISK_LOG_WARN, "property",
               "[reset] prop=%d get_before_failed result=%d range=[%ld,%ld] step=%ld default=%ld "
               "caps=0x%lx",
               id, status, r.min, r.max, r.step, r.defaultValue, r.caps);
      continue;
    }
    if ((flags & kControlAuto) != 0) {
      // Automatic now: restore the value only when the property was manual at open.
      auto mode =
          std::find_if(kUsbModeProperties.begin(), kUsbModeProperties.end(),
                       [&property](const UsbModeProperty& m) {
                         return m.group == property.group && m.property == property.property;
                       });
      std::optional<int> capturedManual;
      if (mode != kUsbModeProperties.end()) {
        std::lock_guard lock(propertyMutex);
        if (const CapturedMode* captured = capturedModeOf(mode->id))
          capturedManual = captured->manual;
      }
      if (!capturedManual.has_value() || *capturedManual == 0) {
        writeLog(TAVISK_LOG_INFO, "property",
                 "[reset] prop=%d defer_auto_value value=%ld flags=0x%lx capturedMode=%s "
                 "range=[%ld,%ld] step=%ld default=%ld caps=0x%lx",
                 id, before, flags, capturedManual.has_value() ? "auto" : "unknown", r.min, r.max,
                 r.step, r.defaultValue, r.caps);
        continue;
      }
    }
    if (r.defaultValue < r.min || r.defaultValue > r.max) {
      writeLog(TAVISK_LOG_WARN, "property",
               "[reset] prop=%d invalid_default=%ld range=[%ld,%ld] skipped", id, r.defaultValue,
               r.min, r.max);
      result = firstError(result, -101);
      continue;
    }
    status = writeValue(own, property.group, property.property, r.defaultValue, kControlManual);
    if (status != 0) {
      writeLog(TAVISK_LOG_WARN, "property",
               "[reset] prop=%d set_failed result=%d before=%ld flags=0x%lx default=%ld", id,
               status, before, flags, r.defaultValue);
      continue;
    }
    long after = 0;
    long afterFlags = 0;
    status = readValue(own, property.group, property.property, after, afterFlags);
    if (status != 0) {
      writeLog(TAVISK_LOG_WARN, "property",
               "[reset] prop=%d verify_failed result=%d before=%ld default=%ld", id, status, before,
               r.defaultValue);
      continue;
    }
    writeLog(TAVISK_LOG_INFO, "property",
             "[reset] prop=%d before=%ld beforeFlags=0x%lx default=%ld after=%ld afterFlags=0x%lx "
             "range=[%ld,%ld] step=%ld",
             id, before, flags, r.defaultValue, after, afterFlags, r.min, r.max, r.step);
  }
  return result;
}

int WindowsCamera::resetModes(CameraControls& own, const std::vector<int>& supported) {
  int result = 0;
  for (const UsbModeProperty& mode : kUsbModeProperties) {
    if (!contains(supported, mode.id)) continue;
    const int id = mode.id;
    int capturedManual;
    {
      std::lock_guard lock(propertyMutex);
      const CapturedMode* captured = capturedModeOf(id);
      capturedManual = captured != nullptr ? captured->manual : -1;
    }
    if (capturedManual < 0) {
      writeLog(TAVISK_LOG_WARN, "property", "[reset] mode prop=%d no_captured_default skipped", id);
      continue;
    }
    ControlRange r;
    if (!readRange(own, mode.group, mode.property, r)) {
      writeLog(TAVISK_LOG_WARN, "property", "[reset] mode prop=%d range_failed result=%d", id,
               -100);
      continue;
    }
    const long target = capturedManual != 0 ? kControlManual : kControlAuto;
    const char* targetText = capturedManual != 0 ? "manual" : "auto";
    if ((r.caps & target) == 0) {
      writeLog(TAVISK_LOG_WARN, "property",
               "[reset] mode prop=%d captured=%s unsupported caps=0x%lx skipped", id, targetText,
               r.caps);
      result = firstError(result, -100);
      continue;
    }
    long value = 0;
    long flags = 0;
    int status = readValue(own, mode.group, mode.property, value, flags);
    if (status != 0) {
      writeLog(TAVISK_LOG_WARN, "property", "[reset] mode prop=%d get_before_failed result=%d", id,
               status);
      continue;
    }
    status = writeValue(own, mode.group, mode.property, value, target);
    if (status != 0) {
      writeLog(TAVISK_LOG_WARN, "property",
               "[reset] mode prop=%d set_failed result=%d target=%s value=%ld beforeFlags=0x%lx "
               "caps=0x%lx",
               id, status, targetText, value, flags, r.caps);
      continue;
    }
    long after = 0;
    long afterFlags = 0;
    status = readValue(own, mode.group, mode.property, after, afterFlags);
    if (status != 0 || (afterFlags & target) == 0) {
      const int error = status != 0 ? status : -104;
      writeLog(TAVISK_LOG_WARN, "property",
               "[reset] mode prop=%d verify_failed result=%d target=%s afterValue=%ld "
               "afterFlags=0x%lx",
               id, error, targetText, after, afterFlags);
      result = firstError(result, error);
      continue;
    }
    writeLog(TAVISK_LOG_INFO, "property",
             "[reset] mode prop=%d before=%s target=%s beforeValue=%ld afterValue=%ld "
             "afterFlags=0x%lx caps=0x%lx",
             id, (flags & kControlAuto) != 0 ? "auto" : "manual", targetText, value, after,
             afterFlags, r.caps);
  }
  return result;
}

}  // namespace tavisk
