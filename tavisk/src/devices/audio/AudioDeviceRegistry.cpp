#include "devices/audio/AudioDeviceRegistry.h"

#include <algorithm>

namespace tavisk {

AudioDeviceRegistry& AudioDeviceRegistry::instance() {
  static AudioDeviceRegistry registry;
  return registry;
}

AudioDeviceRegistry::AudioDeviceRegistry() : enumerator(std::make_unique<WinAudioEnumerator>()) {
  std::lock_guard lock(mutex);
  refresh();
}

void AudioDeviceRegistry::rename(AudioDeviceHandle& handle, const std::string& name) {
  if (handle.currentName != nullptr && *handle.currentName == name) return;
  auto known = std::find_if(handle.names.begin(), handle.names.end(),
                            [&name](const auto& text) { return *text == name; });
  if (known == handle.names.end()) {
    handle.names.push_back(std::make_unique<std::string>(name));
    known = std::prev(handle.names.end());
  }
  handle.currentName = known->get();
}

void AudioDeviceRegistry::refresh() {
  enumerator->refresh();
  devices = enumerator->devices();
  indexById.clear();
  for (size_t i = 0; i < devices.size(); ++i) {
    if (devices[i].id.empty() || !indexById.emplace(devices[i].id, i).second) continue;
    auto handle = handlesById.find(devices[i].id);
    if (handle != handlesById.end()) rename(*handle->second, devices[i].name);
  }
}

AudioDeviceHandle* AudioDeviceRegistry::handleFor(const AudioDeviceInfo& device) {
  if (device.id.empty()) return nullptr;
  auto& slot = handlesById[device.id];
  if (!slot) {
    slot = std::make_unique<AudioDeviceHandle>();
    slot->id = device.id;
    rename(*slot, device.name);
  }
  return slot.get();
}

const AudioDeviceInfo* AudioDeviceRegistry::listed(const void* handle) {
  if (handle == nullptr) return nullptr;
  for (const auto& [id, owned] : handlesById) {
    if (owned.get() != handle) continue;
    auto index = indexById.find(id);
    return index != indexById.end() && index->second < devices.size() ? &devices[index->second]
                                                                      : nullptr;
  }
  return nullptr;
}

int AudioDeviceRegistry::deviceCount() {
  std::lock_guard lock(mutex);
  refresh();
  return static_cast<int>(devices.size());
}

AudioDeviceHandle* AudioDeviceRegistry::deviceAt(int index) {
  std::lock_guard lock(mutex);
  if (index < 0 || index >= static_cast<int>(devices.size())) return nullptr;
  return handleFor(devices[static_cast<size_t>(index)]);
}

AudioDeviceHandle* AudioDeviceRegistry::defaultDevice() {
  std::lock_guard lock(mutex);
  refresh();
  const int index = enumerator->defaultIndex();
  if (index < 0 || index >= static_cast<int>(devices.size())) return nullptr;
  return handleFor(devices[static_cast<size_t>(index)]);
}

const char* AudioDeviceRegistry::nameOf(const void* handle) {
  std::lock_guard lock(mutex);
  if (listed(handle) == nullptr) return nullptr;
  const auto* own = static_cast<const AudioDeviceHandle*>(handle);
  return own->currentName != nullptr ? own->currentName->c_str() : nullptr;
}

bool AudioDeviceRegistry::findDeviceInfo(const void* handle, AudioDeviceInfo* out) {
  if (out == nullptr) return false;
  std::lock_guard lock(mutex);
  const AudioDeviceInfo* device = listed(handle);
  if (device == nullptr) return false;
  *out = *device;
  return true;
}

}  // namespace tavisk
