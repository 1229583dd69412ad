#pragma once

// Text rows of a full-resolution page with the glyph components that sit on them, found on the
// page's 1000-column analysis copy and measured on the page itself.

#include <opencv2/core.hpp>
#include <vector>

namespace quendal::bookscan {

struct NativeRowGlyph {
  double centreX = 0;  // left + (width - 1) / 2
  double top = 0;
  double bottom = 0;  // top + height - 1
};

struct NativeTextRow {
  std::vector<NativeRowGlyph> glyphs;  // by centreX, at least 5
  double centreY = 0;                  // (medianTop + medianBottom) / 2
  double left = 0;
  double right = 0;
  double medianTop = 0;
  double medianBottom = 0;
};

struct NativeTextRows {
  std::vector<NativeTextRow> rows;  // by centreY
  double medianGlyphHeight = 0;
};

// Empty rows and height 0 when the page holds too little text. Throws std::invalid_argument
// for a page that is not BGR8.
NativeTextRows extractNativeTextRows(const cv::Mat& page);

}  // namespace quendal::bookscan
