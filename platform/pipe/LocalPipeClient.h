// The client half of a local pipe: opening a server's socket, in place of opening a Windows
// named pipe as a file.
#pragma once

#include <string>

#include "pipe/PipeConnection.h"

namespace platform::pipe {

enum class OpenResult {
  Opened,
  NotFound,      // no server listens there (yet, or between its connections)
  Busy,          // the server's queue stayed full for the whole wait
  AccessDenied,  // the socket file may not be used by this user
  Failed,        // anything else, a path no socket can have included
};

// One attempt to connect to the server at `socketPath`. While the server's queue of waiting
// clients is full this waits up to `busyWaitMs` for room, as a wait for a free pipe instance
// does. `connection` holds the open connection on Opened.
OpenResult connectPipe(const std::string& socketPath, int busyWaitMs, PipeConnection& connection);

}  // namespace platform::pipe
