// The administrator check: on Linux the effective user is root.
#pragma once

namespace platform::elevation {

bool runsAsAdministrator();

}  // namespace platform::elevation
