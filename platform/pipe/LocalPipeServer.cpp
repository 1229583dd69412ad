#include "pipe/LocalPipeServer.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::pipe {
namespace {

bool fillAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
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

LocalPipeServer::~LocalPipeServer() { close(); }

bool LocalPipeServer::listen(const std::string& socketPath) {
  close();
  sockaddr_un address{};
  if (!fillAddress(socketPath, address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // A socket file whose server died refuses connections; anything else at that path is kept.
  struct stat info {};
  if (::lstat(socketPath.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && !pokePipe(socketPath)) {
    ::unlink(socketPath.c_str());
  }
  const mode_t previousMask = ::umask(077);
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::umask(previousMask);
  if (!bound || ::listen(fd, 8) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  path_ = socketPath;
  return true;
}

PipeConnection LocalPipeServer::accept() {
  while (fd_ >= 0) {
    const int peer = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return PipeConnection();
    }
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
        credentials.uid == ::geteuid()) {
      return PipeConnection(peer);
    }
    ::close(peer);
  }
  return PipeConnection();
}

void LocalPipeServer::close() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink(path_.c_str());
  path_.clear();
}

bool pokePipe(const std::string& socketPath) {
  sockaddr_un address{};
  if (!fillAddress(socketPath, address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

void breakConnection(int descriptor) { ::shutdown(descriptor, SHUT_RDWR); }

}  // namespace platform::pipe
