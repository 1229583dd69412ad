// A connected byte stream between the two ends of a local pipe, every transfer bounded by a
// time budget so that neither end can be held by a silent or slow peer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::pipe {

class PipeStream {
 public:
  virtual ~PipeStream() = default;
  // True when all `length` bytes went through before `budgetMs` ran out; false on a time-out, an
  // error or a peer that hung up. A length of 0 succeeds at once.
  virtual bool readAll(std::uint8_t* buffer, std::size_t length, int budgetMs) = 0;
  virtual bool writeAll(const std::uint8_t* buffer, std::size_t length, int budgetMs) = 0;
};

}  // namespace platform::pipe
