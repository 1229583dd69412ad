#include "devices/wifi/WifiDeviceManager.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "core/Log.h"
#include "devices/CameraRegistry.h"
#include "devices/DeviceManager.h"
#include "devices/wifi/MlCameraLoader.h"

namespace tavisk {
namespace {

constexpr const char* kBroadcastTarget = "255.255.255.255";
constexpr auto kSearchPause = std::chrono::milliseconds(100);
constexpr auto kHealthPeriod = std::chrono::milliseconds(1000);
constexpr auto kHealthSlice = std::chrono::milliseconds(100);
constexpr int kOfflineFailures = 2;
constexpr int64_t kFrameAgeLimitMs = 2000;
constexpr int64_t kFirstFrameGraceMs = 14999;
constexpr int kResolutionEntryBytes = 12;

// Set on the search thread, which may not touch `searchThread` (the starter may still be
// storing it) nor join itself.
thread_local bool onSearchThread = false;

tavisk_device_internal* allocateRecord() {
  return static_cast<tavisk_device_internal*>(std::calloc(1, sizeof(tavisk_device_internal)));
}

void copyText(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

std::string wifiId(const std::string& ip) { return "wifi://" + ip; }

// Zero-terminated copies bounded as the library's buffers are.
std::string bounded(const char* text, size_t limit) {
  return text != nullptr ? std::string(text, strnlen(text, limit)) : std::string();
}

}  // namespace

WifiDeviceManager& WifiDeviceManager::instance() {
  static WifiDeviceManager manager;
  return manager;
}

WifiDeviceManager::~WifiDeviceManager() { shutdown(); }

bool WifiDeviceManager::initialize() {
  if (!initialized) {
    MlCameraLoader& loader = MlCameraLoader::instance();
    if (!loader.isLoaded()) loader.load();
    if (loader.isLoaded() && loader.functions().GetLibVersion != nullptr) {
      writeLog(TAVISK_LOG_INFO, "wifi", "[WifiDeviceManager] ml_camera version: %s",
               loader.functions().GetLibVersion());
    }
    initialized = true;
  }
  return true;
}

void WifiDeviceManager::freeRecords() {
  for (tavisk_device_internal* record : deviceRecords) std::free(record);
  for (tavisk_device_internal* record : staleRecords) std::free(record);
  deviceRecords.clear();
  staleRecords.clear();
}

void WifiDeviceManager::shutdown() {
  healthStop = true;
  if (healthThread.get_id() != std::this_thread::get_id()) {
    if (healthThread.joinable()) healthThread.join();
    healthRunning = false;
    failCounts.clear();
  }
  stopSearch();
  {
    std::lock_guard lock(recordMutex);
    freeRecords();
  }
  {
    std::lock_guard lock(foundMutex);
    foundDevices.clear();
  }
  initialized = false;
}

void WifiDeviceManager::setChangeCallback(ChangeFunction change) {
  changeCallback = std::move(change);
}

std::vector<tavisk_device_internal*> WifiDeviceManager::devices() {
  std::lock_guard lock(recordMutex);
  return deviceRecords;
}

int WifiDeviceManager::deviceCount() {
  std::lock_guard lock(recordMutex);
  return static_cast<int>(deviceRecords.size());
}

tavisk_device_internal* WifiDeviceManager::deviceAt(int index) {
  std::lock_guard lock(recordMutex);
  if (index < 0 || index >= static_cast<int>(deviceRecords.size())) return nullptr;
  return deviceRecords[static_cast<size_t>(index)];
}

bool WifiDeviceManager::listed(const tavisk_device_internal* device) {
  if (device == nullptr) return false;
  return std::find(deviceRecords.begin(), deviceRecords.end(), device) != deviceRecords.end() ||
         std::find(staleRecords.begin(), staleRecords.end(), device) != staleRecords.end();
}

tavisk_device_internal* WifiDeviceManager::findDevice(const tavisk_device_internal* device) {
  std::lock_guard lock(recordMutex);
  return listed(device) ? const_cast<tavisk_device_internal*>(device) : nullptr;
}

const char* WifiDeviceManager::deviceId(const tavisk_device_internal* device) {
  const tavisk_device_internal* found = findDevice(device);
  return found != nullptr ? found->id : nullptr;
}

bool WifiDeviceManager::ownsDevice(const tavisk_device_internal* device) {
  std::lock_guard lock(recordMutex);
  return listed(device);
}

int WifiDeviceManager::diagnostics(std::vector<tavisk_probe_device_info>&, int* code) {
  if (code != nullptr) *code = 0;
  return kDiagnosticsNone;
}

void WifiDeviceManager::purgeStale() {
  std::lock_guard lock(recordMutex);
  for (tavisk_device_internal* record : staleRecords) std::free(record);
  staleRecords.clear();
}

bool WifiDeviceManager::fillResolutions(tavisk_device_internal& record, const std::string& ip) {
  const MlCameraFunctions* ml = mlCamera();
  if (ml == nullptr || ml->SendGetResolution == nullptr) return false;
  std::lock_guard call(mlCallMutex);
  const uint8_t* table = ml->SendGetResolution(ip.c_str());
  if (table == nullptr || table[0] == 0) return false;
  std::memset(record.virtualFlags, 0, sizeof record.virtualFlags);
  const int n = std::min<int>(table[0], kMaxResolutions);
  for (int i = 0; i < n; ++i) {
    const uint8_t* entry = table + 4 + i * kResolutionEntryBytes;
    std::memcpy(&record.resolutions[i].width, entry, 4);
    std::memcpy(&record.resolutions[i].height, entry + 4, 4);
  }
  record.resolutionCount = n;
  record.realResolutionCount = n;
  auto area = [](const ResolutionPair& r) { return int64_t{r.width} * r.height; };
  for (int i = 0; i + 1 < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (area(record.resolutions[j]) > area(record.resolutions[i])) {
        std::swap(record.resolutions[i], record.resolutions[j]);
        std::swap(record.virtualFlags[i], record.virtualFlags[j]);
      }
    }
  }
  return true;
}

void WifiDeviceManager::refresh() {
  std::lock_guard found(foundMutex);
  std::lock_guard records(recordMutex);
  std::vector<tavisk_device_internal*> old;
  old.swap(deviceRecords);
  for (const WifiFoundDevice& device : foundDevices) {
    if (!device.present) continue;
    auto same = std::find_if(old.begin(), old.end(),
                             [&device](tavisk_device_internal* r) { return device.id == r->id; });
    tavisk_device_internal* record = nullptr;
    if (same != old.end()) {
      record = *same;
      old.erase(same);
    } else {
      record = allocateRecord();
      if (record == nullptr) continue;
      copyText(record->id, sizeof record->id, device.id);
      copyText(record->vidText, sizeof record->vidText, "WIFI");
      copyText(record->pidText, sizeof record->pidText, "MLNK");
    }
    std::string name = "WiFi";
    if (!device.ssid.empty()) name += " (" + device.ssid + ")";
    name += " [" + device.ip + "]";
    copyText(record->name, sizeof record->name, name);
    fillResolutions(*record, device.ip);
    deviceRecords.push_back(record);
  }
  staleRecords.insert(staleRecords.end(), old.begin(), old.end());
}

bool WifiDeviceManager::probeDevice(const std::string& ip) {
  const MlCameraFunctions* ml = mlCamera();
  if (ml == nullptr || ip.empty()) return false;
  std::lock_guard call(mlCallMutex);
  if (ml->SendGetResolution != nullptr) {
    const uint8_t* table = ml->SendGetResolution(ip.c_str());
    if (table != nullptr && table[0] != 0) return true;
  }
  if (ml->SendGetVersionWithIp != nullptr) {
    char version[64] = {};
    if (ml->SendGetVersionWithIp(ip.c_str(), version) > 0 && version[0] != '\0') return true;
  }
  if (ml->SendGetDevSSIDWithIp != nullptr) {
    char address[64] = {};
    char ssid[128] = {};
    if (ml->SendGetDevSSIDWithIp(ip.c_str(), address, ssid) > 0 && address[0] != '\0') {
      return true;
    }
  }
  return false;
}

int WifiDeviceManager::addManualDevice(const char* ip) {
  if (ip == nullptr || ip[0] == '\0') return -1;
  if (mlCamera() == nullptr) {
    writeLog(TAVISK_LOG_ERROR, "wifi", "[addManualDevice] ml_camera.dll not loaded");
    return -100;
  }
  const std::string address = ip;
  if (!probeDevice(address)) {
    writeLog(TAVISK_LOG_ERROR, "wifi", "[addManualDevice] device not reachable at %s", ip);
    return -7;
  }
  {
    std::lock_guard lock(foundMutex);
    auto it = std::find_if(foundDevices.begin(), foundDevices.end(),
                           [&address](const WifiFoundDevice& d) { return d.ip == address; });
    if (it != foundDevices.end()) {
      it->present = true;
    } else {
      foundDevices.push_back({address, "", wifiId(address), true});
    }
  }
  refresh();
  startHealthCheck();
  return 0;
}

void WifiDeviceManager::refreshResolutions(const char* ip) {
  const std::string id = wifiId(ip);
  std::lock_guard lock(recordMutex);
  for (tavisk_device_internal* record : deviceRecords) {
    if (id != record->id) continue;
    if (fillResolutions(*record, ip)) {
      writeLog(TAVISK_LOG_INFO, "wifi", "[refreshResolutions] got %d resolutions for %s",
               record->resolutionCount, ip);
    }
    return;
  }
}

int WifiDeviceManager::startSearch(const char* targets) {
  const MlCameraFunctions* ml = mlCamera();
  if (ml == nullptr || ml->SendGetDevSSIDWithIp == nullptr) {
    writeLog(TAVISK_LOG_ERROR, "wifi",
             "[WifiDeviceManager] ml_camera not loaded or search API missing");
    return -1;
  }
  stopSearch();
  {
    std::lock_guard lock(foundMutex);
    std::erase_if(foundDevices, [](const WifiFoundDevice& d) { return !d.present; });
  }
  std::vector<std::string> list;
  if (targets != nullptr) {
    const std::string text = targets;
    size_t start = 0;
    while (start <= text.size()) {
      const size_t end = std::min(text.find(';', start), text.size());
      if (end > start) list.push_back(text.substr(start, end - start));
      start = end + 1;
    }
  }
  if (list.empty()) list.push_back(kBroadcastTarget);
  searchStop = false;
  searching = true;
  searchThread = std::thread([this, list] { searchLoop(list); });
  return 0;
}

void WifiDeviceManager::stopSearch() {
  searchStop = true;
  if (onSearchThread)
    throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur));
  if (searchThread.joinable()) searchThread.join();
  searching = false;
}

