#pragma once

// Reading a page set in Chinese with Debian's tesseract (chi_sim) and counting the characters
// read wrong against the printed rows, white space left out.

#include <string>
#include <vector>

#include "PageReading.h"
#include "TextErrors.h"

namespace quendal::bookscan::testing {

// The code points of a text without its white space.
inline std::u32string readingCodePoints(const std::string& text) {
  std::u32string points;
  for (const char32_t c : ::utf8CodePoints(text))
    if (c != U' ' && c != U'\n' && c != U'\t' && c != U'\r' && c != U'\f') points.push_back(c);
  return points;
}

// The share of the printed characters read wrong on the page; 1 for a page not written.
inline double chineseErrorRate(const cv::Mat& page, const std::vector<std::string>& rows) {
  if (page.empty()) return 1;
  std::string printed;
  for (const std::string& row : rows) printed += row;
  const std::u32string truth = readingCodePoints(printed);
  return static_cast<double>(
             editDistance(readingCodePoints(tesseractOutput(page, "chi_sim")), truth)) /
         static_cast<double>(truth.size());
}

}  // namespace quendal::bookscan::testing
