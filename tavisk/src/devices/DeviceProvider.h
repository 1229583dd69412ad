#pragma once

#include <functional>
#include <vector>

#include "devices/DeviceRecord.h"

namespace tavisk {

// A source of devices (USB cameras, Wi-Fi cameras). The provider owns its records; a record
// that vanished moves to a stale list and stays readable until purgeStale.
class DeviceProvider {
 public:
  using ChangeFunction = std::function<void()>;

  virtual ~DeviceProvider() = default;
  virtual int transport() = 0;
  virtual int capabilities() = 0;
  // Kept for providers that push changes; nothing installs one.
  virtual void setChangeCallback(ChangeFunction change) = 0;
  // A copy: the Wi-Fi provider rewrites its list on its own threads.
  virtual std::vector<tavisk_device_internal*> devices() = 0;
  virtual int deviceCount() = 0;
  virtual tavisk_device_internal* deviceAt(int index) = 0;
  // The pointer itself when listed as current or stale, else null; compares pointers only.
  virtual tavisk_device_internal* findDevice(const tavisk_device_internal* device) = 0;
  virtual const char* deviceId(const tavisk_device_internal* device) = 0;
  virtual bool ownsDevice(const tavisk_device_internal* device) = 0;
  virtual void refresh() = 0;
  // 0 no diagnostics, 1 not yet run, 2 done (records appended), 3 failed; `code` gets the
  // provider's diagnostics code.
  virtual int diagnostics(std::vector<tavisk_probe_device_info>& out, int* code) = 0;
  virtual void purgeStale() = 0;
};

// Diagnostics states.
inline constexpr int kDiagnosticsNone = 0;
inline constexpr int kDiagnosticsNotRun = 1;
inline constexpr int kDiagnosticsDone = 2;
inline constexpr int kDiagnosticsFailed = 3;

}  // namespace tavisk
