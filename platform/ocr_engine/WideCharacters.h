#pragma once

// Characters that are written without spaces around them: the CJK blocks and the fullwidth
// forms. Shared by the OCR engine's line composition and the SDK's table cell text.

#include <cstdint>
#include <string_view>

namespace ocr_text {

inline bool isWideCodePoint(uint32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0x20000 && c <= 0x3134F) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Length of the sequence a lead byte starts: 110xxxxx two, 1110xxxx three, 11110xxx four, else 1.
inline size_t sequenceLength(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// Whether the character that starts at `start` is wide; a sequence running past the end is not.
inline bool isWideAt(std::string_view text, size_t start) {
  if (start >= text.size()) return false;
  const auto lead = static_cast<unsigned char>(text[start]);
  const size_t length = sequenceLength(lead);
  if (length == 1 || start + length > text.size()) return false;
  uint32_t c = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i)
    c = (c << 6) | (static_cast<unsigned char>(text[start + i]) & 0x3F);
  return isWideCodePoint(c);
}

inline bool firstIsWide(std::string_view text) { return isWideAt(text, 0); }

inline bool lastIsWide(std::string_view text) {
  if (text.empty()) return false;
  size_t start = text.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  return isWideAt(text, start);
}

// Whether a space belongs between two neighbouring words of one line.
inline bool needsSpaceBetween(std::string_view previous, std::string_view next) {
  return !previous.empty() && !lastIsWide(previous) && !firstIsWide(next);
}

}  // namespace ocr_text
