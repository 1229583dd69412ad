// A pipe server in place of a Windows named pipe: a Unix domain socket that only processes of
// the same user may use (the socket file is 0600 and every peer's uid is checked).
#pragma once

#include <string>

namespace platform::pipe {

// One accepted connection; closes itself.
class PipeConnection {
 public:
  explicit PipeConnection(int fd = -1) : fd_(fd) {}
  ~PipeConnection();
  PipeConnection(PipeConnection&& other) noexcept;
  PipeConnection& operator=(PipeConnection&& other) noexcept;
  PipeConnection(const PipeConnection&) = delete;
  PipeConnection& operator=(const PipeConnection&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  int descriptor() const { return fd_; }

 private:
  int fd_;
};

class LocalPipeServer {
 public:
  LocalPipeServer() = default;
  ~LocalPipeServer();
  LocalPipeServer(const LocalPipeServer&) = delete;
  LocalPipeServer& operator=(const LocalPipeServer&) = delete;

  // Binds and listens at `socketPath`, replacing a socket file left by a dead server.
  bool listen(const std::string& socketPath);
  // Blocks until a peer of the same user connects; peers of other users are dropped. A closed
  // connection means the server failed and should stop.
  PipeConnection accept();
  void close();

  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

// Connects once and disconnects: wakes a server blocked in accept.
bool pokePipe(const std::string& socketPath);

// Breaks an accepted connection that another thread serves: its reads and writes return at once.
void breakConnection(int descriptor);

}  // namespace platform::pipe
