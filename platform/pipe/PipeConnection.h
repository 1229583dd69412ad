// One connected end of a local pipe (a Unix stream socket); closes itself.
#pragma once

#include "pipe/PipeStream.h"

namespace platform::pipe {

class PipeConnection : public PipeStream {
 public:
  // Adopts a connected stream socket, or none.
  explicit PipeConnection(int fd = -1) : fd_(fd) {}
  ~PipeConnection() override;
  PipeConnection(PipeConnection&& other) noexcept;
  PipeConnection& operator=(PipeConnection&& other) noexcept;
  PipeConnection(const PipeConnection&) = delete;
  PipeConnection& operator=(const PipeConnection&) = delete;

  bool isOpen() const { return fd_ >= 0; }

  bool readAll(std::uint8_t* buffer, std::size_t length, int budgetMs) override;
  bool writeAll(const std::uint8_t* buffer, std::size_t length, int budgetMs) override;

  // Ends both directions without closing, so a transfer blocked on another thread returns at
  // once; the connection stays valid until its owner drops it.
  void hangUp();

 private:
  int fd_;
};

}  // namespace platform::pipe
