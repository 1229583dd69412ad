// The files that code runs from, in place of GetModuleHandleExW and GetModuleFileNameW.
#pragma once

#include <string>

namespace platform::loader {

// The file of the loaded object (a shared library, or the program) that holds `address`;
// empty when the loader knows no object there.
std::string fileHoldingAddress(const void* address);

// The running program's file, or empty.
std::string runningProgramFile();

}  // namespace platform::loader
