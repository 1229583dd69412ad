#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "devices/DeviceProvider.h"
#include "tavisk/tavisk_device.h"

namespace tavisk {

struct WifiFoundDevice {
  std::string ip;
  std::string ssid;
  std::string id;        // "wifi://" + ip
  bool present = false;  // added as a device and not taken offline
};

// The provider of Wi-Fi document cameras: search, the found list, cameras added by address,
// their health while in use, and station settings.
// Lock order: foundMutex -> recordMutex -> mlCallMutex.
class WifiDeviceManager : public DeviceProvider {
 public:
  static WifiDeviceManager& instance();
  ~WifiDeviceManager() override;

  bool initialize();
  void shutdown();
  int addManualDevice(const char* ip);
  void refreshResolutions(const char* ip);
  int startSearch(const char* targets);
  void stopSearch();
  bool isSearching() const { return searching; }
  void setSearchCallback(tavisk_wifi_search_callback callback, void* userData);
  int setStaParams(const char* ip, const char* ssid, const char* password, const char* staticIp);
  int clearStaParams(const char* ip);
  int foundCount();
  // Copies of one found device's texts into the caller's buffers; -1 outside the list.
  int copyFoundDevice(int index, char* ip, int ipSize, char* ssid, int ssidSize);

  int transport() override { return TAVISK_TRANSPORT_WIFI; }
  int capabilities() override { return 31; }
  void setChangeCallback(ChangeFunction change) override;
  std::vector<tavisk_device_internal*> devices() override;
  int deviceCount() override;
  tavisk_device_internal* deviceAt(int index) override;
  tavisk_device_internal* findDevice(const tavisk_device_internal* device) override;
  const char* deviceId(const tavisk_device_internal* device) override;
  bool ownsDevice(const tavisk_device_internal* device) override;
  void refresh() override;
  int diagnostics(std::vector<tavisk_probe_device_info>& out, int* code) override;
  void purgeStale() override;

 private:
  WifiDeviceManager() = default;

  bool probeDevice(const std::string& ip);
  bool fillResolutions(tavisk_device_internal& record, const std::string& ip);
  bool checkDeviceHealth(const std::string& ip, const std::string& id);
  bool markOffline(const std::string& ip, const std::string& id);
  void startHealthCheck();
  void searchLoop(std::vector<std::string> targets);
  void healthLoop();
  bool listed(const tavisk_device_internal* device);  // caller holds recordMutex
  void freeRecords();

  ChangeFunction changeCallback;
  std::vector<WifiFoundDevice> foundDevices;
  std::mutex foundMutex;                               // guards foundDevices
  std::vector<tavisk_device_internal*> deviceRecords;  // owned
  std::vector<tavisk_device_internal*> staleRecords;   // owned
  std::mutex recordMutex;  // guards both record lists and the records' contents
  std::thread searchThread;
  std::atomic<bool> searching{false};
  std::atomic<bool> searchStop{false};
  std::recursive_mutex searchCallbackMutex;  // guards the callback pair; held while it runs
  tavisk_wifi_search_callback searchCallback = nullptr;
  void* searchUserData = nullptr;
  std::thread healthThread;
  std::atomic<bool> healthRunning{false};
  std::atomic<bool> healthStop{false};
  std::unordered_map<std::string, int32_t> failCounts;  // health thread only
  bool initialized = false;
};

}  // namespace tavisk
