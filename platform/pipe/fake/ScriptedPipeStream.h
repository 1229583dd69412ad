// Test stream: hands out the bytes it was given, as a peer that sent them and hung up would,
// and keeps what is written to it.
#pragma once

#include <algorithm>
#include <cstring>
#include <vector>

#include "pipe/PipeStream.h"

namespace platform::pipe {

class ScriptedPipeStream : public PipeStream {
 public:
  explicit ScriptedPipeStream(std::vector<std::uint8_t> incoming = {})
      : incoming(std::move(incoming)) {}

  // Past the end of the script a read takes what is left and fails.
  bool readAll(std::uint8_t* buffer, std::size_t length, int) override {
    const std::size_t count = std::min(length, incoming.size() - readOffset);
    if (count > 0) std::memcpy(buffer, incoming.data() + readOffset, count);
    readOffset += count;
    return count == length;
  }

  bool writeAll(const std::uint8_t* buffer, std::size_t length, int) override {
    if (writesFail) return length == 0;
    written.insert(written.end(), buffer, buffer + length);
    return true;
  }

  std::vector<std::uint8_t> incoming;
  std::size_t readOffset = 0;
  bool writesFail = false;
  std::vector<std::uint8_t> written;
};

}  // namespace platform::pipe
