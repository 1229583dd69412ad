// The device store as a SANE dll.d file holding the backend's name ("ostrawel"); older files that
// still name the device by its former id are recognised and removed too. Each file that holds
// the line is one registered device.
#pragma once

#include "DeviceStore.h"

class FileDeviceStore : public DeviceStore {
 public:
  // `configFolder` is the SANE dll.d folder, for example "/etc/sane.d/dll.d".
  explicit FileDeviceStore(std::string configFolder) : folder_(std::move(configFolder)) {}

  bool countDevices(std::size_t& count, std::string& error) override;
  bool registerDevice(const std::string& driverPackage, std::string& error) override;
  bool removeDevices(std::string& error) override;

  static constexpr const char* kBackendLine = "ostrawel";
  static constexpr const char* kFileName = "folivox-wia-scanner";
  static constexpr const char* kOlderFileName = "quendalwiamvp";

 private:
  std::string folder_;
};
