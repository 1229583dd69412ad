/*
 * Stands in for a camera SDK in tests: it holds a set of fake devices, lets a test script their
 * state and call statuses, and plays device events, frames and Wi-Fi finds back through the
 * registered callbacks. Those callbacks run one at a time on a single worker thread, while the
 * test thread waits until each has returned. The shared state sits behind one mutex, which is
 * released before a callback is called, so that the callback can enter the fake again. Devices are
 * looked up by handle, and a handle that is no longer listed is mostly treated as unknown.
 */
#include "FakeSdk.h"

#include <algorithm>
#include <cstring>
#include <future>

#include "FakeSdkState.h"

namespace folivox::testing {

// Blocks until the task has run on the SDK thread; an exception thrown by the task comes out of
// done.get() here. Don't call it from the SDK thread, which would wait for itself, nor while
// holding the state mutex, which the tasks lock on the other thread.
void FakeSdk::State::runOnSdkThread(std::function<void()> task) {
  std::packaged_task<void()> job(std::move(task));
  std::future<void> done = job.get_future();
  {
    std::lock_guard lock(queueMutex);
    // The thread starts with the first task. The check is made under queueMutex, so two first
    // callers can't both start one.
    if (!sdkThread.joinable()) {
      sdkThread = std::thread([this] {
        for (;;) {
          std::function<void()> next;
          {
            std::unique_lock wait(queueMutex);
            queueWake.wait(wait, [this] { return !tasks.empty(); });
            next = std::move(tasks.front());
            tasks.pop_front();
          }
          // Runs after the inner scope has released queueMutex, so other threads can queue tasks
          // meanwhile.
          next();
        }
      });
    }
    // Captures the local job by reference, which is valid only because this function doesn't
    // return before done.get() does.
    tasks.push_back([&job] { job(); });
  }
  queueWake.notify_one();
  done.get();
}

// Gives null for an unlisted device. With evenLeaving it also finds one whose removal event is
// still being delivered. The caller holds the state mutex.
FakeDevice* FakeSdk::State::find(tavisk_device_internal* handle, bool evenLeaving) {
  for (const auto& device : devices) {
    if (handleOf(device.get()) != handle) continue;
    return device->listed || (evenLeaving && device->leaving) ? device.get() : nullptr;
  }
  return nullptr;
}

std::vector<FakeDevice*> FakeSdk::State::listedDevices() {
  std::vector<FakeDevice*> listed;
  for (const auto& device : devices) {
    if (device->listed) listed.push_back(device.get());
  }
  return listed;
}

void FakeSdk::State::record(SdkCall call, const void* device) {
  journal.push_back({call, static_cast<tavisk_device_internal*>(const_cast<void*>(device))});
}

// Takes the oldest status queued for exactly this call and device, so each one is used once: after
// queueing 5 and then -1, three lookups give 5, -1 and nullopt. A status queued with a null device
// is found only by a lookup with a null device.
std::optional<int> FakeSdk::State::scripted(SdkCall call, const void* device) {
  auto it = queued.find({call, device});
  if (it == queued.end() || it->second.empty()) return std::nullopt;
  const int status = it->second.front();
  it->second.pop_front();
  return status;
}

void FakeSdk::State::callListener(int event, tavisk_device_internal* device) {
  // Held throughout the listener's run, so two listener calls can't overlap. It is taken before
  // the state mutex; keep that order.
  std::lock_guard call(listenerCallMutex);
  tavisk_device_listener target;
  void* data;
  {
    std::lock_guard lock(mutex);
    // Function and data are copied under one lock, so they belong to the same registration.
    target = listener;
    data = listenerData;
  }
  if (target != nullptr) target(event, device, data);
}

FakeCameraSpec namedCamera(const std::string& id, std::vector<QSize> resolutions) {
  FakeCameraSpec spec;
  spec.name = "Camera " + id;
  spec.id = id;
  spec.resolutions = std::move(resolutions);
  return spec;
}

// The fields not set by the lambda stay zero, so setProperties starts each value at the default of
// 0.
tavisk_device_internal* addCameraWithEveryProperty() {
  const auto property = [](int id, int type, double max) {
    tavisk_property_info info{};
    info.id = id;
    info.type = type;
    info.access = 0x3;
    info.max = max;
    info.step = 1;
    return info;
  };
  std::vector<tavisk_property_info> list;
  for (int id : {1, 2, 3, 4, 5, 6, 7, 31, 50, 11, 21, 40, 42, 43, 44, 45, 46}) {
    list.push_back(property(id, 0, 255));
  }
  for (int id : {30, 10, 20}) list.push_back(property(id, 1, 1));
  list.push_back(property(41, 2, 2));
  tavisk_device_internal* camera = FakeSdk::instance().addDevice(namedCamera("a"));
  FakeSdk::instance().setProperties(camera, list);
  return camera;
}

tavisk_probe_device_info probeRecord(const char* name, const char* id, unsigned flags) {
  tavisk_probe_device_info info;
  // Together with the size - 1 limits below, zeroing keeps both strings terminated: a name that is
  // too long is cut, and its last byte stays 0.
  std::memset(&info, 0, sizeof(info));
  info.flags = flags;
  info.bus = 1;
  info.vid = 0x0c45;
  info.pid = 0x7403;
  std::strncpy(info.name, name, sizeof(info.name) - 1);
  std::strncpy(info.id, id, sizeof(info.id) - 1);
  return info;
}

QImage solidFrame(int width, int height, QRgb colour) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

// The view borrows the pixels, so the image must outlive it unchanged. The image must already be
// Format_ARGB32, whose bytes lie in B, G, R, A order on little-endian machines. At 640x480 the
// stride is 2560 and the size 1228800.
tavisk_image_view bgraViewOf(const QImage& argb32) {
  tavisk_image_view view{};
  view.data = argb32.constBits();
  view.width = argb32.width();
  view.height = argb32.height();
  view.stride = static_cast<size_t>(argb32.bytesPerLine());
  view.size = view.stride * static_cast<size_t>(argb32.height());
  view.format = TAVISK_IMAGE_BGRA;
  return view;
}

FakeSdk& FakeSdk::instance() {
  static FakeSdk* sdk = new FakeSdk;  // lives for the process, with its SDK thread
  return *sdk;
}

FakeSdk::FakeSdk() : state_(new State) {}

FakeSdk::State& FakeSdk::state() { return *state_; }

// The id counter runs on, so generated ids don't repeat after a reset, and the log callback stays
// registered.
void FakeSdk::reset() {
  std::lock_guard lock(state_->mutex);
  // Old devices stay allocated, unlisted, so that their handles never come back.
  for (const auto& device : state_->devices) {
    device->listed = false;
    device->leaving = false;
    device->open = device->previewing = false;
    device->callback = nullptr;
  }
  state_->queued.clear();
  state_->diskFull = false;
  state_->diagnostics.clear();
  state_->diagnosticsStatus = 0;
  state_->journal.clear();
  state_->releases.clear();
  state_->listener = nullptr;
  state_->listenerData = nullptr;
  state_->searchCallback = nullptr;
  state_->searchData = nullptr;
  state_->searching = false;
  state_->found.clear();
}

tavisk_device_internal* FakeSdk::addDevice(const FakeCameraSpec& spec) {
  std::lock_guard lock(state_->mutex);
  auto device = std::make_unique<FakeDevice>();
  device->spec = spec;
  // An empty id asks for a generated one: with nextId at 7 the device gets "fake#7" and the next
  // such device "fake#8". Without an id, device->id keeps its initial value.
  if (spec.id)
    device->id = spec.id->empty() ? "fake#" + std::to_string(state_->nextId++) : *spec.id;
  for (const tavisk_property_info& info : spec.properties) {
    device->values[info.id] = info.defaultValue;
  }
  state_->devices.push_back(std::move(device));
  return handleOf(state_->devices.back().get());
}

// The listener has already handled the arrival when this returns.
tavisk_device_internal* FakeSdk::plug(const FakeCameraSpec& spec) {
  tavisk_device_internal* handle = addDevice(spec);
  sendEvent(TAVISK_DEVICE_ADDED, handle);
  return handle;
}

// Works in two steps around the event. While the listener runs, the device is unlisted but marked
// as leaving, and its open and preview state is untouched; it is closed only afterwards. An
// unknown or already unlisted handle sends no event.
void FakeSdk::unplug(tavisk_device_internal* handle) {
  {
    std::lock_guard lock(state_->mutex);
    FakeDevice* device = state_->find(handle);
    if (device == nullptr) return;
    device->listed = false;
    device->leaving = true;
  }
  sendEvent(TAVISK_DEVICE_REMOVED, handle);
  // The lock was dropped for sendEvent, whose task needs it, so the device is looked up afresh, by
  // handle alone because it is no longer listed.
  std::lock_guard lock(state_->mutex);
  for (const auto& device : state_->devices) {
    if (handleOf(device.get()) != handle) continue;
    device->leaving = false;
    device->open = device->previewing = false;
    device->callback = nullptr;
  }
}

// Unlike unplug, this sends no event and closes the device at once.
void FakeSdk::removeDevice(tavisk_device_internal* handle) {
  std::lock_guard lock(state_->mutex);
  if (FakeDevice* device = state_->find(handle)) {
    device->listed = false;
    device->open = device->previewing = false;
    device->callback = nullptr;
  }
}

// The position is counted after the device has been taken out. With A, B (unlisted), C and D,
// moving D to 1 passes A as 0, skips B and stops at C, giving A, B, D, C. A position beyond the
// last listed device puts it at the end. Only the owning pointer moves, so handles stay valid.
void FakeSdk::moveDevice(tavisk_device_internal* handle, int position) {
  std::lock_guard lock(state_->mutex);
  auto& all = state_->devices;
  auto it = std::find_if(all.begin(), all.end(),
                         [handle](const auto& d) { return handleOf(d.get()) == handle; });
  if (it == all.end()) return;
  std::unique_ptr<FakeDevice> moved = std::move(*it);
  all.erase(it);
  // `position` counts listed devices; unlisted ones keep their places behind them.
  auto target = all.begin();
  for (int seen = 0; target != all.end(); ++target) {
    if (!(*target)->listed) continue;
    if (seen++ == position) break;
  }
  all.insert(target, std::move(moved));
}

void FakeSdk::setResolutions(tavisk_device_internal* handle, const std::vector<QSize>& sizes) {
  std::lock_guard lock(state_->mutex);
  if (FakeDevice* device = state_->find(handle)) device->spec.resolutions = sizes;
}

void FakeSdk::sendEvent(int event, tavisk_device_internal* handle) {
  state_->runOnSdkThread([this, event, handle] { state_->callListener(event, handle); });
}

void FakeSdk::queueStatus(SdkCall call, int status, tavisk_device_internal* device) {
  std::lock_guard lock(state_->mutex);
  state_->queued[{call, device}].push_back(status);
}

void FakeSdk::setDiskFull(bool full) {
  std::lock_guard lock(state_->mutex);
  state_->diskFull = full;
}

void FakeSdk::deliverFrame(tavisk_device_internal* handle, const tavisk_image_view& view) {
  state_->runOnSdkThread([this, handle, view] {
    FakeDevice* device;
    {
      std::lock_guard lock(state_->mutex);
      device = state_->find(handle);
      if (device == nullptr) return;
    }
    // Taken without the state mutex, since a frame callback may still be running. The preview can
    // stop during this wait, hence the fresh look at previewing and the callback below.
    std::lock_guard call(device->frameCallMutex);
    tavisk_frame_callback callback;
    void* data;
    {
      std::lock_guard lock(state_->mutex);
      if (!device->previewing) return;
      callback = device->callback;
      data = device->callbackData;
    }
    if (callback != nullptr) callback(&view, data);
  });
}

void FakeSdk::deliverFrame(tavisk_device_internal* device, const QImage& image) {
  const QImage bgra = image.convertToFormat(QImage::Format_ARGB32);
  // The view points into the local bgra, which lives long enough because the other overload
  // returns only after the callback has.
  deliverFrame(device, bgraViewOf(bgra));
}

void FakeSdk::setCaptureImage(tavisk_device_internal* handle, const QImage& image) {
  std::lock_guard lock(state_->mutex);
  if (FakeDevice* device = state_->find(handle)) {
    device->capture = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32);
  }
}

