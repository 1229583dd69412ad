#pragma once

// The character classes of the text observations, from Unicode 14.0 data.

#include <cstdint>
#include <span>

namespace quendal::bookscan::native_observation {

struct CodePointRange {
  uint32_t first;
  uint32_t last;  // inclusive
};

// The generated tables (UnicodeClassTables.cpp), ascending and disjoint.
std::span<const CodePointRange> digitRanges();
std::span<const CodePointRange> alphanumericRanges();

// Numeric_Type Decimal or Digit.
bool isDigit(uint32_t codePoint);
// A letter (General_Category L*) or Numeric_Type Decimal, Digit or Numeric.
bool isAlphanumeric(uint32_t codePoint);
bool isWhiteSpace(uint32_t codePoint);
// U+4E00 .. U+9FFF.
bool isIdeograph(uint32_t codePoint);

}  // namespace quendal::bookscan::native_observation
