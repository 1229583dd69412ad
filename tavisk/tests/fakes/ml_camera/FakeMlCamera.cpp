// A stand-in for the Wi-Fi camera library, built for the tests: it plays cameras entirely in
// this process (discovery answers, JPEG frames drawn with OpenCV, parameter blocks, failures
// on request) and never opens a socket. Besides the ML_ functions it exports FakeMl_ functions
// through which the tests script it.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <thread>
#include <vector>

// C linkage keeps the names unmangled and default visibility exports them even in a build that
// hides symbols, so they can be found by name.
#define FAKE_API extern "C" __attribute__((visibility("default")))

namespace {

// State of one played camera, keyed by ip in `cameras`. The defaults describe a working camera, so
// a test scripts just what it wants to differ.
struct Camera {
  std::string ssid;
  bool online = true;
  std::vector<std::pair<int, int>> resolutions = {{1280, 720}, {640, 480}};
  int width = 640;
  int height = 480;
  // The count reported in the parameter block; it may exceed the six entries that are actually
  // written.
  int parameterCount = 6;
  // Holds just the controls that were set; a control missing here reads as 40.
  std::map<int, int> values;
  int led = 50;
  int battery = 80;
  int autoFocus = -1;  // last flag sent
  bool oversizeFrames = false;
  // Counts frames per camera, not per handle, so two previews of one camera share the numbering.
  int64_t frames = 0;
};

std::mutex mutex;  // guards everything below
std::map<std::string, Camera> cameras;
std::vector<std::string> handles;  // handle - 1 -> ip
// Picks which online camera answers the next broadcast. FakeMl_Reset leaves it running, so a test
// cannot rely on which camera answers first.
size_t broadcastTurn = 0;
// A 4-byte head whose first byte is the count, then room for 255 entries of three int32 values, 12
// bytes each.
std::vector<uint8_t> resolutionTable(4 + 12 * 255);
std::string lastApCall;
std::map<std::string, int> calls;
std::atomic<int> resolutionDelayMs{0};  // how long a resolution table query takes
// Called by ML_StopPreview before it stops the stream, outside the lock.
std::atomic<void (*)(void*)> stopPreviewHook{nullptr};
std::atomic<void*> stopPreviewHookUser{nullptr};

// Zeroes the whole buffer and copies at most size - 1 bytes, so the text is always terminated and
// long text is cut. The size must be at least 1, as size - 1 would wrap at 0.
void copyText(char* out, size_t size, const std::string& text) {
  std::memset(out, 0, size);
  std::memcpy(out, text.data(), std::min(text.size(), size - 1));
}

// Finds a camera that exists and is online, or returns null. The caller must hold the mutex for as
// long as it uses the pointer, which leads into the map. A null ip is swapped for a literal first,
// because a std::string key cannot be built from null.
Camera* online(const char* ip) {
  auto it = cameras.find(ip != nullptr ? ip : "");
  return it != cameras.end() && it->second.online ? &it->second : nullptr;
}

// Draws the frame number into the picture, so successive frames differ. It touches no shared state
// and can run without the lock.
std::vector<uint8_t> jpegFrame(int width, int height, int64_t number) {
  cv::Mat page(height, width, CV_8UC3, cv::Scalar(230, 235, 240));
  cv::rectangle(page, {width / 8, height / 8, width / 2, height / 3}, cv::Scalar(40, 60, 200),
                cv::FILLED);
  cv::putText(page, std::to_string(number), {width / 4, height * 3 / 4}, cv::FONT_HERSHEY_SIMPLEX,
              1.0, cv::Scalar(0, 0, 0), 2);
  std::vector<uint8_t> bytes;
  cv::imencode(".jpg", page, bytes);
  return bytes;
}

}  // namespace

// ---- scripting ----

FAKE_API void FakeMl_Reset() {
  std::lock_guard lock(mutex);
  cameras.clear();
  handles.clear();
  resolutionDelayMs = 0;
  stopPreviewHook = nullptr;
  calls.clear();
  lastApCall.clear();
}

