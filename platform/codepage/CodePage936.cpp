#include "codepage/CodePage936.h"

#include <iconv.h>

#include <array>

namespace platform::codepage {

namespace {
iconv_t invalidConverter() { return reinterpret_cast<iconv_t>(-1); }
}  // namespace

CodePage936::CodePage936() : converter_(iconv_open("UTF-16LE", "CP936")) {}

CodePage936::~CodePage936() {
  if (converter_ != invalidConverter()) iconv_close(converter_);
}

std::optional<char16_t> CodePage936::decodeOneUnit(std::string_view bytes) {
  if (converter_ == invalidConverter() || bytes.empty()) return std::nullopt;
  iconv(converter_, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state per call
  std::array<char, 8> out{};
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  if (iconv(converter_, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
      inLeft != 0 || out.size() - outLeft != 2)
    return std::nullopt;
  return static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                               (static_cast<unsigned char>(out[1]) << 8));
}

}  // namespace platform::codepage
