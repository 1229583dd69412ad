#include "core/Utf8Text.h"

namespace tavisk {
namespace {

bool byteInRange(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

}  // namespace

std::size_t utf8SequenceLength(const unsigned char* s, std::size_t left) {
  const unsigned char b = s[0];
  if (b <= 0x7F) return 1;
  auto tail = [&](std::size_t n, unsigned char low, unsigned char high) -> std::size_t {
    if (left < n) return 0;
    if (!byteInRange(s[1], low, high)) return 0;
    for (std::size_t i = 2; i < n; ++i) {
      if (!byteInRange(s[i], 0x80, 0xBF)) return 0;
    }
    return n;
  };
  if (byteInRange(b, 0xC2, 0xDF)) return tail(2, 0x80, 0xBF);
  if (b == 0xE0) return tail(3, 0xA0, 0xBF);
  if (byteInRange(b, 0xE1, 0xEC) || b == 0xEE || b == 0xEF) return tail(3, 0x80, 0xBF);
  if (b == 0xED) return tail(3, 0x80, 0x9F);
  if (b == 0xF0) return tail(4, 0x90, 0xBF);
  if (byteInRange(b, 0xF1, 0xF3)) return tail(4, 0x80, 0xBF);
  if (b == 0xF4) return tail(4, 0x80, 0x8F);
  return 0;
}

bool isWellFormedUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8SequenceLength(bytes + at, text.size() - at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

}  // namespace tavisk
