// The SDK as the application tests see it. Every test program of the application is linked
// with the linker's symbol wrapping, so the application's calls of the SDK's life-cycle, log,
// device, camera, property, Wi-Fi, image, colour-mode, image-writing and OCR functions land
// here (OCR in FakeSdkOutput.h) instead of in libtavisk.so: scripted cameras (names, ids,
// transports, resolutions), scripted statuses, frames and still images, properties, and hot-plug
// events delivered from an SDK thread of the fake's own. The image, colour-mode and image-writing
// calls reach the real SDK unless a status is scripted; image releases are counted.
//
// Threads: every scripting and observing function may be called from any thread. Listener
// calls, frames and Wi-Fi search reports run on the fake's SDK thread; the function that
// triggers them returns once they have run. Like the real SDK, stopping or closing a camera
// waits for a frame call in progress.
#pragma once

#include <QImage>
#include <QSize>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tavisk/tavisk_core.h"
#include "tavisk/tavisk_device.h"
#include "tavisk/tavisk_image.h"

namespace folivox::testing {

// The calls the fake records in its journal and for which a status can be scripted.
enum class SdkCall {
  Initialize,
  Uninitialize,
  RegisterListener,
  UnregisterListener,
  Open,
  Close,
  CloseAll,
  StartPreview,
  StopPreview,
  Capture,
  SetFlip,
  SetRotation,
  ListProperties,
  GetProperty,
  SetProperty,
  ResetProperties,
  CreateCopy,
  AcquireView,
  ApplyColorMode,
  WifiSearchStart,
  WifiSearchStop,
  WifiAdd,
  WifiSetSta,
  WifiClearSta,
  WifiRefreshResolutions,
  // Image writing and drawing (FakeSdkOutput.cpp): the real SDK unless a status is queued; a
  // queued status makes the drawing calls answer null.
  SaveImage,
  Watermark,
  Rotate,
};

struct SdkJournalEntry {
  SdkCall call;
  tavisk_device_internal* device;  // null for calls not made on a device
};

// One scripted camera. An absent name or id (nullopt) makes the SDK answer null for it; an
// empty id becomes "fake#<n>", unique in the process.
struct FakeCameraSpec {
  std::optional<std::string> name = std::string("Fake Camera");
  std::optional<std::string> id = std::string();
  int transport = TAVISK_TRANSPORT_USB;
  int capabilities = 0;  // bits 0x01 to 0x10
  std::vector<QSize> resolutions = {QSize(1920, 1080), QSize(1280, 720)};
  std::set<int> failingResolutions;  // positions whose query answers -1
  std::vector<tavisk_property_info> properties;
  bool nullHandle = false;  // counted in the list, but tavisk_get_device answers null for it
};

// A camera named "Camera <id>" with that id and those resolutions.
FakeCameraSpec namedCamera(const std::string& id,
                           std::vector<QSize> resolutions = {QSize(1920, 1080)});
// A frame of one colour, as cameras deliver them.
QImage solidFrame(int width, int height, QRgb colour);
// A borrowed BGRA view of an ARGB32 image, valid while the image lives.
tavisk_image_view bgraViewOf(const QImage& argb32);
// A device of tavisk_diagnose_devices on bus 1 as 0c45:7403 with that name, id and flags.
tavisk_probe_device_info probeRecord(const char* name, const char* id, unsigned flags);

class FakeSdk {
 public:
  static FakeSdk& instance();

  // Forgets every device, script, listener, callback and journal entry.
  void reset();

  // The device list. `add` is silent; `plug` and `unplug` also call the listener (event 1 for
  // the new device, event 2 while the leaving device still answers its id). A removed device's
  // handle stays distinct from every later one and answers like an unknown handle.
  tavisk_device_internal* addDevice(const FakeCameraSpec& spec);
  tavisk_device_internal* plug(const FakeCameraSpec& spec);
  void unplug(tavisk_device_internal* device);
  void removeDevice(tavisk_device_internal* device);
  void moveDevice(tavisk_device_internal* device, int position);
  void setResolutions(tavisk_device_internal* device, const std::vector<QSize>& resolutions);
  // Calls the listener on the SDK thread, as the SDK's polling does.
  void sendEvent(int event, tavisk_device_internal* device);

  // The next call of `call` (on `device`; null for life-cycle, image and Wi-Fi calls) answers
  // `status` without doing anything. Several scripted statuses are answered in order.
  void queueStatus(SdkCall call, int status, tavisk_device_internal* device = nullptr);
  // While set, tavisk_save_image fails as on a full disk: it writes the file's first bytes,
  // then answers -1 with errno ENOSPC, as the SDK's writer does when a write comes up short.
  void setDiskFull(bool full);

  // Frames reach the preview callback of a previewing camera on the SDK thread; a camera that
  // does not preview drops them. The QImage form delivers BGRA rows of stride width * 4.
  void deliverFrame(tavisk_device_internal* device, const tavisk_image_view& view);
  void deliverFrame(tavisk_device_internal* device, const QImage& image);
  // What tavisk_capture_frame returns for an open camera: a new SDK image holding a BGRA copy,
  // or null while the image is null (the default).
  void setCaptureImage(tavisk_device_internal* device, const QImage& image);

  // Properties: values, sticky read and write statuses, a count answer outside the truth, and
  // a hook run (outside the fake's lock) before each value read.
  void setProperties(tavisk_device_internal* device, std::vector<tavisk_property_info> list);
  void setPropertyValue(tavisk_device_internal* device, int id, double value);
  double propertyValue(tavisk_device_internal* device, int id);
  void setPropertyReadStatus(tavisk_device_internal* device, int id, int status);
  void setPropertyWriteStatus(tavisk_device_internal* device, int id, int status);
  void setReportedPropertyCount(tavisk_device_internal* device, std::optional<int> count);
  void setPropertyReadHook(tavisk_device_internal* device, std::function<void(int id)> hook);

  // Wi-Fi: a search report through the search callback, on the SDK thread.
  void reportWifiCamera(const std::string& ip, const std::string& ssid);

  // A line through the log callback the application registered.
  void log(tavisk_log_level level, const char* tag, const char* message);
  // What tavisk_diagnose_devices answers: the records (it reports their number and fills as
  // many as there is room for), or a negative status while one is set.
  void setDiagnostics(std::vector<tavisk_probe_device_info> records, int status = 0);

  // Observations.
  bool isOpen(tavisk_device_internal* device);
  bool isPreviewing(tavisk_device_internal* device);
  QSize previewSize(tavisk_device_internal* device);
  int flip(tavisk_device_internal* device);
  int rotation(tavisk_device_internal* device);
  bool hasListener();
  // Calls of `call`, on `device` or (null) on any device.
  int count(SdkCall call, tavisk_device_internal* device = nullptr);
  std::vector<SdkJournalEntry> journal();
  // Releases of `image` through tavisk_image_release.
  int releases(const tavisk_image* image);

  // The state behind the wrapped functions (FakeSdkFunctions.cpp).
  struct State;
  State& state();

 private:
  FakeSdk();
  State* state_;
};

// Adds camera "a" with every property the properties dialog shows, each on its page: ranges 0 to
// 255, on/off switches and the three-way choice.
tavisk_device_internal* addCameraWithEveryProperty();

}  // namespace folivox::testing
