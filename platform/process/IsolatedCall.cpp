#include "process/IsolatedCall.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace platform::process {
namespace {

constexpr int kChildFailed = 3;

void writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ::_exit(kChildFailed);
    done += static_cast<size_t>(n);
  }
}

[[noreturn]] void runChild(int fd, const std::function<std::string()>& work) {
  // The process's crash handler must not write a dump for the child's abort.
  ::signal(SIGABRT, SIG_DFL);
  try {
    writeAll(fd, work());
  } catch (...) {
    ::_exit(kChildFailed);
  }
  ::_exit(0);
}

// Reads the pipe until the child closes it; false when the limit passed first.
bool readUntilClosed(int fd, std::chrono::steady_clock::time_point deadline, std::string& bytes) {
  char buffer[16384];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd wait{fd, POLLIN, 0};
    const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace

std::optional<std::string> runIsolated(const std::function<std::string()>& work,
                                       std::chrono::milliseconds limit) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return std::nullopt;
  }
  if (child == 0) {
    ::close(fds[0]);
    runChild(fds[1], work);
  }
  ::close(fds[1]);
  std::string bytes;
  const bool closed = readUntilClosed(fds[0], std::chrono::steady_clock::now() + limit, bytes);
  ::close(fds[0]);
  if (!closed) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!closed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return bytes;
}

}  // namespace platform::process
