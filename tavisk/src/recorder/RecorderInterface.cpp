// The recorder functions of the SDK: handles in, status codes out, no exception across.

#include "core/Image.h"
#include "core/Log.h"
#include "devices/DeviceManager.h"
#include "devices/DeviceRecord.h"
#include "devices/wifi/WifiDeviceManager.h"
#include "recorder/RecorderRegistry.h"
#include "tavisk/tavisk_recorder.h"

using tavisk::kRecordTag;
using tavisk::RecorderRegistry;
using namespace tavisk::recorder_status;

extern "C" {

// The registry's create catches only std::bad_alloc; whatever else session setup throws is caught
// here. Both ways the caller sees 0, which is never issued as a handle because numbering starts at
// 1.
TAVISK_API tavisk_recorder_handle tavisk_recorder_create(const tavisk_recorder_config* config) {
  try {
    return RecorderRegistry::instance().create(config);
  } catch (...) {
    return 0;
  }
}

// A handle that is 0, unknown or already destroyed is a no-op, since the registry returns when it
// finds no entry. With no return value, an exception from the shutdown is dropped.
TAVISK_API void tavisk_recorder_destroy(tavisk_recorder_handle handle) {
  try {
    RecorderRegistry::instance().destroy(handle);
  } catch (...) {
  }
}

TAVISK_API int32_t tavisk_recorder_start(tavisk_recorder_handle handle) {
  try {
    auto session = RecorderRegistry::instance().find(handle);
    if (!session) return kUnknownHandle;
    const int32_t result = session->start();
    // The session's own code goes back unchanged, and the log line carries it too. Only an
    // exception is turned into a fixed code, kResources (-212).
    if (result == 0) {
      tavisk::writeLog(TAVISK_LOG_INFO, kRecordTag, "[recorder_start] started");
    } else {
      tavisk::writeLog(TAVISK_LOG_ERROR, kRecordTag, "[recorder_start] failed err=%d", result);
    }
    return result;
  } catch (...) {
    return kResources;
  }
}

TAVISK_API int32_t tavisk_recorder_stop(tavisk_recorder_handle handle) {
  try {
    auto session = RecorderRegistry::instance().find(handle);
    if (!session) return kUnknownHandle;
    tavisk::writeLog(TAVISK_LOG_INFO, kRecordTag, "[recorder_stop]");
    return session->stop();
  } catch (...) {
    return kResources;
  }
}

TAVISK_API int32_t tavisk_recorder_pause(tavisk_recorder_handle handle) {
  auto session = RecorderRegistry::instance().find(handle);
  return session ? session->pause() : kUnknownHandle;
}

TAVISK_API int32_t tavisk_recorder_resume(tavisk_recorder_handle handle) {
  auto session = RecorderRegistry::instance().find(handle);
  return session ? session->resume() : kUnknownHandle;
}

// The handle is checked before the image, so a null image on an unknown handle gives -200, not -1.
TAVISK_API int32_t tavisk_recorder_push_video_frame(tavisk_recorder_handle handle,
                                                    const tavisk_image* image,
                                                    int64_t timestamp_ms) {
  try {
    auto session = RecorderRegistry::instance().find(handle);
    if (!session) return kUnknownHandle;
    tavisk_image work;
    // The order of the tests matters: work has no values until normalizeImage succeeds, so
    // channels may only be read last. One-channel images are refused because the encoder takes
    // packed BGR or BGRA.
    if (image == nullptr || !tavisk::normalizeImage(image, work) || work.channels == 1) {
      return kBadArgument;
    }
    return session->pushVideoFrame(work, timestamp_ms);
  } catch (...) {
    return kBadArgument;
  }
}

TAVISK_API int32_t tavisk_recorder_push_audio_data(tavisk_recorder_handle handle,
                                                   const uint8_t* data, int32_t size,
                                                   int64_t timestamp_ms) {
  try {
    auto session = RecorderRegistry::instance().find(handle);
    if (!session) return kUnknownHandle;
    return session->pushAudio(data, size, timestamp_ms);
  } catch (...) {
    return kEncode;
  }
}

// There is no status to return, so a callback set on an unknown handle is silently ignored.
TAVISK_API void tavisk_recorder_set_callback(tavisk_recorder_handle handle,
                                             tavisk_recorder_callback callback, void* user_data) {
  auto session = RecorderRegistry::instance().find(handle);
  if (session) session->setCallback(callback, user_data);
}

TAVISK_API int32_t tavisk_recorder_get_state(tavisk_recorder_handle handle) {
  auto session = RecorderRegistry::instance().find(handle);
  // The return value is a state, not a status code, so an unknown handle gives 0 here instead of
  // kUnknownHandle.
  return session ? session->state() : 0;
}

TAVISK_API int64_t tavisk_recorder_get_duration(tavisk_recorder_handle handle) {
  auto session = RecorderRegistry::instance().find(handle);
  return session ? session->getDuration() : 0;
}

TAVISK_API int32_t tavisk_recorder_get_stats(tavisk_recorder_handle handle,
                                             tavisk_recorder_stats* stats) {
  auto session = RecorderRegistry::instance().find(handle);
  if (!session) return kUnknownHandle;
  // Reached only with a live session: -1 always means the null pointer, while a dead handle has
  // already given -200.
  if (stats == nullptr) return kBadArgument;
  session->getStats(*stats);
  return 0;
}

TAVISK_API int32_t tavisk_recorder_get_video_size(tavisk_recorder_handle handle, int32_t* width,
                                                  int32_t* height) {
  auto session = RecorderRegistry::instance().find(handle);
  int32_t w = 0;
  int32_t h = 0;
  // A false from getVideoSize shares the unknown handle's code. In both cases the caller's width
  // and height stay untouched.
  if (!session || !session->getVideoSize(w, h)) return kUnknownHandle;
  // Either pointer may be null when the caller wants just one dimension.
  if (width != nullptr) *width = w;
  if (height != nullptr) *height = h;
  return 0;
}

TAVISK_API int32_t tavisk_test_recorder_emit_event(tavisk_recorder_handle handle, int32_t event) {
  try {
    auto session = RecorderRegistry::instance().find(handle);
    if (!session) return kUnknownHandle;
    session->emitEvent(event);
    return 0;
  } catch (...) {
    return kResources;
  }
}

// Finds the device's record, builds a config, then creates and starts a recorder in one call. A
// nonzero handle therefore means start returned 0; every failure is a plain 0, with no reason
// given.
TAVISK_API tavisk_recorder_handle tavisk_start_recording_ex(
    tavisk_device_internal* device, const char* output_path,
    const tavisk_recorder_video_config* video, tavisk_audio_device* audio_device) {
  try {
    if (device == nullptr || output_path == nullptr) return 0;
    auto& wifi = tavisk::WifiDeviceManager::instance();
    // The pointer is looked up in the manager that owns it, Wi-Fi first, and a device neither
    // knows is refused. The resolutions below are read from the manager's record, not through the
    // caller's pointer.
    const tavisk_device_internal* record =
        wifi.ownsDevice(device) ? wifi.findDevice(device)
                                : tavisk::DeviceManager::instance().findDevice(device);
    if (record == nullptr) return 0;
    tavisk_recorder_config config{};
    config.output_path = output_path;
    config.container = 0;
    if (video != nullptr) {
      // The caller's settings are taken whole; zero fields are not filled in from the defaults
      // below.
      config.video = *video;
    } else {
      const bool listed = record->resolutionCount > 0;
      // The values follow the field order of tavisk_recorder_video_config, so reordering that
      // struct would shift them. The size is the first listed one: a list starting with 1280x720
      // records at 1280x720, an empty list at 1920x1080.
      config.video = {0,
                      listed ? record->resolutions[0].width : 1920,
                      listed ? record->resolutions[0].height : 1080,
                      30,
                      8000,
                      12000,
                      1,
                      2,
                      2,
                      80,
                      1};
    }
    // Without an audio device the zeroed config leaves audio_enabled at 0.
    if (audio_device != nullptr) {
      config.audio_enabled = 1;
      config.audio = {0, 48000, 2, 192, 16};
      config.audio_device = audio_device;
    }
    const tavisk_recorder_handle handle = tavisk_recorder_create(&config);
    if (handle == 0) return 0;
    if (tavisk_recorder_start(handle) != 0) {
      // The session is already registered, so it must be destroyed here; the caller gets 0 and
      // would have no handle to free it with.
      tavisk_recorder_destroy(handle);
      return 0;
    }
    return handle;
  } catch (...) {
    return 0;
  }
}

TAVISK_API tavisk_recorder_handle tavisk_start_recording(tavisk_device_internal* device,
                                                         const char* output_path,
                                                         tavisk_audio_device* audio_device) {
  // The null video config selects the defaults taken from the device's resolution list.
  return tavisk_start_recording_ex(device, output_path, nullptr, audio_device);
}

}  // extern "C"
