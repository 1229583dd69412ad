/*
 * Moves an exact number of bytes by alternating poll with non-blocking calls until the count is
 * reached or the time is up.
 */
#include "protocol/SocketTransfer.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>

namespace quendal::wia {

bool transferAll(int fd, Direction direction, std::uint8_t* buffer, std::size_t length,
                 int budgetMs) {
  using Clock = std::chrono::steady_clock;
  // One deadline for the whole buffer: progress does not extend it, so a peer that trickles bytes
  // still runs out of time.
  const auto deadline = Clock::now() + std::chrono::milliseconds(budgetMs);
  std::size_t done = 0;
  while (done < length) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd waiter{fd, static_cast<short>(direction == Direction::Read ? POLLIN : POLLOUT), 0};
    const int ready = ::poll(&waiter, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    // MSG_DONTWAIT keeps a blocking descriptor from stalling past the deadline; MSG_NOSIGNAL turns
    // a closed peer into an error instead of SIGPIPE.
    const ssize_t moved =
        direction == Direction::Read
            ? ::recv(fd, buffer + done, length - done, MSG_DONTWAIT)
            : ::send(fd, buffer + done, length - done, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (moved < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    // Zero from recv means that the peer closed the connection.
    if (moved <= 0) return false;
    done += static_cast<std::size_t>(moved);
  }
  return true;
}

}  // namespace quendal::wia
