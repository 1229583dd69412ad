// Exported audio device functions.

#include <cstring>

#include "devices/audio/AudioDeviceRegistry.h"
#include "devices/usb/DeviceIdParsing.h"
#include "tavisk/tavisk_audio.h"

using namespace tavisk;

namespace {

tavisk_audio_device* exported(AudioDeviceHandle* handle) {
  return reinterpret_cast<tavisk_audio_device*>(handle);
}

}  // namespace

extern "C" {

TAVISK_API int tavisk_get_audio_device_count(void) {
  return AudioDeviceRegistry::instance().deviceCount();
}

TAVISK_API tavisk_audio_device* tavisk_get_audio_device(int index) {
  return exported(AudioDeviceRegistry::instance().deviceAt(index));
}

TAVISK_API tavisk_audio_device* tavisk_get_default_audio_device(void) {
  return exported(AudioDeviceRegistry::instance().defaultDevice());
}

TAVISK_API const char* tavisk_audio_device_get_name(tavisk_audio_device* device) {
  return AudioDeviceRegistry::instance().nameOf(device);
}

TAVISK_API int tavisk_audio_device_get_info(tavisk_audio_device* device,
                                            tavisk_audio_device_info* out) {
  if (out == nullptr) return -1;
  AudioDeviceInfo info;
  if (!AudioDeviceRegistry::instance().findDeviceInfo(device, &info)) return -1;
  std::memset(out, 0, sizeof *out);
  copyUtf8Truncated(out->name, sizeof out->name, info.name.data(), info.name.size());
  out->channels = info.channels;
  out->sampleRate = info.sampleRate;
  out->bitsPerSample = info.bitsPerSample;
  return 0;
}

}  // extern "C"
