#include "pipe/PipeConnection.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace platform::pipe {
namespace {

enum class Direction { Read, Write };

bool transferAll(int fd, Direction direction, std::uint8_t* buffer, std::size_t length,
                 int budgetMs) {
  using Clock = std::chrono::steady_clock;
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
    const ssize_t moved =
        direction == Direction::Read
            ? ::recv(fd, buffer + done, length - done, MSG_DONTWAIT)
            : ::send(fd, buffer + done, length - done, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (moved < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (moved <= 0) return false;
    done += static_cast<std::size_t>(moved);
  }
  return true;
}

}  // namespace

PipeConnection::~PipeConnection() {
  if (fd_ >= 0) ::close(fd_);
}

PipeConnection::PipeConnection(PipeConnection&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

PipeConnection& PipeConnection::operator=(PipeConnection&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

bool PipeConnection::readAll(std::uint8_t* buffer, std::size_t length, int budgetMs) {
  return length == 0 || (fd_ >= 0 && transferAll(fd_, Direction::Read, buffer, length, budgetMs));
}

bool PipeConnection::writeAll(const std::uint8_t* buffer, std::size_t length, int budgetMs) {
  // send() only reads the buffer.
  return length == 0 ||
         (fd_ >= 0 &&
          transferAll(fd_, Direction::Write, const_cast<std::uint8_t*>(buffer), length, budgetMs));
}

void PipeConnection::hangUp() {
  if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
}

}  // namespace platform::pipe