void WifiDeviceManager::setSearchCallback(tavisk_wifi_search_callback callback, void* userData) {
  std::lock_guard lock(searchCallbackMutex);  // waits for a callback that is running
  searchCallback = callback;
  searchUserData = userData;
}

void WifiDeviceManager::searchLoop(std::vector<std::string> targets) {
  onSearchThread = true;
  const MlCameraFunctions* ml = mlCamera();
  if (ml == nullptr || ml->SendGetDevSSIDWithIp == nullptr) {
    searching = false;
    return;
  }
  while (!searchStop) {
    for (const std::string& target : targets) {
      if (searchStop) break;
      char addressBuffer[64] = {};
      char ssidBuffer[128] = {};
      int answer;
      {
        std::lock_guard call(mlCallMutex);
        answer = ml->SendGetDevSSIDWithIp(target.c_str(), addressBuffer, ssidBuffer);
      }
      const std::string address = bounded(addressBuffer, sizeof addressBuffer - 1);
      const std::string ssid = bounded(ssidBuffer, sizeof ssidBuffer - 1);
      if (answer > 0 && !address.empty()) {
        bool isNew = false;
        {
          std::lock_guard lock(foundMutex);
          auto it = std::find_if(foundDevices.begin(), foundDevices.end(),
                                 [&address](const WifiFoundDevice& d) { return d.ip == address; });
          if (it != foundDevices.end()) {
            if (!ssid.empty()) it->ssid = ssid;
          } else {
            foundDevices.push_back({address, ssid, wifiId(address), false});
            isNew = true;
            writeLog(TAVISK_LOG_INFO, "wifi", "[search] found device ip=%s ssid=%s (via %s)",
                     address.c_str(), ssid.c_str(), target.c_str());
          }
        }
        if (isNew) {
          std::lock_guard lock(searchCallbackMutex);
          if (searchCallback != nullptr) {
            searchCallback(address.c_str(), ssid.c_str(), searchUserData);
          }
        }
      }
      std::this_thread::sleep_for(kSearchPause);
    }
  }
  searching = false;
}

