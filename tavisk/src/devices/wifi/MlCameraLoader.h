#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "loader/SharedLibrary.h"

namespace tavisk {

// The outside Wi-Fi camera library, loaded at run time and resolved by name. A missing
// function stays null; its callers answer -100 or false.
struct MlCameraFunctions {
  const char* (*GetLibVersion)() = nullptr;
  int64_t (*StartPreview)(const char* ip) = nullptr;
  void (*StopPreview)(int64_t handle) = nullptr;
  int (*GetVideoParams)(int64_t handle, int* format, int* width, int* height) = nullptr;
  int (*GetVideoFrame2)(int64_t handle, uint8_t* buffer, int64_t* timestamp, int* format) = nullptr;
  int (*SendSetResolution)(const char* ip, int width, int height) = nullptr;
  const uint8_t* (*SendGetResolution)(const char* ip) = nullptr;
  int (*SendGetVersionWithIp)(const char* ip, char* version) = nullptr;
  int (*SendGetDevSSIDWithIp)(const char* target, char* address, char* ssid) = nullptr;
  int (*SendGetCameraParams)(const char* ip, uint8_t* block) = nullptr;
  int (*SendGetCameraValue)(const char* ip, int control) = nullptr;
  int (*SendQueryCameraValue)(const char* ip, int control, int32_t* range) = nullptr;
  int (*SendSetCameraValue)(const char* ip, int control, int value) = nullptr;
  int (*SendSetAutoFocus)(const char* ip, int flag) = nullptr;
  int (*SendSetCameraLed)(const char* ip, int level) = nullptr;
  int (*SendGetCameraLed)(const char* ip) = nullptr;
  int (*SendGetBattery2)(const char* ip, int* state, int* percent) = nullptr;
  int (*SendResetCameraParams)(const char* ip) = nullptr;
  int (*SendClearApParams)(const char* ip) = nullptr;
  int (*SendApParams)(const char* ip, int mode, const char* ssid, const char* password) = nullptr;
  int (*SendApParamsWithIp)(const char* ip, int mode, const char* ssid, const char* password,
                            const char* staticIp) = nullptr;
  // Resolved for completeness; nothing calls them.
  void* GetVideoFrame = nullptr;
  void* IsDeviceConnected = nullptr;
  void* InitRecord = nullptr;
  void* DeInitRecord = nullptr;
  void* StartRecord = nullptr;
  void* SetVideoParams = nullptr;
  void* AddVideoData = nullptr;
  void* SetAudioParams = nullptr;
  void* AddAudioData = nullptr;
  void* StopRecord = nullptr;
  void* SendSetSSID = nullptr;
  void* SendSetPassword = nullptr;
  void* SendClearPass = nullptr;
  void* SendReboot = nullptr;
  void* SendGetKeyStatus = nullptr;
  void* SendGetVersion = nullptr;
  void* SendSetCameraParams = nullptr;
  void* SendSetChannel = nullptr;
  void* InitUartSocket = nullptr;
  void* DeinitUartSocket = nullptr;
  void* UartRecvData = nullptr;
  void* UartSendData = nullptr;
};

// Serialises the library's probe, resolution-table and search queries.
extern std::mutex mlCallMutex;

class MlCameraLoader {
 public:
  static MlCameraLoader& instance();

  // Loads "libml_camera.so" beside the SDK library, or the given file; once per process.
  // True when the core functions exist.
  bool load(const char* name = nullptr);
  bool isLoaded() const { return module.isOpen(); }
  // The resolved functions; all null until a load succeeded in opening the library.
  const MlCameraFunctions& functions() const { return table; }

 private:
  MlCameraLoader() = default;
  ::platform::loader::SharedLibrary module;  // kept loaded for the process once open
  MlCameraFunctions table;
};

// The functions when the library is loaded, else null.
const MlCameraFunctions* mlCamera();

}  // namespace tavisk
