#include "elevation/Administrator.h"

#include <unistd.h>

namespace platform::elevation {

bool runsAsAdministrator() { return ::geteuid() == 0; }

}  // namespace platform::elevation
