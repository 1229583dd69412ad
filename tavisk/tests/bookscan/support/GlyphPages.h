#pragma once

// Pages printed in the system's fonts drawn apart from the atlas (another size, unhinted), rows
// bowed by a known vertical offset, for the glyph stage's tests: the matcher meets glyphs it did
// not draw itself, and every glyph's true centre is known.

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "bookscan/glyphs/GlyphAtlas.h"
#include "bookscan/glyphs/GlyphImage.h"
#include "glyph_drawing/FreeTypeGlyphDrawing.h"

namespace quendal::bookscan::testing {

struct PrintedGlyph {
  int entryIndex = 0;
  int row = 0;
  cv::Point2d centre;      // true box centre on the page
  cv::Point2d lineCentre;  // where it would sit on its straight row
};

struct GlyphPrintedPage {
  cv::Mat page;  // CV_8UC3
  std::vector<PrintedGlyph> glyphs;
};

// How a printed page departs from flat type: every glyph moved down by `bow` (of its centre
// column and its row's line) and sheared horizontally by `shear` (of its centre column).
struct GlyphPageWarp {
  std::function<double(double, double)> bow = [](double, double) { return 0.0; };
  std::function<double(double)> shear = [](double) { return 0.0; };
};

// A passage of everyday text (ideographs only), so that a reader's language model helps it.
inline const std::u32string& glyphPageText() {
  static const std::u32string text =
      U"书页在扫描仪下弯曲时文字的行会变成弧线靠近书脊的地方字形还会倾斜我们用系统字体中的字形去"
      U"比对每一个印刷的字求出它在页面上的位置和形状然后把整页的行拉直这样识别程序读到的每一行都"
      U"是平的每个字也都端正清楚读者看到的页面就像刚从印刷厂出来一样平整干净图书馆和档案馆每天要"
      U"处理大量古籍和报刊这些资料往往纸张发黄装订很紧很难完全压平所以软件必须自己找出页面的变形"
      U"并且在不损坏字形的前提下把它修正过来";
  return text;
}

// The type the test pages are printed in: 60 pixels high where the atlas draws 64, and not
// fitted to the pixel grid where the atlas's faces are hinted.
inline platform::glyph_drawing::GlyphDrawing& printingType() {
  static platform::glyph_drawing::FreeTypeGlyphDrawing drawing({60, false});
  return drawing;
}

// `rows` rows of `perRow` glyphs at a 72-column pitch from column 120, rows 110 apart from
// row 120, the characters of glyphPageText in turn, in the serif face (`sansRows`: odd rows in
// the sans face), each glyph's box centred where the atlas's drawing of it would sit.
inline GlyphPrintedPage printSystemFontGlyphPage(const GlyphAtlas& atlas, int height, int rows,
                                                 int perRow, bool sansRows,
                                                 const GlyphPageWarp& warp) {
  std::map<std::pair<int, std::uint32_t>, int> entryOf;
  for (int i = 0; i < static_cast<int>(atlas.entries.size()); ++i)
    entryOf.emplace(std::pair{atlas.entries[i].fontIndex, atlas.entries[i].codePoint}, i);
  const std::array<std::unique_ptr<platform::glyph_drawing::GlyphFace>, 2> faces{
      printingType().openFace(0), printingType().openFace(2)};
  const std::u32string& text = glyphPageText();
  GlyphPrintedPage out;
  cv::Mat gray(height, 1600, CV_8UC1, cv::Scalar::all(255));
  int k = 0;
  for (int r = 0; r < rows; ++r) {
    const int font = sansRows && r % 2 == 1 ? 2 : 0;
    const double lineY = 120.0 + 110.0 * r;
    for (int g = 0; g < perRow; ++g, ++k) {
      const int entryIndex = entryOf.at({font, static_cast<std::uint32_t>(text[k % text.size()])});
      const GlyphAtlasEntry& entry = atlas.entries[entryIndex];
      const std::unique_ptr<platform::glyph_drawing::GlyphFace>& face = faces[font == 0 ? 0 : 1];
      const cv::Mat printedGlyph = face ? drawGlyph(*face, entry.codePoint, font).image : cv::Mat();
      if (printedGlyph.empty()) continue;  // left out of the page and of its truth
      // Typeset on a 72-column pen advance: the box sits where the face puts it from the pen.
      const double cx = 120.0 + 72.0 * g + 32.0 + entry.centreDx;
      const double cy = lineY + entry.centreDy + warp.bow(cx, lineY);
      // The drawing padded, sheared about its centre, placed with that centre on (cx, cy).
      constexpr int pad = 8;
      cv::Mat padded;
      cv::copyMakeBorder(printedGlyph, padded, pad, pad, pad, pad, cv::BORDER_CONSTANT,
                         cv::Scalar::all(0));
      const double s = warp.shear(cx);
      const double ox = (padded.cols - 1) / 2.0, oy = (padded.rows - 1) / 2.0;
      const cv::Mat shearing = (cv::Mat_<double>(2, 3) << 1, s, -s * oy, 0, 1, 0);
      cv::Mat sheared;
      cv::warpAffine(padded, sheared, shearing, padded.size(), cv::INTER_LINEAR,
                     cv::BORDER_CONSTANT, cv::Scalar::all(0));
      const int x = static_cast<int>(std::lround(cx - ox));
      const int y = static_cast<int>(std::lround(cy - oy));
      cv::Mat target = gray(cv::Rect(x, y, sheared.cols, sheared.rows));
      cv::subtract(target, sheared, target);
      const double trueX = x + ox, trueY = y + oy;
      out.glyphs.push_back({entryIndex, r, {trueX, trueY}, {trueX, trueY - warp.bow(cx, lineY)}});
    }
  }
  // A camera never sees type pixel-sharp.
  cv::GaussianBlur(gray, gray, cv::Size(5, 5), 0.8);
  cv::cvtColor(gray, out.page, cv::COLOR_GRAY2BGR);
  return out;
}

}  // namespace quendal::bookscan::testing