// Adding an ip again changes its ssid and keeps the rest of its state.
FAKE_API void FakeMl_AddCamera(const char* ip, const char* ssid) {
  std::lock_guard lock(mutex);
  cameras[ip].ssid = ssid;
}

// Like the other setters, this creates the camera with default values if the ip is new.
FAKE_API void FakeMl_SetOnline(const char* ip, int value) {
  std::lock_guard lock(mutex);
  cameras[ip].online = value != 0;
}

FAKE_API void FakeMl_SetResolutionCount(const char* ip, int count) {
  std::lock_guard lock(mutex);
  auto& list = cameras[ip].resolutions;
  list.clear();
  // Makes distinct 16:9 sizes: a count of 3 gives 16x9, 32x18 and 48x27. The camera's current size
  // is left as it was.
  for (int i = 1; i <= count; ++i) list.emplace_back(i * 16, i * 9);
}

FAKE_API void FakeMl_SetParameterCount(const char* ip, int count) {
  std::lock_guard lock(mutex);
  cameras[ip].parameterCount = count;
}

FAKE_API void FakeMl_SetOversizeFrames(const char* ip, int value) {
  std::lock_guard lock(mutex);
  cameras[ip].oversizeFrames = value != 0;
}

FAKE_API void FakeMl_SetResolutionDelay(int milliseconds) { resolutionDelayMs = milliseconds; }

FAKE_API void FakeMl_SetStopPreviewHook(void (*hook)(void*), void* user) {
  // The user pointer is stored before the hook, so a thread in ML_StopPreview that sees the new
  // hook also loads its pointer.
  stopPreviewHookUser = user;
  stopPreviewHook = hook;
}

FAKE_API int FakeMl_LastAutoFocus(const char* ip) {
  std::lock_guard lock(mutex);
  return cameras[ip].autoFocus;
}

// Returns 0 for a name never counted. Counted are ML_StopPreview and the discovery calls, under
// "search:" plus the target.
FAKE_API int FakeMl_Calls(const char* name) {
  std::lock_guard lock(mutex);
  return calls[name];
}

FAKE_API void FakeMl_LastApCall(char* out, int size) {
  std::lock_guard lock(mutex);
  copyText(out, static_cast<size_t>(size), lastApCall);
}

// ---- the library ----

FAKE_API const char* ML_GetLibVersion() { return "fake-1.0"; }

FAKE_API int64_t ML_StartPreview(const char* ip) {
  std::lock_guard lock(mutex);
  if (online(ip) == nullptr) return 0;
  // The handle is the list's size after the push, so the first is 1 and 0 stays free to mean
  // failure.
  handles.push_back(ip);
  return static_cast<int64_t>(handles.size());
}

FAKE_API void ML_StopPreview(int64_t handle) {
  // Runs before the lock is taken: the mutex is not recursive, so a hook calling back into a
  // locking function here would otherwise deadlock.
  if (void (*hook)(void*) = stopPreviewHook.load()) hook(stopPreviewHookUser.load());
  std::lock_guard lock(mutex);
  ++calls["ML_StopPreview"];
  // The slot is emptied, not erased, because erasing would shift the index of later handles. After
  // stopping handle 1, handle 2 still finds its ip at index 1.
  if (handle > 0 && static_cast<size_t>(handle) <= handles.size()) handles[handle - 1].clear();
}

FAKE_API int ML_GetVideoParams(int64_t handle, int* format, int* width, int* height) {
  std::lock_guard lock(mutex);
  if (handle <= 0 || static_cast<size_t>(handle) > handles.size()) return 0;
  // The camera is looked up again on each call, so a preview starts failing as soon as its camera
  // goes offline.
  Camera* camera = online(handles[handle - 1].c_str());
  if (camera == nullptr) return 0;
  *format = 1;
  *width = camera->width;
  *height = camera->height;
  return 1;
}

