// Exported life-cycle, version, data-directory, log and hardware-encoder functions.

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "bookscan/fingers/FingerRemovalModels.h"
#include "bookscan/tone/SealDetectorCache.h"
#include "core/DataDirectory.h"
#include "core/DeviceProfile.h"
#include "core/Log.h"
#include "core/Version.h"
#include "devices/DeviceManager.h"
#include "devices/wifi/WifiDeviceManager.h"
#include "ocr/OCREngineFactory.h"
#include "recorder/HwAccelProbe.h"
#include "tavisk/tavisk_core.h"

using namespace tavisk;

extern "C" {

TAVISK_API int tavisk_initialize(void) {
  // A missing or broken device profile only costs the virtual resolutions.
  const std::string profile = profilePath();
  if (profile.empty()) {
    // The profile of an earlier initialisation must not outlive its file.
    DeviceProfile::instance() = DeviceProfile();
    writeLog(TAVISK_LOG_WARN, "profile", "[tavisk_initialize] profile path not resolved");
  } else if (!DeviceProfile::instance().load(profile)) {
    writeLog(TAVISK_LOG_WARN, "profile", "[tavisk_initialize] profile load failed: %s",
             profile.c_str());
  }
  // Cameras present now are reported when a listener registers.
  DeviceManager::instance().ensureUsbProvider();
  WifiDeviceManager& wifi = WifiDeviceManager::instance();
  wifi.initialize();
  DeviceManager::instance().addProvider(&wifi);
  writeLog(TAVISK_LOG_INFO, "core", "[tavisk_initialize] v%s %s %s", kVersion, kPlatform,
           kArchitecture);
  return 0;
}

TAVISK_API int tavisk_uninitialize(void) {
  writeLog(TAVISK_LOG_INFO, "core", "[tavisk_uninitialize]");
  // No refresh may read the Wi-Fi records while they are freed.
  DeviceManager::instance().stopWatching();
  WifiDeviceManager::instance().shutdown();
  quendal::bookscan::releaseFingerRemovalModels();
  quendal::bookscan::releaseSealDetectorCache();
  releaseOCREngine();
  DeviceManager::instance().shutdown();
  return 0;
}

TAVISK_API int tavisk_get_version(char* buffer, int buffer_size) {
  if (buffer == nullptr) return -1;
  if (buffer_size <= 5) return -2;
  char text[512];
  // The local buffer bounds the text, whatever size the caller claims.
  const size_t limit =
      buffer_size < static_cast<int>(sizeof text) ? static_cast<size_t>(buffer_size) : sizeof text;
  const int length =
      std::snprintf(text, limit, "TAVISK Version: %s, Platform: %s, Architecture: %s", kVersion,
                    kPlatform, kArchitecture);
  if (length < 0) return -1;
  if (length >= buffer_size || static_cast<size_t>(length) >= sizeof text) return -2;
  std::memcpy(buffer, text, static_cast<size_t>(length) + 1);
  return 0;
}

TAVISK_API int tavisk_set_data_directory(const char* path) {
  // Trimmed before the check: "folder/" and "folder\\" name the folder itself.
  const std::string folder = trimmedDataDirectory(path != nullptr ? path : "");
  if (!folder.empty()) {
    // Only an existing folder can hold a profile or models; the setting in use stays.
    std::error_code error;
    if (folder.size() >= PATH_MAX || !std::filesystem::is_directory(folder, error)) {
      writeLog(TAVISK_LOG_ERROR, "core", "[tavisk_set_data_directory] not a folder: %.*s", 256,
               path);
      return -1;
    }
  }
  setDataDirectory(folder);
  writeLog(TAVISK_LOG_INFO, "core", "[tavisk_set_data_directory] %s",
           path != nullptr ? path : "(default)");
  return 0;
}

TAVISK_API void tavisk_set_log_callback(tavisk_log_callback callback, void* user_data) {
  setLogCallback(callback, user_data);
}

TAVISK_API int tavisk_get_hw_accel_caps(tavisk_hw_accel_caps* caps) {
  if (caps == nullptr) return -1;
  probeHwAccelCaps(caps);
  return 0;
}

TAVISK_API int tavisk_is_hw_accel_available(int kind) { return isHwAccelAvailable(kind) ? 1 : 0; }

}  // extern "C"
