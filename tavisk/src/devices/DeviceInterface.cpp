// Exported device-list, listener and diagnostics functions.

#include <cstdint>
#include <mutex>

#include "devices/DeviceManager.h"
#include "tavisk/tavisk_device.h"

using namespace tavisk;

namespace {

// The application's listener, apart from the manager: a newer registration bumps the
// generation, and events on their way to an older one are dropped.
std::mutex listenerStateMutex;
uint64_t listenerGeneration = 0;
tavisk_device_listener registeredListener = nullptr;
void* registeredUserData = nullptr;

DeviceManager::Listener forwardingListener(uint64_t generation) {
  return [generation](int event, tavisk_device_internal* device) {
    tavisk_device_listener listener;
    void* userData;
    {
      std::lock_guard lock(listenerStateMutex);
      if (listenerGeneration != generation) return;
      listener = registeredListener;
      userData = registeredUserData;
    }
    if (listener != nullptr) listener(event, device, userData);
  };
}

}  // namespace

extern "C" {

TAVISK_API int tavisk_get_device_count(void) { return DeviceManager::instance().deviceCount(); }

TAVISK_API tavisk_device_internal* tavisk_get_device(int index) {
  return DeviceManager::instance().deviceAt(index);
}

TAVISK_API const char* tavisk_device_get_id(tavisk_device_internal* device) {
  return DeviceManager::instance().deviceId(device);
}

TAVISK_API const char* tavisk_device_get_name(tavisk_device_internal* device) {
  const char* name = nullptr;
  DeviceManager::instance().readDevice(
      device, [&name](const tavisk_device_internal& record) { name = record.name; });
  return name;
}

TAVISK_API int tavisk_device_get_resolution_count(tavisk_device_internal* device) {
  int count = -1;
  DeviceManager::instance().readDevice(
      device, [&count](const tavisk_device_internal& record) { count = record.resolutionCount; });
  return count;
}

TAVISK_API int tavisk_device_get_resolution(tavisk_device_internal* device, int index, int* width,
                                            int* height) {
  if (width == nullptr || height == nullptr) return -1;
  int status = -1;
  DeviceManager::instance().readDevice(device, [&](const tavisk_device_internal& record) {
    if (index < 0 || index >= record.resolutionCount) return;
    *width = record.resolutions[index].width;
    *height = record.resolutions[index].height;
    status = 0;
  });
  return status;
}

TAVISK_API int tavisk_device_get_transport(tavisk_device_internal* device) {
  return DeviceManager::instance().transportOf(device);
}

TAVISK_API int tavisk_device_has_capability(tavisk_device_internal* device, int mask) {
  return (DeviceManager::instance().capabilitiesOf(device) & mask) != 0 ? 1 : 0;
}

TAVISK_API void tavisk_register_device_listener(tavisk_device_listener listener, void* user_data) {
  uint64_t generation;
  {
    std::lock_guard lock(listenerStateMutex);
    generation = ++listenerGeneration;
    registeredListener = listener;
    registeredUserData = user_data;
  }
  auto stillCurrent = [listener, user_data, generation] {
    std::lock_guard lock(listenerStateMutex);
    return registeredListener == listener && registeredUserData == user_data &&
           listenerGeneration == generation;
  };
  DeviceManager::Listener forward;
  if (listener != nullptr) forward = forwardingListener(generation);
  DeviceManager::instance().setListener(forward, forward, stillCurrent, listener != nullptr);
}

TAVISK_API void tavisk_unregister_device_listener(void) {
  uint64_t generation;
  {
    std::lock_guard lock(listenerStateMutex);
    generation = ++listenerGeneration;
    registeredListener = nullptr;
    registeredUserData = nullptr;
  }
  auto stillCurrent = [generation] {
    std::lock_guard lock(listenerStateMutex);
    return registeredListener == nullptr && registeredUserData == nullptr &&
           listenerGeneration == generation;
  };
  DeviceManager::instance().setListener({}, {}, stillCurrent, false);
}

TAVISK_API int tavisk_diagnose_devices(tavisk_probe_device_info* out, int count) {
  return DeviceManager::instance().diagnose(out, count);
}

}  // extern "C"
