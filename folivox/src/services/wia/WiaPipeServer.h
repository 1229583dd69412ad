// The serve loop of the scanner pipe: one connection at a time, one request and one reply each.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "pipe/LocalPipeServer.h"
#include "services/wia/ICaptureProvider.h"

namespace quendal::wia {

class WiaPipeServer {
 public:
  // How long a connected client may take to send its request, or to take the reply.
  static constexpr int kClientBudgetMs = 5000;
  static constexpr int kReplyBudgetMs = 30000;

  explicit WiaPipeServer(ICaptureProvider& provider) : provider_(provider) {}

  // Opens the socket; false when it cannot be.
  bool listen(const std::string& path);
  // Serves until `stop` is set and the loop woken: 0 after a normal stop, 4 without a socket.
  int run(const std::atomic<bool>& stop);
  // Wakes a loop blocked in accept and hangs up on the client being served.
  void interrupt();
  // Whether a client's connection is being served at this moment.
  bool isServing() const;

  // A reply in two parts, so a captured image's rows are sent from where they were made.
  struct Reply {
    Bytes head;
    Bytes rows;
  };

  // Reads one request from the stream and writes its reply; a request that stops short, or a
  // malformed header, gets what the protocol says (nothing, or status 2).
  void serveConnection(platform::pipe::PipeStream& stream);
  // The reply to one request and its status; the payload sizes were checked already.
  Reply dispatch(std::uint16_t command, const Bytes& payload, Status& status);

 private:
  ICaptureProvider& provider_;
  platform::pipe::LocalPipeServer server_;
  mutable std::mutex activeMutex_;  // guards active_: interrupt hangs up on it from any thread
  platform::pipe::PipeConnection* active_ = nullptr;
};

}  // namespace quendal::wia
