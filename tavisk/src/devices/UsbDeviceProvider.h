#pragma once

#include <memory>
#include <vector>

#include "devices/DeviceProvider.h"
#include "devices/usb/PlatformDeviceEnumerator.h"

namespace tavisk {

// The provider of supported USB document cameras. A camera keeps its record, and so its
// handle, for as long as its id stays in the enumeration. No lock of its own: the device
// manager calls it under its list mutex.
class UsbDeviceProvider : public DeviceProvider {
 public:
  UsbDeviceProvider();
  // Tests hand in their own enumerator.
  explicit UsbDeviceProvider(std::unique_ptr<PlatformDeviceEnumerator> enumerator);
  ~UsbDeviceProvider() override;

  // Creates the enumerator when there is none and runs the first refresh.
  bool initialize();

  int transport() override { return TAVISK_TRANSPORT_USB; }
  int capabilities() override { return 0; }
  void setChangeCallback(ChangeFunction change) override;
  std::vector<tavisk_device_internal*> devices() override { return current; }
  int deviceCount() override { return static_cast<int>(current.size()); }
  tavisk_device_internal* deviceAt(int index) override;
  tavisk_device_internal* findDevice(const tavisk_device_internal* device) override;
  const char* deviceId(const tavisk_device_internal* device) override;
  bool ownsDevice(const tavisk_device_internal* device) override;
  void refresh() override;
  int diagnostics(std::vector<tavisk_probe_device_info>& out, int* code) override;
  void purgeStale() override;

 private:
  struct RecordDeleter {
    void operator()(tavisk_device_internal* record) const;
  };
  using Record = std::unique_ptr<tavisk_device_internal, RecordDeleter>;

  static Record allocateRecord();
  void rebuildDiagnostics(const std::vector<tavisk_device_internal>& enumerated);
  static void addVirtualResolutions(tavisk_device_internal& record);
  static void sortByArea(tavisk_device_internal& record);

  ChangeFunction changeCallback;
  std::unique_ptr<PlatformDeviceEnumerator> enumerator;
  std::vector<tavisk_device_internal*> current;  // the handles, in enumeration order
  std::vector<tavisk_device_internal*> stale;
  std::vector<Record> owned;  // every record of current and stale
  std::vector<tavisk_probe_device_info> diagnosticsRecords;
  int diagnosticsState = kDiagnosticsNotRun;
  int diagnosticsCode = -11;
};

}  // namespace tavisk