void FakeSdk::setProperties(tavisk_device_internal* handle,
                            std::vector<tavisk_property_info> list) {
  std::lock_guard lock(state_->mutex);
  FakeDevice* device = state_->find(handle);
  if (device == nullptr) return;
  device->values.clear();
  // Must come before the move below, which empties the list. Values set earlier are dropped.
  for (const tavisk_property_info& info : list) device->values[info.id] = info.defaultValue;
  device->spec.properties = std::move(list);
}

// Stores the value as given: neither the range nor the property list is checked.
void FakeSdk::setPropertyValue(tavisk_device_internal* handle, int id, double value) {
  std::lock_guard lock(state_->mutex);
  if (FakeDevice* device = state_->find(handle)) device->values[id] = value;
}

double FakeSdk::propertyValue(tavisk_device_internal* handle, int id) {
  std::lock_guard lock(state_->mutex);
  FakeDevice* device = state_->find(handle);
  // Gives 0 for an unknown device and also for an id without a value, which this lookup then adds
  // to the map.
  return device != nullptr ? device->values[id] : 0.0;
}

void FakeSdk::setPropertyReadStatus(tavisk_device_internal* handle, int id, int status) {
  std::lock_guard lock(state_->mutex);
  if (FakeDevice* device = state_->find(handle)) device->readStatus[id] = status;
}

