// The SANE entry points of the "ostrawel" backend; SANE's dll loader finds them by the
// backend's name prefix.
#include <sane/sane.h>

#include <new>

#include "sane/SaneScanner.h"

#define OSTRAWEL_SANE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr const char* kDeviceName = "ostrawel";
const SANE_Device kDevice{kDeviceName, "Folivox", "WIA Scanner", "virtual device"};
const SANE_Device* const kDevices[] = {&kDevice, nullptr};

SaneScanner* scanner(SANE_Handle handle) { return static_cast<SaneScanner*>(handle); }

}  // namespace

OSTRAWEL_SANE_EXPORT SANE_Status sane_ostrawel_init(SANE_Int* version, SANE_Auth_Callback) {
  if (version != nullptr) *version = SANE_VERSION_CODE(SANE_CURRENT_MAJOR, 0, 1);
  return SANE_STATUS_GOOD;
}

OSTRAWEL_SANE_EXPORT void sane_ostrawel_exit() {}

OSTRAWEL_SANE_EXPORT SANE_Status sane_ostrawel_get_devices(const SANE_Device*** list, SANE_Bool) {
  if (list == nullptr) return SANE_STATUS_INVAL;
  *list = const_cast<const SANE_Device**>(kDevices);
  return SANE_STATUS_GOOD;
}

OSTRAWEL_SANE_EXPORT SANE_Status sane_ostrawel_open(SANE_String_Const name, SANE_Handle* handle) {
  if (handle == nullptr) return SANE_STATUS_INVAL;
  if (name != nullptr && name[0] != '\0' && std::string(name) != kDeviceName) {
    return SANE_STATUS_INVAL;
  }
  auto* opened = new (std::nothrow) SaneScanner;
  if (opened == nullptr) return SANE_STATUS_NO_MEM;
  if (!opened->isInitialised()) {
    delete opened;
    return SANE_STATUS_IO_ERROR;
  }
  *handle = opened;
  return SANE_STATUS_GOOD;
}

OSTRAWEL_SANE_EXPORT void sane_ostrawel_close(SANE_Handle handle) { delete scanner(handle); }

OSTRAWEL_SANE_EXPORT const SANE_Option_Descriptor* sane_ostrawel_get_option_descriptor(
    SANE_Handle handle, SANE_Int option) {
  return handle != nullptr ? scanner(handle)->descriptor(option) : nullptr;
}

OSTRAWEL_SANE_EXPORT SANE_Status sane_ostrawel_control_option(SANE_Handle handle, SANE_Int option,
                                                              SANE_Action action, void* value,
                                                              SANE_Int* info) {
  if (handle == nullptr) return SANE_STATUS_INVAL;
  return scanner(handle)->control(option, action, value, info);
}

OSTRAWEL_SANE_EXPORT SANE_Status sane_ostrawel_get_parameters(SANE_Handle handle,
                                                              SANE_Parameters* parameters) {
  if (handle == nullptr || parameters == nullptr) return SANE_STATUS_INVAL;
  return scanner(handle)->parameters(*parameters);
}

OSTRAWEL_SANE_EXPORT SANE_Status sane_ostrawel_start(SANE_Handle handle) {
  return handle != nullptr ? scanner(handle)->start() : SANE_STATUS_INVAL;
}

OSTRAWEL_SANE_EXPORT SANE_Status sane_ostrawel_read(SANE_Handle handle, SANE_Byte* data,
                                                    SANE_Int maxLength, SANE_Int* length) {
  if (handle == nullptr) return SANE_STATUS_INVAL;
  return scanner(handle)->read(data, maxLength, length);
}

OSTRAWEL_SANE_EXPORT void sane_ostrawel_cancel(SANE_Handle handle) {
  if (handle != nullptr) scanner(handle)->cancel();
}

OSTRAWEL_SANE_EXPORT SANE_Status sane_ostrawel_set_io_mode(SANE_Handle, SANE_Bool nonBlocking) {
  return nonBlocking ? SANE_STATUS_UNSUPPORTED : SANE_STATUS_GOOD;
}

OSTRAWEL_SANE_EXPORT SANE_Status sane_ostrawel_get_select_fd(SANE_Handle, SANE_Int*) {
  return SANE_STATUS_UNSUPPORTED;
}
