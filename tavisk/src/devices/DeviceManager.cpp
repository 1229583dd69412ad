#include "devices/DeviceManager.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "devices/UsbDeviceProvider.h"
#include "devices/usb/WinDeviceNotifier.h"

namespace tavisk {
namespace {

constexpr int kPollSliceMs = 100;

// Ids compare as plain bytes of the zero-terminated texts.
struct IdLess {
  bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

}  // namespace

DeviceManager& DeviceManager::instance() {
  static DeviceManager manager;
  return manager;
}

DeviceManager::DeviceManager() = default;

DeviceManager::~DeviceManager() {
  stopPollThread();
  {
    std::lock_guard list(listMutex);
    dropProviders();
  }
  notifier.reset();
}

bool DeviceManager::ensureUsbProvider() {
  std::lock_guard list(listMutex);
  const bool listed = std::any_of(providers.begin(), providers.end(),
                                  [](DeviceProvider* p) { return p->transport() == 1; });
  if (!listed) {
    auto provider = std::make_unique<UsbDeviceProvider>();
    if (provider->initialize()) {
      providers.insert(providers.begin(), provider.get());
      usbProvider = std::move(provider);
    }
  }
  rebuildDeviceList();
  collectDiagnostics();
  return true;
}

void DeviceManager::addProvider(DeviceProvider* provider) {
  if (provider == nullptr) return;
  std::lock_guard list(listMutex);
  if (std::find(providers.begin(), providers.end(), provider) != providers.end()) return;
  providers.push_back(provider);
  rebuildDeviceList();
  collectDiagnostics();
}

bool DeviceManager::shutdown() {
  stopPollThread();
  std::lock_guard list(listMutex);
  dropProviders();
  collectDiagnostics();
  return true;
}

void DeviceManager::stopWatching() {
  std::lock_guard refresh(refreshLock);
  stopPolling();
}

void DeviceManager::stopPollThread() {
  pollRunning = false;
  if (notifier) notifier->stop();
  if (pollThread.joinable() && pollThread.get_id() != std::this_thread::get_id()) {
    pollThread.join();
  }
}

void DeviceManager::dropProviders() {
  // The Wi-Fi manager is a process-wide object of its own: it is only unlisted.
  providers.clear();
  deviceList.clear();
  usbProvider.reset();
}

DeviceProvider* DeviceManager::providerOf(const tavisk_device_internal* device) {
  for (DeviceProvider* provider : providers) {
    if (provider->ownsDevice(device)) return provider;
  }
  return nullptr;
}

tavisk_device_internal* DeviceManager::findDevice(const tavisk_device_internal* device) {
  std::lock_guard list(listMutex);
  DeviceProvider* provider = providerOf(device);
  return provider != nullptr ? provider->findDevice(device) : nullptr;
}

const char* DeviceManager::deviceId(const tavisk_device_internal* device) {
  std::lock_guard list(listMutex);
  DeviceProvider* provider = providerOf(device);
  return provider != nullptr ? provider->deviceId(device) : nullptr;
}

int DeviceManager::transportOf(const tavisk_device_internal* device) {
  std::lock_guard list(listMutex);
  DeviceProvider* provider = providerOf(device);
  return provider != nullptr ? provider->transport() : 0;
}

int DeviceManager::capabilitiesOf(const tavisk_device_internal* device) {
  std::lock_guard list(listMutex);
  DeviceProvider* provider = providerOf(device);
  return provider != nullptr ? provider->capabilities() : 0;
}

int DeviceManager::deviceCount() {
  std::lock_guard list(listMutex);
  return static_cast<int>(deviceList.size());
}

tavisk_device_internal* DeviceManager::deviceAt(int index) {
  std::lock_guard list(listMutex);
  if (index < 0 || index >= static_cast<int>(deviceList.size())) return nullptr;
  return deviceList[static_cast<size_t>(index)];
}

bool DeviceManager::readDevice(const tavisk_device_internal* device,
                               const std::function<void(const tavisk_device_internal&)>& read) {
  std::lock_guard list(listMutex);
  DeviceProvider* provider = providerOf(device);
  const tavisk_device_internal* record =
      provider != nullptr ? provider->findDevice(device) : nullptr;
  if (record == nullptr) return false;
  read(*record);
  return true;
}

void DeviceManager::refreshNow() {
  std::lock_guard refresh(refreshLock);
  refreshAndNotify();
}

void DeviceManager::notifyChanges() {
  std::lock_guard refresh(refreshLock);
  detectChanges();
}

void DeviceManager::onHotplug() {
  // Never waits: stopping the notifier joins this thread while holding refreshLock.
  std::unique_lock refresh(refreshLock, std::try_to_lock);
  if (refresh.owns_lock()) refreshAndNotify();
}

void DeviceManager::rebuildDeviceList() {
  deviceList.clear();
  for (DeviceProvider* provider : providers) {
    const auto devices = provider->devices();
    deviceList.insert(deviceList.end(), devices.begin(), devices.end());
  }
}

void DeviceManager::collectDiagnostics() {
  std::vector<tavisk_probe_device_info> records;
  int state = kDiagnosticsNotRun;
  int code = -11;
  bool appended = false;
  bool stopped = false;
  for (DeviceProvider* provider : providers) {
    int providerCode = 0;
    std::vector<tavisk_probe_device_info> own;
    const int providerState = provider->diagnostics(own, &providerCode);
    if (providerState == kDiagnosticsNone) continue;
    if (providerState == kDiagnosticsNotRun) {
      records.clear();
      state = kDiagnosticsNotRun;
      code = -11;
      stopped = true;
      break;
    }
    if (providerState == kDiagnosticsFailed) {
      records.clear();
      state = kDiagnosticsFailed;
      code = providerCode < 0 ? providerCode : -12;
      stopped = true;
      break;
    }
    records.insert(records.end(), own.begin(), own.end());
    appended = true;
  }
  if (!stopped && appended) {
    state = kDiagnosticsDone;
    code = 0;
  }
  std::lock_guard diagnosticsLock(diagnosticsMutex);
  diagnosticsRecords.swap(records);
  diagnosticsState = state;
  diagnosticsCode = code;
}

int DeviceManager::diagnose(tavisk_probe_device_info* out, int count) {
  if (count < 0 || (count > 0 && out == nullptr)) return -1;
  std::lock_guard diagnosticsLock(diagnosticsMutex);
  if (diagnosticsState == kDiagnosticsFailed) return diagnosticsCode < 0 ? diagnosticsCode : -12;
  if (diagnosticsState != kDiagnosticsDone) return -11;
  const size_t n = diagnosticsRecords.size();
  std::copy_n(diagnosticsRecords.begin(), std::min(n, static_cast<size_t>(count)), out);
  return static_cast<int>(n);
}

void DeviceManager::refreshAndNotify() {
  {
    std::lock_guard list(listMutex);
    for (DeviceProvider* provider : providers) provider->refresh();
    collectDiagnostics();
  }
  detectChanges();
}

void DeviceManager::detectChanges() {
  std::vector<tavisk_device_internal*> removed;
  std::vector<tavisk_device_internal*> added;
  {
    std::lock_guard list(listMutex);
    std::map<const char*, tavisk_device_internal*, IdLess> before;
    for (tavisk_device_internal* device : deviceList) {
      if (device != nullptr) before.emplace(device->id, device);
    }
    rebuildDeviceList();
    std::set<const char*, IdLess> after;
    for (tavisk_device_internal* device : deviceList) {
      if (device != nullptr) after.insert(device->id);
    }
    for (const auto& [id, device] : before) {
      if (after.count(id) == 0) removed.push_back(device);
    }
    for (const char* id : after) {
      if (before.count(id) != 0) continue;
      auto first = std::find_if(deviceList.begin(), deviceList.end(), [id](auto* device) {
        return device != nullptr && std::strcmp(device->id, id) == 0;
      });
      added.push_back(*first);
    }
  }
  if (!removed.empty() || !added.empty()) {
    Listener listener;
    {
      std::lock_guard lock(listenerMutex);
      listener = listenerFunction;
    }
    if (listener) {
      for (tavisk_device_internal* device : removed) listener(TAVISK_DEVICE_REMOVED, device);
      for (tavisk_device_internal* device : added) listener(TAVISK_DEVICE_ADDED, device);
    }
  }
  // Removed records stay readable until the listener has returned.
  std::lock_guard list(listMutex);
  for (DeviceProvider* provider : providers) provider->purgeStale();
}

void DeviceManager::pollLoop() {
  while (pollRunning) {
    const auto interval = std::chrono::milliseconds(pollIntervalMs.load());
    const auto start = std::chrono::steady_clock::now();
    while (pollRunning && std::chrono::steady_clock::now() - start < interval) {
      const auto left = interval - (std::chrono::steady_clock::now() - start);
      std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
          left, std::chrono::milliseconds(kPollSliceMs)));
    }
    if (!pollRunning) return;
    std::unique_lock refresh(refreshLock, std::try_to_lock);
    if (refresh.owns_lock()) refreshAndNotify();
  }
}

