// Code page 936 (simplified Chinese) decoding, in place of MultiByteToWideChar with
// MB_ERR_INVALID_CHARS: iconv's "CP936" table.
#pragma once

#include <optional>
#include <string_view>

namespace platform::codepage {

class CodePage936 {
 public:
  CodePage936();
  ~CodePage936();
  CodePage936(const CodePage936&) = delete;
  CodePage936& operator=(const CodePage936&) = delete;

  // The single UTF-16 unit the bytes decode to; none when they are invalid, incomplete or
  // decode to more than one unit (or the table is missing).
  std::optional<char16_t> decodeOneUnit(std::string_view bytes);

 private:
  void* converter_;  // iconv_t, (iconv_t)-1 when the table could not be opened
};

}  // namespace platform::codepage
