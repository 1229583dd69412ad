#include "pipe/SocketAddress.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace platform::pipe {

std::string socketPathFor(const std::string& pipeName) {
  if (pipeName.find('/') != std::string::npos) return pipeName;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string folder = runtime != nullptr && runtime[0] != '\0'
                                 ? std::string(runtime)
                                 : "/tmp/runtime-" + std::to_string(::getuid());
  return folder + "/" + pipeName;
}

bool socketAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace platform::pipe
