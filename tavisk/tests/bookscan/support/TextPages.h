#pragma once

// The default synthetic text page, drawn once per test program.

#include "SyntheticTextPage.h"

namespace quendal::bookscan::testing {

inline const textpage::TextPage& textPage() {
  static const textpage::TextPage page = textpage::drawTextPage();
  return page;
}

}  // namespace quendal::bookscan::testing
