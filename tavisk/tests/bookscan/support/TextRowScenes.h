#pragma once

// Pages of block glyphs in exact columns, so that gaps, gutters and missing strips fall on known
// columns of the 1000-column analysis page.

#include <cmath>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace quendal::bookscan::testing {

struct BlockTextPage {
  int rows = 1400;
  int firstRow = 100;  // top of the first line of glyphs
  int lineSpacing = 30;
  int lines = 40;
  int glyphWidth = 8;
  int glyphHeight = 14;
  int glyphPitch = 12;
  int left = 40;
  int right = 960;  // glyphs end before this column
};

// Dark glyphs on white paper; glyphs are clipped to [left, right).
inline cv::Mat drawBlockTextPage(const BlockTextPage& layout) {
  cv::Mat page(layout.rows, 1000, CV_8UC3, cv::Scalar(245, 245, 245));
  for (int line = 0; line < layout.lines; ++line) {
    const int top = layout.firstRow + line * layout.lineSpacing;
    for (int x = layout.left; x < layout.right; x += layout.glyphPitch) {
      const int width = std::min(layout.glyphWidth, layout.right - x);
      cv::rectangle(page, cv::Rect(x, top, width, layout.glyphHeight), cv::Scalar(30, 30, 30),
                    cv::FILLED);
    }
  }
  return page;
}

// Paper over columns [from, to) of one line of glyphs.
inline void eraseBlockLine(cv::Mat& page, const BlockTextPage& layout, int line, int from, int to) {
  const int top = layout.firstRow + line * layout.lineSpacing;
  page(cv::Rect(from, top, to - from, layout.glyphHeight)).setTo(cv::Scalar(245, 245, 245));
}

// Lines of block glyphs (8 x 14 on a 12-column pitch from column 40 to 960, 30 rows apart from
// row 100) whose tops follow offset(line, x) pixels from their level position, x being the
// glyph's centre column.
template <typename Offset>
cv::Mat drawOffsetBlockLines(int lines, Offset&& offset, int rows = 1400) {
  cv::Mat page(rows, 1000, CV_8UC3, cv::Scalar::all(245));
  for (int line = 0; line < lines; ++line)
    for (int x = 40; x < 960; x += 12) {
      const int top = 100 + 30 * line + static_cast<int>(std::lround(offset(line, x + 4.0)));
      cv::rectangle(page, cv::Rect(x, top, 8, 14), cv::Scalar::all(30), cv::FILLED);
    }
  return page;
}

}  // namespace quendal::bookscan::testing
