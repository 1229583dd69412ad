#include "pipe/LocalPipeServer.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "pipe/LocalPipeClient.h"
#include "pipe/SocketAddress.h"

namespace platform::pipe {

LocalPipeServer::~LocalPipeServer() { close(); }

bool LocalPipeServer::listen(const std::string& socketPath) {
  close();
  sockaddr_un address{};
  if (!socketAddress(socketPath, address)) return false;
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

PipeConnection LocalPipeServer::accept(const RefusedPeer& refused) {
  while (fd_ >= 0) {
    const int peer = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return PipeConnection();
    }
    ucred credentials{};
    socklen_t length = sizeof credentials;
    const bool known = ::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0;
    if (known && credentials.uid == ::geteuid()) return PipeConnection(peer);
    ::close(peer);
    if (refused) refused(known ? std::int64_t{credentials.uid} : -1);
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
  PipeConnection connection;
  return connectPipe(socketPath, 0, connection) == OpenResult::Opened;
}

}  // namespace platform::pipe
