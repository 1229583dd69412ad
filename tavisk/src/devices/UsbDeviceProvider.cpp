#include "devices/UsbDeviceProvider.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/DeviceProfile.h"
#include "devices/SupportedUsbDevices.h"
#include "devices/usb/WindowsDeviceEnumerator.h"

namespace tavisk {
namespace {

int64_t areaOf(const ResolutionPair& r) { return int64_t{r.width} * r.height; }

bool contains(const std::vector<tavisk_device_internal*>& list,
              const tavisk_device_internal* device) {
  return device != nullptr && std::find(list.begin(), list.end(), device) != list.end();
}

}  // namespace

void UsbDeviceProvider::RecordDeleter::operator()(tavisk_device_internal* record) const {
  std::free(record);
}

UsbDeviceProvider::Record UsbDeviceProvider::allocateRecord() {
  return Record(
      static_cast<tavisk_device_internal*>(std::calloc(1, sizeof(tavisk_device_internal))));
}

UsbDeviceProvider::UsbDeviceProvider() = default;

UsbDeviceProvider::UsbDeviceProvider(std::unique_ptr<PlatformDeviceEnumerator> enumerator)
    : enumerator(std::move(enumerator)) {}

UsbDeviceProvider::~UsbDeviceProvider() = default;

bool UsbDeviceProvider::initialize() {
  if (!enumerator) enumerator = std::make_unique<WindowsDeviceEnumerator>();
  refresh();
  return true;
}

void UsbDeviceProvider::setChangeCallback(ChangeFunction change) {
  changeCallback = std::move(change);
}

tavisk_device_internal* UsbDeviceProvider::deviceAt(int index) {
  if (index < 0 || index >= static_cast<int>(current.size())) return nullptr;
  return current[static_cast<size_t>(index)];
}

tavisk_device_internal* UsbDeviceProvider::findDevice(const tavisk_device_internal* device) {
  return ownsDevice(device) ? const_cast<tavisk_device_internal*>(device) : nullptr;
}

const char* UsbDeviceProvider::deviceId(const tavisk_device_internal* device) {
  const tavisk_device_internal* found = findDevice(device);
  return found != nullptr ? found->id : nullptr;
}

bool UsbDeviceProvider::ownsDevice(const tavisk_device_internal* device) {
  return contains(current, device) || contains(stale, device);
}

int UsbDeviceProvider::diagnostics(std::vector<tavisk_probe_device_info>& out, int* code) {
  if (code != nullptr) *code = diagnosticsCode;
  if (diagnosticsState == kDiagnosticsDone) {
    out.insert(out.end(), diagnosticsRecords.begin(), diagnosticsRecords.end());
  }
  return diagnosticsState;
}

void UsbDeviceProvider::purgeStale() {
  for (tavisk_device_internal* record : stale) {
    std::erase_if(owned, [record](const Record& r) { return r.get() == record; });
  }
  stale.clear();
}

void UsbDeviceProvider::rebuildDiagnostics(const std::vector<tavisk_device_internal>& enumerated) {
  diagnosticsRecords.clear();
  for (const tavisk_device_internal& device : enumerated) {
    tavisk_probe_device_info info{};
    info.transport = TAVISK_TRANSPORT_USB;
    info.flags = device.flags & 0xB;
    if ((device.flags & kDeviceIdsRead) != 0 &&
        isSupportedUsbDevice(device.pidText, device.vidText)) {
      info.flags |= kDeviceSupported;
    }
    info.vid = device.vid;
    info.pid = device.pid;
    info.bus = device.bus == 1 || device.bus == 2 ? device.bus : 0;
    std::memcpy(info.id, device.id, sizeof info.id);
    std::memcpy(info.name, device.name, sizeof info.name);
    diagnosticsRecords.push_back(info);
  }
  diagnosticsState = kDiagnosticsDone;
  diagnosticsCode = 0;
}

void UsbDeviceProvider::sortByArea(tavisk_device_internal& record) {
  // An exchange sort that never swaps equal areas, so the enumerator's order of equal areas
  // survives.
  const int n = record.resolutionCount;
  for (int i = 0; i + 1 < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (areaOf(record.resolutions[i]) < areaOf(record.resolutions[j])) {
        std::swap(record.resolutions[i], record.resolutions[j]);
        std::swap(record.virtualFlags[i], record.virtualFlags[j]);
      }
    }
  }
}

void UsbDeviceProvider::refresh() {
  if (!enumerator) return;
  std::vector<tavisk_device_internal*> previous;
  previous.swap(current);

  std::vector<tavisk_device_internal> enumerated;
  const int status = enumerator->enumerate(enumerated);
  if (status < 0) {
    diagnosticsRecords.clear();
    diagnosticsState = kDiagnosticsFailed;
    diagnosticsCode = status;
    enumerated.clear();
  } else {
    rebuildDiagnostics(enumerated);
  }

  for (const tavisk_device_internal& device : enumerated) {
    if (device.present == 0 || !isSupportedUsbDevice(device.pidText, device.vidText)) continue;
    auto same = std::find_if(previous.begin(), previous.end(), [&device](auto* record) {
      return std::strcmp(record->id, device.id) == 0;
    });
    tavisk_device_internal* record;
    if (same != previous.end()) {
      record = *same;
      previous.erase(same);
    } else {
      Record fresh = allocateRecord();
      if (!fresh) continue;
      record = fresh.get();
      owned.push_back(std::move(fresh));
    }
    *record = device;
    record->realResolutionCount = record->resolutionCount;
    std::memset(record->virtualFlags, 0, sizeof record->virtualFlags);
    addVirtualResolutions(*record);
    sortByArea(*record);
    current.push_back(record);
  }
  stale.insert(stale.end(), previous.begin(), previous.end());
}

void UsbDeviceProvider::addVirtualResolutions(tavisk_device_internal& record) {
  const DeviceProfile& profile = DeviceProfile::instance();
  if (!profile.virtualResolutionEnabled()) return;
  ResolutionPair largest;
  for (int i = 0; i < record.realResolutionCount; ++i) {
    if (areaOf(record.resolutions[i]) > areaOf(largest)) largest = record.resolutions[i];
  }
  for (const ResolutionPair& pair :
       profile.allowedResolutions(record.pidText, record.vidText, largest.width, largest.height)) {
    if (record.resolutionCount >= kMaxResolutions) break;
    record.resolutions[record.resolutionCount] = pair;
    record.virtualFlags[record.resolutionCount] = 1;
    ++record.resolutionCount;
  }
}

}  // namespace tavisk
