#include "devices/wifi/MlCameraLoader.h"

#include <unistd.h>

#include <string>

#include "core/Log.h"
#include "core/ProgramFolders.h"

namespace tavisk {

std::mutex mlCallMutex;

namespace {

constexpr const char* kLibraryName = "libml_camera.so";

template <typename Function>
void resolve(const ::platform::loader::SharedLibrary& module, const char* name, Function& slot) {
  slot = module.function<Function>(name);
}

}  // namespace

MlCameraLoader& MlCameraLoader::instance() {
  static MlCameraLoader loader;
  return loader;
}

bool MlCameraLoader::load(const char* name) {
  if (!module) {
    std::string path = name != nullptr ? name : (tavisk::moduleDirectory() / kLibraryName).string();
    module = ::platform::loader::SharedLibrary::open(path);
    if (!module) {
      // The loader's codes: 2 the file is missing, 126 it could not be loaded.
      const unsigned long code = access(path.c_str(), F_OK) != 0 ? 2ul : 126ul;
      writeLog(TAVISK_LOG_WARN, "wifi", "[MlCameraLoader] LoadLibrary failed: %s (err=%lu)",
               path.c_str(), code);
      if (!module.errorText().empty()) {
        writeLog(TAVISK_LOG_DEBUG, "wifi", "[MlCameraLoader] %s", module.errorText().c_str());
      }
      return false;
    }
    module.keepLoaded();
    MlCameraFunctions& t = table;
    resolve(module, "ML_GetLibVersion", t.GetLibVersion);
    resolve(module, "ML_StartPreview", t.StartPreview);
    resolve(module, "ML_StopPreview", t.StopPreview);
    resolve(module, "ML_GetVideoParams", t.GetVideoParams);
    resolve(module, "ML_GetVideoFrame2", t.GetVideoFrame2);
    resolve(module, "ML_SendSetResolution", t.SendSetResolution);
    resolve(module, "ML_SendGetResolution", t.SendGetResolution);
    resolve(module, "ML_SendGetVersionWithIp", t.SendGetVersionWithIp);
    resolve(module, "ML_SendGetDevSSIDWithIp", t.SendGetDevSSIDWithIp);
    resolve(module, "ML_SendGetCameraParams", t.SendGetCameraParams);
    resolve(module, "ML_SendGetCameraValue", t.SendGetCameraValue);
    resolve(module, "ML_SendQueryCameraValue", t.SendQueryCameraValue);
    resolve(module, "ML_SendSetCameraValue", t.SendSetCameraValue);
    resolve(module, "ML_SendSetAutoFocus", t.SendSetAutoFocus);
    resolve(module, "ML_SendSetCameraLed", t.SendSetCameraLed);
    resolve(module, "ML_SendGetCameraLed", t.SendGetCameraLed);
    resolve(module, "ML_SendGetBattery2", t.SendGetBattery2);
    resolve(module, "ML_SendResetCameraParams", t.SendResetCameraParams);
    resolve(module, "ML_SendClearApParams", t.SendClearApParams);
    resolve(module, "ML_SendApParams", t.SendApParams);
    resolve(module, "ML_SendApParamsWithIp", t.SendApParamsWithIp);
    resolve(module, "ML_GetVideoFrame", t.GetVideoFrame);
    resolve(module, "ML_IsDeviceConnected", t.IsDeviceConnected);
    resolve(module, "ML_InitRecord", t.InitRecord);
    resolve(module, "ML_DeInitRecord", t.DeInitRecord);
    resolve(module, "ML_StartRecord", t.StartRecord);
    resolve(module, "ML_SetVideoParams", t.SetVideoParams);
    resolve(module, "ML_AddVideoData", t.AddVideoData);
    resolve(module, "ML_SetAudioParams", t.SetAudioParams);
    resolve(module, "ML_AddAudioData", t.AddAudioData);
    resolve(module, "ML_StopRecord", t.StopRecord);
    resolve(module, "ML_SendSetSSID", t.SendSetSSID);
    resolve(module, "ML_SendSetPassword", t.SendSetPassword);
    resolve(module, "ML_SendClearPass", t.SendClearPass);
    resolve(module, "ML_SendReboot", t.SendReboot);
    resolve(module, "ML_SendGetKeyStatus", t.SendGetKeyStatus);
    resolve(module, "ML_SendGetVersion", t.SendGetVersion);
    resolve(module, "ML_SendSetCameraParams", t.SendSetCameraParams);
    resolve(module, "ML_SendSetChannel", t.SendSetChannel);
    resolve(module, "ML_InitUartSocket", t.InitUartSocket);
    resolve(module, "ML_DeinitUartSocket", t.DeinitUartSocket);
    resolve(module, "ML_UartRecvData", t.UartRecvData);
    resolve(module, "ML_UartSendData", t.UartSendData);
    const bool core = t.GetLibVersion && t.StartPreview && t.StopPreview && t.GetVideoParams &&
                      t.IsDeviceConnected && t.GetVideoFrame2;
    if (!core) {
      writeLog(TAVISK_LOG_WARN, "wifi", "[MlCameraLoader] some core functions missing");
      return false;
    }
    writeLog(TAVISK_LOG_INFO, "wifi", "[MlCameraLoader] loaded %s, lib version: %s", path.c_str(),
             t.GetLibVersion());
  }
  const MlCameraFunctions& t = table;
  return t.GetLibVersion && t.StartPreview && t.StopPreview && t.GetVideoParams &&
         t.IsDeviceConnected && t.GetVideoFrame2;
}

const MlCameraFunctions* mlCamera() {
  const MlCameraLoader& loader = MlCameraLoader::instance();
  return loader.isLoaded() ? &loader.functions() : nullptr;
}

}  // namespace tavisk