int WifiDeviceManager::foundCount() {
  std::lock_guard lock(foundMutex);
  return static_cast<int>(foundDevices.size());
}

int WifiDeviceManager::copyFoundDevice(int index, char* ip, int ipSize, char* ssid, int ssidSize) {
  std::lock_guard lock(foundMutex);
  if (index < 0 || index >= static_cast<int>(foundDevices.size())) return -1;
  const WifiFoundDevice& device = foundDevices[static_cast<size_t>(index)];
  if (ip != nullptr && ipSize > 0) copyText(ip, static_cast<size_t>(ipSize), device.ip);
  if (ssid != nullptr && ssidSize > 0) copyText(ssid, static_cast<size_t>(ssidSize), device.ssid);
  return 0;
}

void WifiDeviceManager::startHealthCheck() {
  if (healthRunning) return;
  if (healthThread.joinable()) {
    if (healthThread.get_id() == std::this_thread::get_id()) return;
    healthThread.join();
  }
  healthStop = false;
  healthRunning = true;
  healthThread = std::thread([this] { healthLoop(); });
}

bool WifiDeviceManager::checkDeviceHealth(const std::string& ip, const std::string& id) {
  CameraRegistry& registry = CameraRegistry::instance();
  const bool preview = registry.isPreviewing(id.c_str());
  if (searching && preview) {
    failCounts[ip] = 0;
    return true;
  }
  const bool probe = probeDevice(ip);
  int64_t age = -1;
  bool hasFrame = false;
  bool pass = probe;
  if (preview) {
    age = registry.wifiFrameIdleMs(id.c_str());
    hasFrame = registry.wifiHasFrame(id.c_str());
    if (hasFrame) {
      pass = age >= 0 && age < kFrameAgeLimitMs;
    } else if (age <= kFirstFrameGraceMs) {
      pass = true;
    }
  }
  if (pass) {
    failCounts[ip] = 0;
    return true;
  }
  const int count = ++failCounts[ip];
  writeLog(TAVISK_LOG_WARN, "wifi",
           "[health] device %s unhealthy (fail %d/%d, preview=%d, hasFrame=%d, frameIdle=%lld, "
           "probe=%d)",
           ip.c_str(), count, kOfflineFailures, preview ? 1 : 0, hasFrame ? 1 : 0,
           static_cast<long long>(age), probe ? 1 : 0);
  return count < kOfflineFailures;
}

