// The SDK functions the application calls, as the linker's wrapping names them: each
// __wrap_tavisk_x receives the application's calls of tavisk_x; __real_tavisk_x is the SDK's.
#include <algorithm>
#include <cstring>

#include "FakeSdkState.h"
#include "tavisk/tavisk_color_mode.h"

using folivox::testing::FakeDevice;
using folivox::testing::FakeSdk;
using folivox::testing::handleOf;
using folivox::testing::SdkCall;

namespace {

// Answers the application's SDK calls from one shared FakeSdk state. A typical device call locks
// that state's mutex, records itself in the journal, looks the handle up, and then returns a
// queued status or reads or changes the scripted device. The order of these checks differs between
// functions and decides whether a refused call uses up a queued status. Callbacks and the real SDK
// are entered with the mutex released, because a callback may call wrapped functions again. Where
// the listener mutex is needed too, it is taken before the state mutex.
FakeSdk::State& fake() { return FakeSdk::instance().state(); }

}  // namespace

extern "C" {

// With C linkage these names carry no parameter types, so a signature that differs from the SDK's
// header would still link; they have to be kept in step with it by hand.
void __real_tavisk_set_log_callback(tavisk_log_callback callback, void* user_data);
int __real_tavisk_image_create_copy(const tavisk_image_view* view, tavisk_image** out);
int __real_tavisk_image_acquire_view(tavisk_image* image, tavisk_image_view* view);
void __real_tavisk_image_release_view(tavisk_image_view* view);
void __real_tavisk_image_release(tavisk_image* image);
tavisk_image* __real_tavisk_image_retain(tavisk_image* image);
int __real_tavisk_apply_color_mode(const tavisk_image* image, tavisk_color_mode mode,
                                   tavisk_image** out);

// Life cycle and log.

int __wrap_tavisk_initialize(void) {
  std::lock_guard lock(fake().mutex);
  fake().record(SdkCall::Initialize);
  // Without a queued status the call answers 0, and it changes no device or listener either way.
  return fake().scripted(SdkCall::Initialize).value_or(0);
}

int __wrap_tavisk_uninitialize(void) {
  std::lock_guard lock(fake().mutex);
  fake().record(SdkCall::Uninitialize);
  return fake().scripted(SdkCall::Uninitialize).value_or(0);
}

// Kept by the fake for FakeSdk::log and passed on, so the SDK's own lines still arrive.
void __wrap_tavisk_set_log_callback(tavisk_log_callback callback, void* user_data) {
  {
    std::lock_guard lock(fake().mutex);
    fake().logCallback = callback;
    fake().logData = user_data;
  }
  // The lock's scope has ended here, so a log line written during this call can reach a callback
  // that uses wrapped functions without blocking on the mutex.
  __real_tavisk_set_log_callback(callback, user_data);
}

// The device list.

int __wrap_tavisk_get_device_count(void) {
  std::lock_guard lock(fake().mutex);
  return static_cast<int>(fake().listedDevices().size());
}

tavisk_device_internal* __wrap_tavisk_get_device(int index) {
  std::lock_guard lock(fake().mutex);
  // The list is asked for anew on each call, so an index means the same device only until one is
  // added, moved or removed.
  const std::vector<FakeDevice*> listed = fake().listedDevices();
  if (index < 0 || index >= static_cast<int>(listed.size())) return nullptr;
  FakeDevice* device = listed[static_cast<size_t>(index)];
  return device->spec.nullHandle ? nullptr : handleOf(device);
}

const char* __wrap_tavisk_device_get_id(tavisk_device_internal* handle) {
  std::lock_guard lock(fake().mutex);
  // The lookup passes true, as closing and stopping do, because a device being unplugged must
  // still answer its id while the listener hears of the removal.
  FakeDevice* device = fake().find(handle, true);
  // spec.id only decides whether there is an id at all; the text comes from device->id, since an
  // empty scripted id is replaced by a generated one. The pointer is borrowed from the device and
  // must not be freed.
  return device != nullptr && device->spec.id ? device->id.c_str() : nullptr;
}

const char* __wrap_tavisk_device_get_name(tavisk_device_internal* handle) {
  std::lock_guard lock(fake().mutex);
  FakeDevice* device = fake().find(handle);
  return device != nullptr && device->spec.name ? device->spec.name->c_str() : nullptr;
}

int __wrap_tavisk_device_get_transport(tavisk_device_internal* handle) {
  std::lock_guard lock(fake().mutex);
  FakeDevice* device = fake().find(handle);
  // An unknown handle answers 0 here, not a negative status.
  return device != nullptr ? device->spec.transport : 0;
}

int __wrap_tavisk_device_has_capability(tavisk_device_internal* handle, int mask) {
  std::lock_guard lock(fake().mutex);
  FakeDevice* device = fake().find(handle);
  // One shared bit is enough: capabilities 0x02 asked with mask 0x03 gives 1, although bit 0x01 is
  // absent.
  return device != nullptr && (device->spec.capabilities & mask) != 0 ? 1 : 0;
}

int __wrap_tavisk_device_get_resolution_count(tavisk_device_internal* handle) {
  std::lock_guard lock(fake().mutex);
  FakeDevice* device = fake().find(handle);
  // A known camera without resolutions answers 0, which keeps it distinct from the -1 of an
  // unknown handle.
  return device != nullptr ? static_cast<int>(device->spec.resolutions.size()) : -1;
}

int __wrap_tavisk_device_get_resolution(tavisk_device_internal* handle, int index, int* width,
                                        int* height) {
  std::lock_guard lock(fake().mutex);
  FakeDevice* device = fake().find(handle);
  // A failing position still counts in the resolution count: with two resolutions and
  // failingResolutions {1}, the count is 2, index 0 succeeds and index 1 answers -1. On failure
  // width and height stay as the caller left them.
  if (device == nullptr || width == nullptr || height == nullptr || index < 0 ||
      index >= static_cast<int>(device->spec.resolutions.size()) ||
      device->spec.failingResolutions.count(index) != 0) {
    return -1;
  }
  *width = device->spec.resolutions[static_cast<size_t>(index)].width();
  *height = device->spec.resolutions[static_cast<size_t>(index)].height();
  return 0;
}

// Like the SDK, registering replays an added event for every listed device on the caller's
// thread before it returns.
void __wrap_tavisk_register_device_listener(tavisk_device_listener listener, void* user_data) {
  // Held for the whole replay, so an unregister from another thread waits until the replay has
  // ended.
  std::lock_guard call(fake().listenerCallMutex);
  std::vector<tavisk_device_internal*> present;
  {
    std::lock_guard lock(fake().mutex);
    // Registering a null listener goes into the journal as an unregistration.
    fake().record(listener != nullptr ? SdkCall::RegisterListener : SdkCall::UnregisterListener);
    fake().listener = listener;
    fake().listenerData = user_data;
    for (FakeDevice* device : fake().listedDevices()) present.push_back(handleOf(device));
  }
  // Works from the handles gathered above with the state mutex released, so the listener can ask
  // for a device's id or name from inside the call.
  for (tavisk_device_internal* device : present) fake().callListener(TAVISK_DEVICE_ADDED, device);
}

void __wrap_tavisk_unregister_device_listener(void) {
  std::lock_guard call(fake().listenerCallMutex);  // waits for a listener call in progress
  // Taken second, in the same order as in registration; the reverse order could deadlock against
  // it.
  std::lock_guard lock(fake().mutex);
  fake().record(SdkCall::UnregisterListener);
  fake().listener = nullptr;
  fake().listenerData = nullptr;
}

int __wrap_tavisk_diagnose_devices(tavisk_probe_device_info* out, int count) {
  std::lock_guard lock(fake().mutex);
  // A negative scripted status wins over the records, and out is left untouched.
  if (fake().diagnosticsStatus < 0) return fake().diagnosticsStatus;
  const auto& records = fake().diagnostics;
  if (out != nullptr) {
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // size. With three records and a count of 2, two are copied and 3 is returned, so the caller
    // can tell that there are more.
    const std::size_t room = std::min(records.size(), static_cast<std::size_t>(std::max(count, 0)));
    std::copy_n(records.begin(), room, out);
  }
  return static_cast<int>(records.size());
}

// Opened cameras.

int __wrap_tavisk_open_device(tavisk_device_internal* handle) {
  std::lock_guard lock(fake().mutex);
  fake().record(SdkCall::Open, handle);
  FakeDevice* device = fake().find(handle);
  if (device == nullptr) return -1;
  // Comes after the lookup, so an unknown handle answers -1 and leaves the queued status for a
  // later call. A queued status leaves the camera as it was.
  if (auto status = fake().scripted(SdkCall::Open, handle)) return *status;
  device->open = true;
  return 0;
}

namespace {

// Stops the frame calls of `device`, waiting for one in progress as the SDK does.
void stopFrames(FakeDevice* device) {
  // The caller already holds the mutex; adopting it makes this lock its owner for the wait below.
  std::unique_lock lock(fake().mutex, std::adopt_lock);
  // Cleared before the wait, so that no new frame call begins once the one in progress has ended.
  device->previewing = false;
  // Released for the wait because the frame callback may itself call wrapped functions, which need
  // this mutex to finish.
  lock.unlock();
  { std::lock_guard wait(device->frameCallMutex); }
  lock.lock();
  // Gives up ownership without unlocking, so the mutex is still held on return, as the callers
  // expect when they unlock it.
  lock.release();
  // Forgotten only after the wait, once the frame call in progress is done with them.
  device->callback = nullptr;
  device->callbackData = nullptr;
}

}  // namespace

int __wrap_tavisk_close_device(tavisk_device_internal* handle) {
  // Locked by hand instead of with a guard, because stopFrames adopts the held mutex and hands it
  // back locked. Every path must therefore reach the unlock below.
  fake().mutex.lock();
  fake().record(SdkCall::Close, handle);
  FakeDevice* device = fake().find(handle, true);
  int status = -1;
  if (device != nullptr) {
    stopFrames(device);
    device->open = false;
    // Closing a known camera answers 0 even if it was not open; no queued status is consulted.
    status = 0;
  }
  fake().mutex.unlock();
  return status;
}

void __wrap_tavisk_close_all_devices(void) {
  fake().mutex.lock();
  // One journal entry with a null device stands for the whole call; the cameras closed by it get
  // no Close entries of their own.
  fake().record(SdkCall::CloseAll);
  for (const auto& device : fake().devices) {
    if (!device->open) continue;
    stopFrames(device.get());
    device->open = false;
  }
  fake().mutex.unlock();
}

int __wrap_tavisk_start_preview(tavisk_device_internal* handle, int width, int height,
                                tavisk_frame_callback callback, void* user_data) {
  std::lock_guard lock(fake().mutex);
  fake().record(SdkCall::StartPreview, handle);
  FakeDevice* device = fake().find(handle);
  if (device == nullptr) return -1;
  // Checked before the open state, so a closed camera also uses up a queued status and answers it
  // instead of -6.
  if (auto status = fake().scripted(SdkCall::StartPreview, handle)) return *status;
  if (!device->open) return -6;
  device->previewing = true;
  // The size is stored as asked, without comparing it with the camera's resolutions.
  device->previewSize = QSize(width, height);
  device->callback = callback;
  device->callbackData = user_data;
  return 0;
}

int __wrap_tavisk_stop_preview(tavisk_device_internal* handle) {
  fake().mutex.lock();
  fake().record(SdkCall::StopPreview, handle);
  FakeDevice* device = fake().find(handle, true);
  int status = -1;
  if (device != nullptr) {
    status = fake().scripted(SdkCall::StopPreview, handle).value_or(0);
    // A queued failure leaves the preview running, so frames keep reaching the callback. Stopping
    // a known camera that does not preview answers 0.
    if (status == 0) stopFrames(device);
  }
  fake().mutex.unlock();
  return status;
}

tavisk_image* __wrap_tavisk_capture_frame(tavisk_device_internal* handle) {
  QImage capture;
  {
    std::lock_guard lock(fake().mutex);
    fake().record(SdkCall::Capture, handle);
    FakeDevice* device = fake().find(handle);
    if (device == nullptr || !device->open) return nullptr;
    // Takes a QImage of its own under the lock, so a later change of the scripted image cannot
    // affect the view built below.
    capture = device->capture;
  }
  if (capture.isNull()) return nullptr;
  const tavisk_image_view view = folivox::testing::bgraViewOf(capture);
  tavisk_image* image = nullptr;
  // Goes straight to the real function, so a capture adds no CreateCopy entry and uses up no
  // status queued for that call. The view borrows from the local capture, which lives until the
  // copy is made. The caller owns the result and has to release it.
  return __real_tavisk_image_create_copy(&view, &image) == 0 ? image : nullptr;
}

int __wrap_tavisk_set_rotation(tavisk_device_internal* handle, int degrees) {
  std::lock_guard lock(fake().mutex);
  fake().record(SdkCall::SetRotation, handle);
  FakeDevice* device = fake().find(handle);
  if (device == nullptr) return -1;
  if (auto status = fake().scripted(SdkCall::SetRotation, handle)) return *status;
  if (!device->open) return -6;
  // Only quarter turns below a full one are taken: 270 is stored, while 45, 360 and -90 answer
  // -101 and keep the previous rotation.
  if (degrees != 0 && degrees != 90 && degrees != 180 && degrees != 270) return -101;
  device->rotation = degrees;
  return 0;
}

int __wrap_tavisk_get_rotation(tavisk_device_internal* handle, int* degrees) {
  std::lock_guard lock(fake().mutex);
  FakeDevice* device = fake().find(handle);
  // Reading needs no open camera, unlike setting.
  if (device == nullptr || degrees == nullptr) return -1;
  *degrees = device->rotation;
  return 0;
}

int __wrap_tavisk_set_flip(tavisk_device_internal* handle, int mode) {
  std::lock_guard lock(fake().mutex);
  fake().record(SdkCall::SetFlip, handle);
  FakeDevice* device = fake().find(handle);
  if (device == nullptr) return -1;
  if (auto status = fake().scripted(SdkCall::SetFlip, handle)) return *status;
  if (!device->open) return -6;
  // The mode is stored as given, with no range check.
  device->flip = mode;
  return 0;
}

int __wrap_tavisk_get_flip(tavisk_device_internal* handle, int* mode) {
  std::lock_guard lock(fake().mutex);
  FakeDevice* device = fake().find(handle);
  if (device == nullptr || mode == nullptr) return -1;
  *mode = device->flip;
  return 0;
}

// Properties.

int __wrap_tavisk_list_properties(tavisk_device_internal* handle, tavisk_property_info* array,
                                  int* count) {
  std::lock_guard lock(fake().mutex);
  fake().record(SdkCall::ListProperties, handle);
  FakeDevice* device = fake().find(handle);
  if (count == nullptr) return -1;
  // Precedes the queued status, so a closed camera answers -6 and the status waits for the next
  // call on an open one.
  if (device == nullptr || !device->open) return -6;
  if (auto status = fake().scripted(SdkCall::ListProperties, handle)) return *status;
  const std::vector<tavisk_property_info>& list = device->spec.properties;
  const int total = static_cast<int>(list.size());
  const int capacity = *count;
  // A null array asks only for the count. With five properties and a capacity of 3, three are
  // copied, count becomes 5 and the answer is -2.
  if (array != nullptr) {
    const int copied = std::min(std::max(capacity, 0), total);
    std::memcpy(array, list.data(), sizeof(tavisk_property_info) * static_cast<size_t>(copied));
  }
  *count = device->reportedCount.value_or(total);
  return array != nullptr && capacity < total ? -2 : 0;
}

int __wrap_tavisk_get_property_info(tavisk_device_internal* handle, int id,
                                    tavisk_property_info* out) {
  std::lock_guard lock(fake().mutex);
  if (out == nullptr) return -1;
  *out = tavisk_property_info{};
  // Filled in before the checks, so a failed query leaves a blank record carrying the requested
  // id, not the caller's old contents.
  out->id = id;
  FakeDevice* device = fake().find(handle);
  if (device == nullptr || !device->open) return -6;
  for (const tavisk_property_info& info : device->spec.properties) {
    if (info.id == id) {
      *out = info;
      return 0;
    }
  }
  return -100;
}

int __wrap_tavisk_get_property(tavisk_device_internal* handle, int id, double* value) {
  std::function<void(int)> hook;
  {
    std::lock_guard lock(fake().mutex);
    FakeDevice* device = fake().find(handle);
    if (device != nullptr) hook = device->readHook;
  }
  // Run without the mutex, so the hook may script the fake, for example close or remove this very
  // camera. The device is therefore looked up again afterwards.
  if (hook) hook(id);
  std::lock_guard lock(fake().mutex);
  fake().record(SdkCall::GetProperty, handle);
  FakeDevice* device = fake().find(handle);
  if (value == nullptr) return -1;
  if (device == nullptr || !device->open) return -6;
  if (auto status = fake().scripted(SdkCall::GetProperty, handle)) return *status;
  auto status = device->readStatus.find(id);
  // Unlike a queued status, this one is not used up: it answers each read of this id until it is
  // changed, and 0 means no failure.
  if (status != device->readStatus.end() && status->second != 0) return status->second;
  auto found = device->values.find(id);
  if (found == device->values.end()) return -100;
  *value = found->second;
  return 0;
}

int __wrap_tavisk_set_property(tavisk_device_internal* handle, int id, double value) {
  std::lock_guard lock(fake().mutex);
  fake().record(SdkCall::SetProperty, handle);
  FakeDevice* device = fake().find(handle);
  if (device == nullptr || !device->open) return -6;
  if (auto status = fake().scripted(SdkCall::SetProperty, handle)) return *status;
  auto refused = device->writeStatus.find(id);
  if (refused != device->writeStatus.end() && refused->second != 0) return refused->second;
  // Only ids that already have a value can be written; the value itself is not held to the
  // property's range.
  if (device->values.count(id) == 0) return -100;
  device->values[id] = value;
  return 0;
}

int __wrap_tavisk_reset_properties(tavisk_device_internal* handle) {
  std::lock_guard lock(fake().mutex);
  fake().record(SdkCall::ResetProperties, handle);
  FakeDevice* device = fake().find(handle);
  if (device == nullptr || !device->open) return -6;
  if (auto status = fake().scripted(SdkCall::ResetProperties, handle)) return *status;
  for (const tavisk_property_info& info : device->spec.properties) {
    // Writes the defaults directly, so a scripted write status for a single property does not hold
    // the reset back.
    device->values[info.id] = info.defaultValue;
  }
  return 0;
}

// Wi-Fi cameras.

int __wrap_tavisk_wifi_search_start(const char*) {
  std::lock_guard lock(fake().mutex);
  fake().record(SdkCall::WifiSearchStart);
  if (auto status = fake().scripted(SdkCall::WifiSearchStart)) return *status;
  // Only marks the search as running; search reports come from the test through reportWifiCamera.
  fake().searching = true;
  return 0;
}

int __wrap_tavisk_wifi_search_stop(void) {
  std::lock_guard lock(fake().mutex);
  fake().record(SdkCall::WifiSearchStop);
  fake().searching = false;
  return 0;
}

int __wrap_tavisk_wifi_is_searching(void) {
  std::lock_guard lock(fake().mutex);
  return fake().searching ? 1 : 0;
}

void __wrap_tavisk_wifi_set_search_callback(tavisk_wifi_search_callback callback, void* user_data) {
  std::lock_guard lock(fake().mutex);
  fake().searchCallback = callback;
  fake().searchData = user_data;
}

int __wrap_tavisk_wifi_get_found_count(void) {
  std::lock_guard lock(fake().mutex);
  return static_cast<int>(fake().found.size());
}

int __wrap_tavisk_wifi_get_found_device(int index, char* ip, int ip_size, char* ssid,
                                        int ssid_size) {
  std::lock_guard lock(fake().mutex);
  if (index < 0 || index >= static_cast<int>(fake().found.size())) return -1;
  const auto& [foundIp, foundSsid] = fake().found[static_cast<size_t>(index)];
  const auto copy = [](char* out, int size, const std::string& text) {
    if (out == nullptr || size <= 0) return;
    // Keeps one byte for the terminator: a size of 4 turns "abcdef" into "abc". Longer text is cut
    // silently and the call still answers 0.
    const size_t length = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
  };
  copy(ip, ip_size, foundIp);
  copy(ssid, ssid_size, foundSsid);
  return 0;
}

// A camera that answers becomes a Wi-Fi device, announced to the listener.
int __wrap_tavisk_wifi_add_device(const char* ip) {
  {
    std::lock_guard lock(fake().mutex);
    fake().record(SdkCall::WifiAdd);
    if (ip == nullptr) return -1;
    // The lock's scope closes right after this, because plug runs the listener, which may call
    // wrapped functions, and returns only once it has finished.
    if (auto status = fake().scripted(SdkCall::WifiAdd)) return *status;
  }
  folivox::testing::FakeCameraSpec spec;
  spec.name = std::string("Wi-Fi Camera ") + ip;
  spec.id = std::string("wifi://") + ip;
  spec.transport = TAVISK_TRANSPORT_WIFI;
  // Sets all five capability bits, 0x01 to 0x10.
  spec.capabilities = 0x1F;
  FakeSdk::instance().plug(spec);
  return 0;
}

int __wrap_tavisk_wifi_refresh_resolutions(const char* ip) {
  std::lock_guard lock(fake().mutex);
  fake().record(SdkCall::WifiRefreshResolutions);
  // Only the address is checked; no camera's resolutions change.
  return ip == nullptr ? -1 : 0;
}

int __wrap_tavisk_wifi_set_sta_params(const char* ip, const char*, const char*, const char*) {
  std::lock_guard lock(fake().mutex);
  fake().record(SdkCall::WifiSetSta);
  if (ip == nullptr) return -1;
  // The remaining parameters are ignored, and a null address returns above without using up the
  // queued status.
  return fake().scripted(SdkCall::WifiSetSta).value_or(0);
}

int __wrap_tavisk_wifi_clear_sta_params(const char* ip) {
  std::lock_guard lock(fake().mutex);
  fake().record(SdkCall::WifiClearSta);
  if (ip == nullptr) return -1;
  return fake().scripted(SdkCall::WifiClearSta).value_or(0);
}

// Images: the SDK's own, unless a failure is scripted; releases are counted.

int __wrap_tavisk_image_create_copy(const tavisk_image_view* view, tavisk_image** out) {
  {
    std::lock_guard lock(fake().mutex);
    fake().record(SdkCall::CreateCopy);
    // The presence of a status counts, not its value: a queued 0 answers success while out is
    // never written.
    if (auto status = fake().scripted(SdkCall::CreateCopy)) return *status;
  }
  return __real_tavisk_image_create_copy(view, out);
}

int __wrap_tavisk_image_acquire_view(tavisk_image* image, tavisk_image_view* view) {
  {
    std::lock_guard lock(fake().mutex);
    fake().record(SdkCall::AcquireView);
    if (auto status = fake().scripted(SdkCall::AcquireView)) return *status;
  }
  return __real_tavisk_image_acquire_view(image, view);
}

int __wrap_tavisk_apply_color_mode(const tavisk_image* image, tavisk_color_mode mode,
                                   tavisk_image** out) {
  {
    std::lock_guard lock(fake().mutex);
    fake().record(SdkCall::ApplyColorMode);
    if (auto status = fake().scripted(SdkCall::ApplyColorMode)) return *status;
  }
  // Runs after the lock is gone, so image work on one thread does not hold up other wrapped calls.
  return __real_tavisk_apply_color_mode(image, mode, out);
}

void __wrap_tavisk_image_release_view(tavisk_image_view* view) {
  __real_tavisk_image_release_view(view);
}

tavisk_image* __wrap_tavisk_image_retain(tavisk_image* image) {
  // Retains are not counted, so the release count alone does not tell whether an image is still
  // alive.
  return __real_tavisk_image_retain(image);
}

void __wrap_tavisk_image_release(tavisk_image* image) {
  if (image != nullptr) {
    std::lock_guard lock(fake().mutex);
    // Counts calls by address, not actual destruction: an image retained once and released twice
    // shows 2. An address reused for a later image continues the old count.
    ++fake().releases[image];
  }
  __real_tavisk_image_release(image);
}

}  // extern "C"
