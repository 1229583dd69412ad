#include "devices/usb/WindowsDeviceEnumerator.h"

#include <algorithm>
#include <cstring>

#include "devices/SupportedUsbDevices.h"
#include "devices/usb/DeviceIdParsing.h"
#include "v4l2/VideoCapture.h"

namespace tavisk {
namespace {

using platform::VideoDeviceInfo;

void readFrameSizes(platform::VideoBackend& backend, const std::string& link,
                    tavisk_device_internal& record) {
  // A fresh list: the camera is found again by its link.
  std::vector<VideoDeviceInfo> devices;
  if (platform::failed(backend.listDevices(devices))) return;
  auto device = std::find_if(devices.begin(), devices.end(),
                             [&link](const VideoDeviceInfo& d) { return d.link == link; });
  if (device == devices.end()) return;
  std::unique_ptr<platform::VideoSource> source;
  if (platform::failed(backend.openSource(*device, source)) || !source) return;
  int count = 0;
  for (const platform::VideoMediaType& type : source->mediaTypes()) {
    if (count == kMaxResolutions) break;
    if (type.width == 0 || type.height == 0) continue;
    const ResolutionPair size{static_cast<int32_t>(type.width), static_cast<int32_t>(type.height)};
    const bool listed = std::any_of(record.resolutions, record.resolutions + count,
                                    [&size](const ResolutionPair& r) {
                                      return r.width == size.width && r.height == size.height;
                                    });
    if (!listed) record.resolutions[count++] = size;
  }
  record.resolutionCount = count;
  // Larger areas first; equal areas the wider first.
  auto area = [](const ResolutionPair& r) {
    return static_cast<uint32_t>(r.width) * static_cast<uint32_t>(r.height);
  };
  for (int i = 0; i + 1 < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      const ResolutionPair& a = record.resolutions[i];
      const ResolutionPair& b = record.resolutions[j];
      if (area(b) > area(a) || (area(b) == area(a) && b.width > a.width)) {
        std::swap(record.resolutions[i], record.resolutions[j]);
      }
    }
  }
}

}  // namespace

int32_t WindowsDeviceEnumerator::enumerate(std::vector<tavisk_device_internal>& out) {
  out.clear();
  const std::shared_ptr<platform::VideoBackend> backend = platform::videoBackend();
  std::vector<VideoDeviceInfo> devices;
  if (!backend || platform::failed(backend->listDevices(devices))) return -12;
  for (const VideoDeviceInfo& device : devices) {
    tavisk_device_internal record{};
    record.present = 1;
    copyUtf8Truncated(record.name, sizeof record.name, device.name.data(), device.name.size());
    if (!device.link.empty()) {
      record.flags &= ~kDeviceIdCut;
      if (copyUtf8Truncated(record.id, sizeof record.id, device.link.data(), device.link.size())
              .truncated) {
        record.flags |= kDeviceIdCut;
      }
      parseDeviceIds(device.link, record);
      if (isSupportedUsbDevice(record.pidText, record.vidText)) {
        readFrameSizes(*backend, device.link, record);
      }
    }
    out.push_back(record);
  }
  return 0;
}

}  // namespace tavisk
