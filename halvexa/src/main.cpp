#include <cstdlib>
#include <iostream>

#include "FileDeviceStore.h"
#include "HalvexaCommand.h"
#include "elevation/Administrator.h"

int main(int argc, char** argv) {
  // The SANE configuration folder; HALVEXA_SANE_DIR points a test or a packager elsewhere.
  const char* folder = std::getenv("HALVEXA_SANE_DIR");
  FileDeviceStore store(folder != nullptr ? folder : "/etc/sane.d/dll.d");
  HalvexaEnvironment environment{store, &platform::elevation::runsAsAdministrator, std::cout,
                                 std::cerr};
  return runHalvexa(argc, argv, environment);
}
