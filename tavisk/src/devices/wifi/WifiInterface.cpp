// Exported Wi-Fi camera functions.

#include <system_error>

#include "devices/DeviceManager.h"
#include "devices/wifi/WifiDeviceManager.h"
#include "tavisk/tavisk_device.h"

using namespace tavisk;

extern "C" {

// From the search callback the search thread cannot be joined (std::system_error); the stop
// request stands and the search ends once the callback returns.
TAVISK_API int tavisk_wifi_search_start(const char* targets) {
  try {
    return WifiDeviceManager::instance().startSearch(targets);
  } catch (const std::system_error&) {
    return -1;
  }
}

TAVISK_API int tavisk_wifi_search_stop(void) {
  try {
    WifiDeviceManager::instance().stopSearch();
  } catch (const std::system_error&) {
  }
  return 0;
}

TAVISK_API int tavisk_wifi_is_searching(void) {
  return WifiDeviceManager::instance().isSearching() ? 1 : 0;
}

TAVISK_API void tavisk_wifi_set_search_callback(tavisk_wifi_search_callback callback,
                                                void* user_data) {
  WifiDeviceManager::instance().setSearchCallback(callback, user_data);
}

TAVISK_API int tavisk_wifi_get_found_count(void) {
  return WifiDeviceManager::instance().foundCount();
}

TAVISK_API int tavisk_wifi_get_found_device(int index, char* ip, int ip_size, char* ssid,
                                            int ssid_size) {
  return WifiDeviceManager::instance().copyFoundDevice(index, ip, ip_size, ssid, ssid_size);
}

TAVISK_API int tavisk_wifi_add_device(const char* ip) {
  if (ip == nullptr) return -1;
  const int result = WifiDeviceManager::instance().addManualDevice(ip);
  if (result != 0) return result;
  // Reports the new device to the listener.
  DeviceManager::instance().refreshNow();
  return 0;
}

TAVISK_API int tavisk_wifi_refresh_resolutions(const char* ip) {
  if (ip == nullptr) return -1;
  WifiDeviceManager::instance().refreshResolutions(ip);
  return 0;
}

TAVISK_API int tavisk_wifi_set_sta_params(const char* ip, const char* ssid, const char* password,
                                          const char* static_ip) {
  if (ip == nullptr || ssid == nullptr || password == nullptr) return -1;
  return WifiDeviceManager::instance().setStaParams(ip, ssid, password, static_ip);
}

TAVISK_API int tavisk_wifi_clear_sta_params(const char* ip) {
  if (ip == nullptr) return -1;
  return WifiDeviceManager::instance().clearStaParams(ip);
}

}  // extern "C"
