// Exported camera functions: open, close, preview, capture, rotation and flip.

#include <cmath>
#include <string>

#include "core/DeviceProfile.h"
#include "core/Log.h"
#include "devices/CameraRegistry.h"
#include "devices/DeviceManager.h"
#include "tavisk/tavisk_device.h"

using namespace tavisk;

namespace {

// A preview asked at a virtual size runs at the device's largest real size.
void updateVirtualMapping(tavisk_device_internal* device, const char* id, int width, int height) {
  // Filled with a copy inside the readDevice callback, so the search below works on its own record
  // and not on the listed one.
  tavisk_device_internal record;
  if (!DeviceManager::instance().readDevice(
          device, [&record](const tavisk_device_internal& listed) { record = listed; })) {
    // A device that is no longer listed leaves the stored mapping as it was.
    return;
  }
  CameraRegistry& registry = CameraRegistry::instance();
  for (int i = 0; i < record.resolutionCount; ++i) {
    const ResolutionPair& pair = record.resolutions[i];
    // Only an entry with exactly this width and height that is also flagged virtual counts. A size
    // listed both as real and as virtual is therefore treated as virtual, wherever the two entries
    // stand.
    if (pair.width != width || pair.height != height || record.virtualFlags[i] == 0) continue;
    const ResolutionPair real =
        largestRealResolution(record.resolutions, record.virtualFlags, record.resolutionCount);
    if (real.width > 0 && real.height > 0) {
      // The leading 1 marks the mapping active, which startPreview checks before it replaces the
      // size. A request for a virtual 4000x3000 on a device whose largest real size is 1920x1080
      // stores {1, 4000, 3000, 1920, 1080}.
      registry.setVirtualMapping(id, {1, width, height, real.width, real.height});
    }
    return;
  }
  // The size asked for is not a virtual one, so a mapping left from an earlier preview has to go;
  // otherwise startPreview would swap the new size for the old real one.
  registry.clearVirtualMapping(id);
}

// Cameras take whole 32-bit values; NaN, infinities and anything beyond would convert with
// undefined results.
bool fitsPropertyValue(double value) {
  // Conversion to an integer drops the fraction, so the open bounds lie one beyond the 32-bit
  // range: 2147483647.9 passes and becomes 2147483647, while 2147483648.0 is refused. A double
  // holds both bounds exactly.
  return std::isfinite(value) && value > -2147483649.0 && value < 2147483648.0;
}

// Runs the operation on the open camera of a device and returns its result, or -6 when none is
// open. The shared pointer keeps the camera object alive until the operation ends, even if another
// thread closes the device and drops it from the registry meanwhile. A handle without an id also
// ends in -6, since findCamera accepts null.
template <typename Operation>
int withCamera(tavisk_device_internal* device, Operation operation) {
  const char* id = DeviceManager::instance().deviceId(device);
  std::shared_ptr<PlatformCamera> camera = CameraRegistry::instance().findCamera(id);
  if (!camera) return -6;
  return operation(*camera);
}

}  // namespace

