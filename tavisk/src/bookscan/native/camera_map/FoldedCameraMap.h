#pragma once

// A camera map with a cell whose corners turn over (or collapse). Its own named type, shared by
// every file: the page driver and the chart repair catch it by type to try weaker maps or a
// repair, which they could not if each file saw a type of its own.

#include <stdexcept>

namespace quendal::bookscan::native_spread {

class FoldedCameraMap : public std::runtime_error {
 public:
  FoldedCameraMap() : std::runtime_error("Camera map contains folded cells") {}
};

}  // namespace quendal::bookscan::native_spread
