// The device tool's command line: install, uninstall and list the virtual scanner.
#pragma once

#include <functional>
#include <iosfwd>

#include "DeviceStore.h"

struct HalvexaEnvironment {
  DeviceStore& store;
  std::function<bool()> isAdministrator;
  std::ostream& out;
  std::ostream& err;
};

// The exit code: 0 success, 1 nothing listed, 2 usage, 3 not administrator, 4 install failed,
// 5 uninstall failed.
int runHalvexa(int argc, const char* const* argv, HalvexaEnvironment& environment);