bool WifiDeviceManager::markOffline(const std::string& ip, const std::string&) {
  {
    std::lock_guard lock(foundMutex);
    auto it = std::find_if(foundDevices.begin(), foundDevices.end(),
                           [&ip](const WifiFoundDevice& d) { return d.ip == ip && d.present; });
    if (it == foundDevices.end()) return false;
    it->present = false;
  }
  writeLog(TAVISK_LOG_INFO, "wifi", "[health] removing offline WiFi device %s", ip.c_str());
  refresh();
  failCounts.erase(ip);
  DeviceManager::instance().notifyChanges();
  return true;
}

void WifiDeviceManager::healthLoop() {
  while (!healthStop) {
    std::vector<std::pair<std::string, std::string>> cameras;
    {
      std::lock_guard lock(foundMutex);
      for (const WifiFoundDevice& device : foundDevices) {
        if (device.present) cameras.emplace_back(device.ip, device.id);
      }
    }
    if (cameras.empty()) {
      healthStop = true;
      break;
    }
    for (const auto& [ip, id] : cameras) {
      if (healthStop) break;
      if (!checkDeviceHealth(ip, id)) markOffline(ip, id);
    }
    // A second from the end of the pass: slow probes do not bring the next check closer.
    const auto passEnd = std::chrono::steady_clock::now();
    while (!healthStop && std::chrono::steady_clock::now() - passEnd < kHealthPeriod) {
      std::this_thread::sleep_for(kHealthSlice);
    }
  }
  healthRunning = false;
}

int WifiDeviceManager::setStaParams(const char* ip, const char* ssid, const char* password,
                                    const char* staticIp) {
  const MlCameraFunctions* ml = mlCamera();
  const std::string address = bounded(ip, 63);
  const std::string network = bounded(ssid, 127);
  const std::string secret = bounded(password, 127);
  const std::string fixed = bounded(staticIp, 63);
  int result;
  if (!fixed.empty() && ml != nullptr && ml->SendApParamsWithIp != nullptr) {
    result =
        ml->SendApParamsWithIp(address.c_str(), 2, network.c_str(), secret.c_str(), fixed.c_str());
  } else if (ml == nullptr || ml->SendApParams == nullptr) {
    return -100;
  } else {
    result = ml->SendApParams(address.c_str(), 2, network.c_str(), secret.c_str());
  }
  return result > 0 ? 0 : -104;
}

int WifiDeviceManager::clearStaParams(const char* ip) {
  const MlCameraFunctions* ml = mlCamera();
  if (ml == nullptr || ml->SendClearApParams == nullptr) return -100;
  return ml->SendClearApParams(bounded(ip, 63).c_str()) > 0 ? 0 : -104;
}

}  // namespace tavisk