FAKE_API int ML_IsDeviceConnected(const char* ip) {
  std::lock_guard lock(mutex);
  return online(ip) != nullptr ? 1 : 0;
}

FAKE_API int ML_GetVideoFrame2(int64_t handle, uint8_t* buffer, int64_t* timestamp, int* format) {
  // Paces frames to at most about 100 a second per caller, and sleeps before locking so that other
  // calls are not held up.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  int width, height;
  int64_t number;
  bool oversize;
  {
    // Copies what the frame needs and unlocks, so that the slow drawing and encoding happen
    // outside the lock.
    std::lock_guard lock(mutex);
    if (handle <= 0 || static_cast<size_t>(handle) > handles.size()) return 0;
    Camera* camera = online(handles[handle - 1].c_str());
    if (camera == nullptr) return 0;
    width = camera->width;
    height = camera->height;
    number = camera->frames++;
    oversize = camera->oversizeFrames;
  }
  const std::vector<uint8_t> jpeg = jpegFrame(width, height, number);
  // No buffer size is passed in, so the caller's buffer must hold the whole JPEG.
  std::memcpy(buffer, jpeg.data(), jpeg.size());
  *timestamp = number;
  *format = 0;
  // A whole frame in the buffer, but a length longer than any buffer it was given.
  if (oversize) return 5 * 1024 * 1024;
  return static_cast<int>(jpeg.size());
}

FAKE_API int ML_SendSetResolution(const char* ip, int width, int height) {
  std::lock_guard lock(mutex);
  Camera* camera = online(ip);
  if (camera == nullptr) return 0;
  // Accepts just a listed pair: 1280x720 works by default, 800x600 returns 0 and changes nothing.
  // Later frames and ML_GetVideoParams use the new size.
  for (const auto& [w, h] : camera->resolutions) {
    if (w == width && h == height) {
      camera->width = w;
      camera->height = h;
      return 1;
    }
  }
  return 0;
}

FAKE_API const uint8_t* ML_SendGetResolution(const char* ip) {
  // The delay comes before the lock, so other calls go on during a slow query, and an ip taken
  // offline meanwhile gets null.
  std::this_thread::sleep_for(std::chrono::milliseconds(resolutionDelayMs.load()));
  std::lock_guard lock(mutex);
  Camera* camera = online(ip);
  if (camera == nullptr) return nullptr;
  std::fill(resolutionTable.begin(), resolutionTable.end(), 0);
  // The count is sent in one byte, so longer lists are cut to 255.
  const size_t n = std::min<size_t>(camera->resolutions.size(), 255);
  resolutionTable[0] = static_cast<uint8_t>(n);
  for (size_t i = 0; i < n; ++i) {
    const int32_t pair[3] = {camera->resolutions[i].first, camera->resolutions[i].second, 0};
    // With the default list, 1280, 720, 0 lands at offset 4 and 640, 480, 0 at offset 16.
    std::memcpy(&resolutionTable[4 + i * 12], pair, sizeof pair);
  }
  // Points to the one shared table, which the next successful query for any ip overwrites, so a
  // caller must copy it before then.
  return resolutionTable.data();
}

FAKE_API int ML_SendGetVersionWithIp(const char* ip, char* version) {
  std::lock_guard lock(mutex);
  if (online(ip) == nullptr) return 0;
  copyText(version, 64, "cam-2.1");
  return 1;
}

FAKE_API int ML_SendGetDevSSIDWithIp(const char* target, char* address, char* ssid) {
  std::lock_guard lock(mutex);
  // Counted before any lookup, so searches without an answer count too.
  ++calls[std::string("search:") + target];
  std::string answer;
  if (std::strcmp(target, "255.255.255.255") == 0) {
    std::vector<std::string> up;
    for (const auto& [ip, camera] : cameras) {
      if (camera.online) up.push_back(ip);
    }
    if (up.empty()) return 0;
    // Each broadcast yields one camera, in turn through the map's ip order: with two online,
    // repeated calls alternate between them. The turn does not advance when none is online.
    answer = up[broadcastTurn++ % up.size()];
  } else if (online(target) != nullptr) {
    answer = target;
  } else {
    return 0;
  }
  // The caller's buffers must hold 64 and 128 bytes, since copyText clears the full length.
  copyText(address, 64, answer);
  copyText(ssid, 128, cameras[answer].ssid);
  return 1;
}

