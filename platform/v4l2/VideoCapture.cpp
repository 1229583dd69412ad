/*
 * Holds the helpers for statuses, type lookup and device identity, and the process-wide choice of
 * backend. That backend is built on first use and kept until another is installed.
 */
#include "v4l2/VideoCapture.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "v4l2/ScriptedCameraBackend.h"
#include "v4l2/V4l2Backend.h"

namespace tavisk::platform {

VideoStatus statusFromErrno(int error) {
  if (error == ENODEV) return kVideoDeviceInvalidated;
  // The errno fills the low 16 bits: EBUSY (16) gives 0x80070010. Even 0 gives a status that
  // failed() reports as a failure, so call this only after an error.
  return 0x80070000u | (static_cast<uint32_t>(error) & 0xFFFFu);
}

VideoStatus mediaTypeAt(const std::vector<VideoMediaType>& types, uint32_t index,
                        VideoMediaType& out) {
  if (index >= types.size()) return kVideoNoMoreTypes;
  out = types[index];
  return kVideoOk;
}

std::string usbDeviceLink(uint16_t vid, uint16_t pid, const std::string& port,
                          const std::string& node) {
  char ids[32];
  std::snprintf(ids, sizeof ids, "vid_%04x&pid_%04x", vid, pid);
  return "usb#" + std::string(ids) + "#" + port + "#" + node;
}

namespace {

std::mutex backendMutex;  // guards installedBackend
std::shared_ptr<VideoBackend> installedBackend;

// V4L2, with the scripted camera beside it when the environment asks for one.
std::shared_ptr<VideoBackend> defaultBackend() {
  auto v4l2 = std::make_shared<V4l2Backend>();
  const char* folder = std::getenv(kScriptedCameraVariable);
  // An empty variable counts as unset.
  if (folder == nullptr || *folder == '\0') return v4l2;
  return makeScriptedCameraBackend(folder, v4l2);
}

}  // namespace

std::shared_ptr<VideoBackend> videoBackend() {
  std::lock_guard lock(backendMutex);
  // Built under the lock, so callers racing here get the same backend. The environment is read
  // only at this point; later changes show once a null backend has been installed.
  if (!installedBackend) installedBackend = defaultBackend();
  return installedBackend;
}

void setVideoBackend(std::shared_ptr<VideoBackend> backend) {
  std::lock_guard lock(backendMutex);
  // Callers that already hold the previous backend keep it alive and go on using it.
  installedBackend = std::move(backend);
}

}  // namespace tavisk::platform
