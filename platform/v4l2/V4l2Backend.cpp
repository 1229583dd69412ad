/*
 * Finds the system's camera nodes through sysfs and opens them as sources. Listing walks the class
 * folder in node order, asks each node for its capabilities and builds a link from the device's
 * place in sysfs. Opening needs only the node path from that listing, and passes the open
 * descriptor to a shared device object that the source keeps.
 */
#include "v4l2/V4l2Backend.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "v4l2/V4l2Device.h"
#include "v4l2/V4l2Source.h"

namespace tavisk::platform {
namespace {

namespace fs = std::filesystem;

const fs::path kClassFolder = "/sys/class/video4linux";

std::string firstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// The number of "videoN", or -1 for other entries.
int nodeNumber(const std::string& name) {
  // A bare "video" has no number, and strtol would read its empty rest as 0.
  if (name.rfind("video", 0) != 0 || name.size() == 5) return -1;
  char* end = nullptr;
  const long number = std::strtol(name.c_str() + 5, &end, 10);
  // The whole rest must be digits: "video12" gives 12, while "video1a" stops at the "a" and gives
  // -1.
  return *end == '\0' ? static_cast<int>(number) : -1;
}

// Capture nodes only: metadata and output nodes of the same camera are left out. A node that
// cannot be opened here is listed all the same; opening it later reports why.
bool isCaptureNode(const std::string& node, std::string& card) {
  int fd;
  if (V4l2Device::openNode(node, fd) != 0) return true;
  // Takes over the descriptor and closes it on every return below.
  V4l2Device device(fd);
  v4l2_capability caps{};
  if (device.control(VIDIOC_QUERYCAP, &caps) != 0) return false;
  // The capabilities field covers the whole physical device, so a camera's metadata node would
  // also show video capture there. device_caps describes just this node, where the driver fills it
  // in.
  const uint32_t offered =
      (caps.capabilities & V4L2_CAP_DEVICE_CAPS) != 0 ? caps.device_caps : caps.capabilities;
  card = reinterpret_cast<const char*>(caps.card);
  return (offered & V4L2_CAP_VIDEO_CAPTURE) != 0 && (offered & V4L2_CAP_STREAMING) != 0;
}

// Three shapes come out: the USB link, "subsystem#device#videoN" for other buses, and
// "virtual#videoN" when the node has no device folder. USB devices without readable ids fall
// through to the second shape.
std::string linkOf(const fs::path& entry, const std::string& nodeName) {
  std::error_code error;
  const fs::path device = fs::canonical(entry / "device", error);
  if (error) return "virtual#" + nodeName;
  const std::string subsystem = fs::read_symlink(device / "subsystem", error).filename().string();
  if (!error && subsystem == "usb") {
    // The node's device is the USB interface; its parent is the USB device with the ids.
    const fs::path usbDevice = device.parent_path();
    const std::string vid = firstLine(usbDevice / "idVendor");
    const std::string pid = firstLine(usbDevice / "idProduct");
    if (!vid.empty() && !pid.empty()) {
      // sysfs writes the ids as hex digits without a prefix, hence the explicit base: "0c45"
      // becomes 0x0c45.
      return usbDeviceLink(static_cast<uint16_t>(std::strtoul(vid.c_str(), nullptr, 16)),
                           static_cast<uint16_t>(std::strtoul(pid.c_str(), nullptr, 16)),
                           device.filename().string(), nodeName);
    }
  }
  return (subsystem.empty() ? std::string("unknown") : subsystem) + "#" +
         device.filename().string() + "#" + nodeName;
}

}  // namespace

VideoStatus V4l2Backend::listDevices(std::vector<VideoDeviceInfo>& out) {
  out.clear();
  std::error_code error;
  if (!fs::exists(kClassFolder, error)) return kVideoOk;  // no video device at all
  std::vector<std::pair<int, fs::path>> entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(kClassFolder, error)) {
    const int number = nodeNumber(entry.path().filename().string());
    if (number >= 0) entries.emplace_back(number, entry.path());
  }
  if (error) return statusFromErrno(error.value());
  // Sorting by the number puts video2 before video10, which sorting by path would not.
  std::sort(entries.begin(), entries.end());
  for (const auto& [number, entry] : entries) {
    const std::string nodeName = entry.filename().string();
    VideoDeviceInfo info;
    info.node = "/dev/" + nodeName;
    info.name = firstLine(entry / "name");
    // The sysfs name is only the fallback: isCaptureNode replaces it with the driver's card name
    // if the node opens.
    if (!isCaptureNode(info.node, info.name)) continue;
    info.link = linkOf(entry, nodeName);
    out.push_back(std::move(info));
  }
  return kVideoOk;
}

VideoStatus V4l2Backend::openSource(const VideoDeviceInfo& device,
                                    std::unique_ptr<VideoSource>& out) {
  int fd;
  const int error = V4l2Device::openNode(device.node, fd);
  // openNode returns a negative errno, while control returns a positive one, so only this result
  // is negated.
  if (error != 0) return statusFromErrno(-error);
  auto opened = std::make_shared<V4l2Device>(fd);
  v4l2_capability caps{};
  // The answer itself is not used; the query shows that the node responds to V4L2 calls before a
  // source is built on it.
  const int queried = opened->control(VIDIOC_QUERYCAP, &caps);
  if (queried != 0) return statusFromErrno(queried);
  out = std::make_unique<V4l2Source>(std::move(opened));
  return kVideoOk;
}

}  // namespace tavisk::platform