FAKE_API int ML_SendGetCameraParams(const char* ip, uint8_t* block) {
  std::lock_guard lock(mutex);
  Camera* camera = online(ip);
  if (camera == nullptr) return 0;
  block[0] = static_cast<uint8_t>(camera->parameterCount);
  // Writes six entries at most, so a block of 4 + 6 * 20 = 124 bytes suffices whatever count is
  // scripted. Entry 2 is 2, 0, 102, 1, 52 at offset 44.
  for (int i = 0; i < camera->parameterCount && i < 6; ++i) {
    const int32_t entry[5] = {i, 0, 100 + i, 1, 50 + i};
    std::memcpy(block + 4 + i * 20, entry, sizeof entry);
  }
  return 1;
}

FAKE_API int ML_SendGetCameraValue(const char* ip, int control) {
  std::lock_guard lock(mutex);
  Camera* camera = online(ip);
  if (camera == nullptr) return -1;
  auto it = camera->values.find(control);
  return it != camera->values.end() ? it->second : 40;
}

FAKE_API int ML_SendSetCameraValue(const char* ip, int control, int value) {
  std::lock_guard lock(mutex);
  Camera* camera = online(ip);
  if (camera == nullptr) return 0;
  // Stored without a range check, and read back unchanged by ML_SendGetCameraValue.
  camera->values[control] = value;
  return 1;
}

FAKE_API int ML_SendSetAutoFocus(const char* ip, int flag) {
  std::lock_guard lock(mutex);
  Camera* camera = online(ip);
  if (camera == nullptr) return 0;
  camera->autoFocus = flag;
  return 1;
}

FAKE_API int ML_SendSetCameraLed(const char* ip, int level) {
  std::lock_guard lock(mutex);
  Camera* camera = online(ip);
  // Levels 0 and 100 are both accepted; a level outside them fails like an offline camera and
  // keeps the old one.
  if (camera == nullptr || level < 0 || level > 100) return 0;
  camera->led = level;
  return 1;
}

FAKE_API int ML_SendGetCameraLed(const char* ip) {
  std::lock_guard lock(mutex);
  Camera* camera = online(ip);
  return camera != nullptr ? camera->led : -1;
}

FAKE_API int ML_SendGetBattery2(const char* ip, int* state, int* percent) {
  std::lock_guard lock(mutex);
  Camera* camera = online(ip);
  if (camera == nullptr) return 0;
  *state = 1;
  *percent = camera->battery;
  return 1;
}

FAKE_API int ML_SendResetCameraParams(const char* ip) {
  std::lock_guard lock(mutex);
  Camera* camera = online(ip);
  if (camera == nullptr) return 0;
  // Controls read as 40 again afterwards; the led level and the autofocus flag are kept.
  camera->values.clear();
  return 1;
}

FAKE_API int ML_SendClearApParams(const char* ip) {
  std::lock_guard lock(mutex);
  // Recorded before the online check, so a test sees the call even when it fails. Just the latest
  // call is kept.
  lastApCall = std::string("clear ") + ip;
  return online(ip) != nullptr ? 1 : 0;
}

FAKE_API int ML_SendApParams(const char* ip, int mode, const char* ssid, const char* password) {
  std::lock_guard lock(mutex);
  // Fields are joined by single spaces, so mode 1 with ssid net and password pw ends in "1 net
  // pw".
  lastApCall = std::string("ap ") + ip + " " + std::to_string(mode) + " " + ssid + " " + password;
  return online(ip) != nullptr ? 1 : 0;
}