void FakeSdk::setPropertyWriteStatus(tavisk_device_internal* handle, int id, int status) {
  std::lock_guard lock(state_->mutex);
  if (FakeDevice* device = state_->find(handle)) device->writeStatus[id] = status;
}

// Kept apart from the property list, so the reported count can differ from its length; nullopt
// withdraws it.
void FakeSdk::setReportedPropertyCount(tavisk_device_internal* handle, std::optional<int> count) {
  std::lock_guard lock(state_->mutex);
  if (FakeDevice* device = state_->find(handle)) device->reportedCount = count;
}

void FakeSdk::setPropertyReadHook(tavisk_device_internal* handle, std::function<void(int)> hook) {
  std::lock_guard lock(state_->mutex);
  if (FakeDevice* device = state_->find(handle)) device->readHook = std::move(hook);
}

// The find is stored even when no search callback is set. The callback is read on the SDK thread,
// just before the call.
void FakeSdk::reportWifiCamera(const std::string& ip, const std::string& ssid) {
  {
    std::lock_guard lock(state_->mutex);
    state_->found.emplace_back(ip, ssid);
  }
  state_->runOnSdkThread([this, ip, ssid] {
    tavisk_wifi_search_callback callback;
    void* data;
    {
      std::lock_guard lock(state_->mutex);
      callback = state_->searchCallback;
      data = state_->searchData;
    }
    if (callback != nullptr) callback(ip.c_str(), ssid.c_str(), data);
  });
}