void DeviceManager::startPolling() {
  if (pollRunning) return;
  const bool onPollThread = pollThread.get_id() == std::this_thread::get_id();
  if (pollThread.joinable() && !onPollThread) pollThread.join();
  if (!notifier) notifier = std::make_unique<WinDeviceNotifier>();
  notifier->start([this] { onHotplug(); });
  pollIntervalMs = pollPeriodMs.load();
  pollRunning = true;
  // A listener re-registered from inside a callback: the polling thread just goes on.
  if (onPollThread) return;
  pollThread = std::thread([this] { pollLoop(); });
}

void DeviceManager::stopPolling() { stopPollThread(); }

bool DeviceManager::setListener(Listener listener, Listener replay, const CheckFunction& check,
                                bool poll) {
  std::lock_guard refresh(refreshLock);
  if (check && !check()) return false;
  {
    std::lock_guard lock(listenerMutex);
    listenerFunction = std::move(listener);
  }
  if (replay) {
    std::vector<tavisk_device_internal*> present;
    {
      std::lock_guard list(listMutex);
      present = deviceList;
    }
    for (tavisk_device_internal* device : present) {
      if (device != nullptr) replay(TAVISK_DEVICE_ADDED, device);
    }
  }
  if (check && !check()) return false;
  if (poll) {
    startPolling();
  } else {
    stopPolling();
  }
  return true;
}

void DeviceManager::setPollPeriod(int milliseconds) { pollPeriodMs = milliseconds; }

}  // namespace tavisk
