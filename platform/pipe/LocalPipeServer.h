// A pipe server in place of a Windows named pipe: a Unix domain socket that only processes of
// the same user may use (the socket file is 0600 and every peer's uid is checked).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "pipe/PipeConnection.h"

namespace platform::pipe {

class LocalPipeServer {
 public:
  // Told the user id of a peer that was dropped, -1 when its credentials could not be read.
  using RefusedPeer = std::function<void(std::int64_t uid)>;

  LocalPipeServer() = default;
  ~LocalPipeServer();
  LocalPipeServer(const LocalPipeServer&) = delete;
  LocalPipeServer& operator=(const LocalPipeServer&) = delete;

  // Binds and listens at `socketPath`, replacing a socket file left by a dead server.
  bool listen(const std::string& socketPath);
  // Blocks until a peer of the same user connects; peers of other users are dropped (and
  // reported to `refused`). A closed connection means the server failed and should stop.
  PipeConnection accept(const RefusedPeer& refused = {});
  void close();

  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

// Connects once and disconnects: wakes a server blocked in accept.
bool pokePipe(const std::string& socketPath);

}  // namespace platform::pipe
