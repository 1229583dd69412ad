/*
 * Asks the dynamic loader which object holds an address, and falls back to the process's own
 * executable link when that object is the program.
 */
#include "loader/ModuleFile.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <system_error>

namespace platform::loader {

std::string fileHoldingAddress(const void* address) {
  Dl_info info{};
  link_map* module = nullptr;
  if (::dladdr1(address, &info, reinterpret_cast<void**>(&module), RTLD_DL_LINKMAP) == 0 ||
      module == nullptr) {
    return {};
  }
  // The program itself has no name in the loader's list.
  if (module->l_name == nullptr || module->l_name[0] == '\0') return runningProgramFile();
  return module->l_name;
}

std::string runningProgramFile() {
  std::error_code error;
  // With the error code given, a failed read is reported there instead of thrown.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.string();
}

}  // namespace platform::loader
