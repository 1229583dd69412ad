// Where the virtual scanner is registered. On Linux a scanning program finds it through the SANE
// configuration line "ostrawel" in the dll.d folder; the store hides which file that is.
#pragma once

#include <cstddef>
#include <string>

class DeviceStore {
 public:
  virtual ~DeviceStore() = default;
  // How many devices are registered, under the current id or the older one. False with `error`
  // filled when the store cannot be read.
  virtual bool countDevices(std::size_t& count, std::string& error) = 0;
  virtual bool registerDevice(const std::string& driverPackage, std::string& error) = 0;
  virtual bool removeDevices(std::string& error) = 0;
};