void FakeSdk::setDiagnostics(std::vector<tavisk_probe_device_info> records, int status) {
  std::lock_guard lock(state_->mutex);
  state_->diagnostics = std::move(records);
  state_->diagnosticsStatus = status;
}

// Calls back directly on the caller's thread, not on the SDK thread.
void FakeSdk::log(tavisk_log_level level, const char* tag, const char* message) {
  tavisk_log_callback callback;
  void* data;
  {
    std::lock_guard lock(state_->mutex);
    callback = state_->logCallback;
    data = state_->logData;
  }
  if (callback != nullptr) callback(level, tag, message, data);
}

bool FakeSdk::isOpen(tavisk_device_internal* handle) {
  std::lock_guard lock(state_->mutex);
  FakeDevice* device = state_->find(handle);
  return device != nullptr && device->open;
}

bool FakeSdk::isPreviewing(tavisk_device_internal* handle) {
  std::lock_guard lock(state_->mutex);
  FakeDevice* device = state_->find(handle);
  return device != nullptr && device->previewing;
}

// Gives an invalid QSize (-1 x -1) unless a listed device is previewing.
QSize FakeSdk::previewSize(tavisk_device_internal* handle) {
  std::lock_guard lock(state_->mutex);
  FakeDevice* device = state_->find(handle);
  return device != nullptr && device->previewing ? device->previewSize : QSize();
}

int FakeSdk::flip(tavisk_device_internal* handle) {
  std::lock_guard lock(state_->mutex);
  FakeDevice* device = state_->find(handle);
  return device != nullptr ? device->flip : 0;
}

int FakeSdk::rotation(tavisk_device_internal* handle) {
  std::lock_guard lock(state_->mutex);
  FakeDevice* device = state_->find(handle);
  return device != nullptr ? device->rotation : 0;
}

bool FakeSdk::hasListener() {
  std::lock_guard lock(state_->mutex);
  return state_->listener != nullptr;
}

// A null device counts the call for all devices, including entries recorded without one.
int FakeSdk::count(SdkCall call, tavisk_device_internal* device) {
  std::lock_guard lock(state_->mutex);
  return static_cast<int>(std::count_if(
      state_->journal.begin(), state_->journal.end(), [call, device](const SdkJournalEntry& e) {
        return e.call == call && (device == nullptr || e.device == device);
      }));
}

std::vector<SdkJournalEntry> FakeSdk::journal() {
  std::lock_guard lock(state_->mutex);
  return state_->journal;
}

// The pointer serves only as a key and is not dereferenced, so the image may already be freed.
int FakeSdk::releases(const tavisk_image* image) {
  std::lock_guard lock(state_->mutex);
  auto it = state_->releases.find(image);
  return it != state_->releases.end() ? it->second : 0;
}

}  // namespace folivox::testing
