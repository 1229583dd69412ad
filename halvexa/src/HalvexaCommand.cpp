/*
 * Maps the argument list to calls on the environment's device store, messages on its two streams
 * and an exit code. Listing is answered before the rights check, so it needs no elevation, while
 * everything after that check does. Installing replaces: earlier registrations are removed before
 * the new one is made.
 */
#include "HalvexaCommand.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace {

constexpr const char* kDeviceLine = "Folivox WIA Scanner [ROOT\\FOLIVOX_WIA_SCANNER]\n";

bool install(const std::string& inf, HalvexaEnvironment& environment) {
  std::error_code code;
  const std::filesystem::path absolute = std::filesystem::absolute(inf, code);
  // The !code test comes first because exists() writes to the same variable and would overwrite a
  // failure of absolute().
  const bool exists = !code && std::filesystem::exists(absolute, code);
  if (code) {
    environment.err << "INF cannot be checked: " << absolute.string() << ": " << code.message()
                    << "\n";
    return false;
  }
  if (!exists) {
    environment.err << "INF does not exist: " << absolute.string() << "\n";
    return false;
  }
  std::string error;
  // Existing registrations go only once the INF is known to exist, so a mistyped path leaves the
  // current device in place.
  if (!environment.store.removeDevices(error)) {
    environment.err << "Existing Quendal WIA device cleanup failed.\n";
    return false;
  }
  if (!environment.store.registerDevice(absolute.string(), error)) {
    environment.err << "Root device creation failed: " << error << "\n";
    return false;
  }
  return true;
}

}  // namespace

int runHalvexa(int argc, const char* const* argv, HalvexaEnvironment& environment) {
  if (argc < 2) {
    environment.err << "Usage: Halvexa install INF | uninstall | list\n";
    return 2;
  }
  const std::string command = argv[1];
  if (command == "list") {
    std::size_t devices = 0;
    std::string error;
    if (!environment.store.countDevices(devices, error)) {
      environment.err << "Device list failed: " << error << "\n";
      return 2;
    }
    // Always the current id, also for a device registered under the older one.
    for (std::size_t i = 0; i < devices; ++i) environment.out << kDeviceLine;
    return devices > 0 ? 0 : 1;
  }
  // Tested before the command word is examined, so an unknown word without rights returns 3, not
  // 2.
  if (!environment.isAdministrator()) {
    environment.err << "This command must run from an elevated prompt.\n";
    return 3;
  }
  // An install without an INF does not match here and falls through to the invalid command answer.
  if (command == "install" && argc >= 3) {
    if (!install(argv[2], environment)) return 4;
    environment.out << "Folivox WIA device installed.\n";
    return 0;
  }
  if (command == "uninstall") {
    std::string error;
    if (!environment.store.removeDevices(error)) {
      environment.err << "Device removal failed: " << error << "\n";
      return 5;
    }
    environment.out << "Folivox WIA device removed.\n";
    return 0;
  }
  environment.err << "Invalid command.\n";
  return 2;
}
