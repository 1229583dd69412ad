// Moves a whole buffer through a stream socket within a time budget, so that neither end of the
// scanner pipe can be held by a silent or slow peer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quendal::wia {

enum class Direction { Read, Write };

// True when all `length` bytes went through before `budgetMs` ran out; false on a time-out, an
// error or a peer that hung up. The descriptor may be blocking or not.
bool transferAll(int fd, Direction direction, std::uint8_t* buffer, std::size_t length,
                 int budgetMs);

}  // namespace quendal::wia