extern "C" {

// Opening a device that is already open replaces its camera: the registry closes the old one
// first. The result is 0, -1 for an invalid handle, or the registry's own code.
TAVISK_API int tavisk_open_device(tavisk_device_internal* device) {
  const char* id = DeviceManager::instance().deviceId(device);
  if (id == nullptr) {
    writeLog(TAVISK_LOG_ERROR, "device", "[tavisk_open_device] invalid handle");
    return -1;
  }
  const int result = CameraRegistry::instance().openDevice(id);
  if (result == 0) {
    writeLog(TAVISK_LOG_INFO, "device", "[tavisk_open_device] opened %s", id);
  } else {
    writeLog(TAVISK_LOG_ERROR, "device", "[tavisk_open_device] failed %s, err=%d", id, result);
  }
  return result;
}

TAVISK_API int tavisk_close_device(tavisk_device_internal* device) {
  const char* id = DeviceManager::instance().deviceId(device);
  if (id == nullptr) return -1;
  const int result = CameraRegistry::instance().closeDevice(id);
  writeLog(TAVISK_LOG_INFO, "device", "[tavisk_close_device] %s, ret=%d", id, result);
  return result;
}

TAVISK_API void tavisk_close_all_devices(void) {
  writeLog(TAVISK_LOG_INFO, "device", "[tavisk_close_all_devices]");
  CameraRegistry::instance().closeAll();
}

TAVISK_API int tavisk_start_preview(tavisk_device_internal* device, int width, int height,
                                    tavisk_frame_callback callback, void* user_data) {
  const char* id = DeviceManager::instance().deviceId(device);
  if (id == nullptr) {
    writeLog(TAVISK_LOG_ERROR, "preview", "[tavisk_start_preview] invalid handle");
    return -1;
  }
  writeLog(TAVISK_LOG_INFO, "preview", "[tavisk_start_preview] %s %dx%d", id, width, height);
  // Has to come before startPreview, which reads the mapping to choose the size the camera really
  // runs at.
  updateVirtualMapping(device, id, width, height);
  return CameraRegistry::instance().startPreview(id, width, height, callback, user_data);
}

TAVISK_API int tavisk_stop_preview(tavisk_device_internal* device) {
  const char* id = DeviceManager::instance().deviceId(device);
  if (id == nullptr) return -1;
  writeLog(TAVISK_LOG_INFO, "preview", "[tavisk_stop_preview] %s", id);
  return CameraRegistry::instance().stopPreview(id);
}

// Null stands for an invalid handle, a device that is not open and a camera that delivered no
// image alike; the caller cannot tell them apart.
TAVISK_API tavisk_image* tavisk_capture_frame(tavisk_device_internal* device) {
  const char* id = DeviceManager::instance().deviceId(device);
  return id != nullptr ? CameraRegistry::instance().captureFrame(id) : nullptr;
}

TAVISK_API int tavisk_set_rotation(tavisk_device_internal* device, int degrees) {
  return withCamera(device,
                    [degrees](PlatformCamera& camera) { return camera.setRotation(degrees); });
}

TAVISK_API int tavisk_get_rotation(tavisk_device_internal* device, int* degrees) {
  // Tested before the device is looked up, so a null pointer gives -1 even when no camera is open.
  // The other getters keep the same order.
  if (degrees == nullptr) return -1;
  return withCamera(device,
                    [degrees](PlatformCamera& camera) { return camera.getRotation(degrees); });
}

TAVISK_API int tavisk_set_flip(tavisk_device_internal* device, int mode) {
  return withCamera(device, [mode](PlatformCamera& camera) { return camera.setFlip(mode); });
}

TAVISK_API int tavisk_get_flip(tavisk_device_internal* device, int* mode) {
  if (mode == nullptr) return -1;
  return withCamera(device, [mode](PlatformCamera& camera) { return camera.getFlip(mode); });
}

TAVISK_API int tavisk_list_properties(tavisk_device_internal* device, tavisk_property_info* array,
                                      int* count) {
  if (count == nullptr) return -1;
  // On entry count holds the room in the array, on return the number of described properties, so
  // the capacity is saved before it is overwritten. If no camera is open, count keeps the caller's
  // value.
  const int capacity = *count;
  return withCamera(device, [array, count, capacity](PlatformCamera& camera) {
    int described = 0;
    for (const int id : camera.supportedProperties()) {
      tavisk_property_info info{};
      info.id = id;
      // A property the camera lists but fails to describe is left out and not counted, so the
      // entries written have no gaps.
      if (camera.getPropertyInfo(id, &info) != 0) continue;
      // Counting goes on beyond the capacity to tell the caller how much room is needed: with room
      // for 2 and 3 described properties, two entries are written, count becomes 3 and the result
      // is -2.
      if (array != nullptr && described < capacity) array[described] = info;
      ++described;
    }
    *count = described;
    // A null array is a pure size query and gives 0 whatever count held on entry.
    return array != nullptr && described > capacity ? -2 : 0;
  });
}

TAVISK_API int tavisk_get_property_info(tavisk_device_internal* device, int id,
                                        tavisk_property_info* out) {
  if (out == nullptr) return -1;
  return withCamera(device, [id, out](PlatformCamera& camera) {
    *out = tavisk_property_info{};
    // Set ahead of the camera call, so the id is already in place for the camera to read in the
    // otherwise zeroed record.
    out->id = id;
    return camera.getPropertyInfo(id, out);
  });
}

TAVISK_API int tavisk_get_property(tavisk_device_internal* device, int id, double* value) {
  if (value == nullptr) return -1;
  return withCamera(device,
                    [id, value](PlatformCamera& camera) { return camera.getProperty(id, value); });
}

TAVISK_API int tavisk_set_property(tavisk_device_internal* device, int id, double value) {
  return withCamera(device, [id, value](PlatformCamera& camera) {
    // A value out of range gives -104 and never reaches the camera; with no camera open the result
    // is -6, whatever the value.
    return fitsPropertyValue(value) ? camera.setProperty(id, value) : -104;
  });
}

TAVISK_API int tavisk_reset_properties(tavisk_device_internal* device) {
  return withCamera(device, [](PlatformCamera& camera) { return camera.resetProperties(); });
}

}  // extern "C"
