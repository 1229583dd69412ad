#pragma once

// Diagnostic lines of the book pipeline on the standard log stream, written only when
// QUENDAL_BOOKSCAN_PROFILE is set (to any value).

#include <iostream>
#include <sstream>
#include <string>

namespace quendal::bookscan {

bool bookScanProfileEnabled();

// Writes the parts, streamed in turn, as one line.
template <typename... Parts>
void writeBookScanProfile(const Parts&... parts) {
  if (!bookScanProfileEnabled()) return;
  std::ostringstream line;
  (line << ... << parts);
  std::clog << line.str() << std::endl;
}

}  // namespace quendal::bookscan
