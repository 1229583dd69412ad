// Starting the application again at the end of the apply phase, detached from the helper.
#pragma once

#include <string>

namespace tindrel {

// Starts `program` with `argument` (none when empty). When the helper was elevated by pkexec,
// the program runs as the user who asked for the update, never as the administrator.
// False when it could not be started.
bool launchProgram(const std::string& program, const std::string& argument);

}  // namespace tindrel
