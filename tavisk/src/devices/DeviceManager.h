#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "devices/DeviceProvider.h"

namespace tavisk {

class WinDeviceNotifier;

// The one place that knows which devices exist: an ordered list of providers (USB first), the
// flat device list built from them, change detection by polling and hot-plug wake-ups, the one
// listener, and the device diagnostics.
//
// Lock order: refreshLock -> listMutex -> diagnosticsMutex. listenerMutex is taken alone. The
// listener runs with only refreshLock held.
class DeviceManager {
 public:
  using Listener = std::function<void(int event, tavisk_device_internal* device)>;
  using CheckFunction = std::function<bool()>;

  static DeviceManager& instance();
  ~DeviceManager();
  DeviceManager(const DeviceManager&) = delete;
  DeviceManager& operator=(const DeviceManager&) = delete;

  bool ensureUsbProvider();
  void addProvider(DeviceProvider* provider);
  bool shutdown();
  // Waits for a running refresh, then stops polling and hot-plug wake-ups, so that no refresh
  // reads the records of a provider that is shutting down.
  void stopWatching();

  tavisk_device_internal* findDevice(const tavisk_device_internal* device);
  const char* deviceId(const tavisk_device_internal* device);
  int transportOf(const tavisk_device_internal* device);
  int capabilitiesOf(const tavisk_device_internal* device);
  int deviceCount();
  tavisk_device_internal* deviceAt(int index);
  // Runs `read` on the record under listMutex when some provider lists it; false otherwise.
  bool readDevice(const tavisk_device_internal* device,
                  const std::function<void(const tavisk_device_internal&)>& read);

  void refreshNow();
  void notifyChanges();
  void onHotplug();

  // The common body of the listener exports; false when `check` says a newer registration has
  // overtaken this one.
  bool setListener(Listener listener, Listener replay, const CheckFunction& check, bool poll);

  // -1, -11, -12 or the provider's code; else the number of records (copying up to `count`).
  int diagnose(tavisk_probe_device_info* out, int count);

  // The polling period once a listener is registered: 5000 ms unless a test shortens it.
  void setPollPeriod(int milliseconds);

 private:
  DeviceManager();

  DeviceProvider* providerOf(const tavisk_device_internal* device);  // caller holds listMutex
  void startPolling();                                               // caller holds refreshLock
  void stopPolling();                                                // caller holds refreshLock
  void refreshAndNotify();
  void detectChanges();
  void rebuildDeviceList();   // caller holds listMutex
  void collectDiagnostics();  // caller holds listMutex
  void pollLoop();
  void stopPollThread();
  void dropProviders();  // caller holds listMutex

  std::vector<DeviceProvider*> providers;
  std::unique_ptr<DeviceProvider> usbProvider;  // owns the USB entry of providers
  std::vector<tavisk_device_internal*> deviceList;
  std::mutex listMutex;         // guards providers and deviceList
  std::mutex diagnosticsMutex;  // guards the three diagnostics fields
  std::vector<tavisk_probe_device_info> diagnosticsRecords;
  int diagnosticsState = kDiagnosticsNotRun;
  int diagnosticsCode = -11;
  std::thread pollThread;
  std::atomic<bool> pollRunning{false};
  std::atomic<int> pollIntervalMs{1500};
  std::atomic<int> pollPeriodMs{5000};
  Listener listenerFunction;
  std::mutex listenerMutex;  // guards listenerFunction
  // Serialises every refresh, change detection, listener change and start or stop of polling;
  // recursive so that a listener may re-register from inside its callback.
  std::recursive_mutex refreshLock;
  std::unique_ptr<WinDeviceNotifier> notifier;
};

}  // namespace tavisk
