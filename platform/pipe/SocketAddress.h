// Where a pipe's socket file lives, and its socket address.
#pragma once

#include <sys/un.h>

#include <string>

namespace platform::pipe {

// A pipe name with a slash is a path; any other name is a socket in the user's runtime folder
// (XDG_RUNTIME_DIR, else /tmp/runtime-<uid>).
std::string socketPathFor(const std::string& pipeName);

// False when the path is empty or too long for a socket address.
bool socketAddress(const std::string& path, sockaddr_un& address);

}  // namespace platform::pipe
