#include "pipe/LocalPipeClient.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "pipe/SocketAddress.h"

namespace platform::pipe {

OpenResult connectPipe(const std::string& socketPath, int busyWaitMs, PipeConnection& connection) {
  sockaddr_un address{};
  if (!socketAddress(socketPath, address)) return OpenResult::Failed;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return OpenResult::Failed;
  // A blocking connect waits for room in a full queue up to the send time-out (0 would be
  // forever); the transfers never block, so the time-out matters for nothing else.
  const int waitMs = std::max(1, busyWaitMs);
  const timeval wait{waitMs / 1000, (waitMs % 1000) * 1000};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    connection = PipeConnection(fd);
    return OpenResult::Opened;
  }
  const int error = errno;
  ::close(fd);
  switch (error) {
    case ENOENT:
    case ECONNREFUSED:
      return OpenResult::NotFound;
    case EAGAIN:
    case EINTR:
    case ETIMEDOUT:
      return OpenResult::Busy;
    case EACCES:
    case EPERM:
      return OpenResult::AccessDenied;
    default:
      return OpenResult::Failed;
  }
}

}  // namespace platform::pipe
