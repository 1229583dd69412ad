#pragma once

// Pages printed from the atlas's own drawings, rows bowed by a known vertical offset, for the
// glyph stage's tests: every glyph's true centre is known.

#include <cmath>
#include <functional>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "bookscan/GlyphAtlas.h"

namespace quendal::bookscan::testing {

struct PrintedGlyph {
  int entryIndex = 0;
  int row = 0;
  cv::Point2d centre;  // true box centre on the page
  cv::Point2d lineCentre;  // where it would sit on its straight row
};

struct GlyphPrintedPage {
  cv::Mat page;  // CV_8UC3
  std::vector<PrintedGlyph> glyphs;
};

// `rows` rows of `perRow` glyphs at a 72-column pitch from column 120, rows 110 apart from
// row 120; glyph k of the page is the atlas entry at k * 37 among the entries of font `font`
// (`sansRows`: odd rows in the sans face). `bow` moves a glyph at column x down by bow(x).
inline GlyphPrintedPage printAtlasGlyphPage(const GlyphAtlas& atlas, int height, int rows,
                                            int perRow, bool sansRows,
                                            const std::function<double(double)>& bow) {
  std::vector<int> serif, sans;
  for (int i = 0; i < static_cast<int>(atlas.entries.size()); ++i) {
    if (atlas.entries[i].fontIndex == 0) serif.push_back(i);
    if (atlas.entries[i].fontIndex == 2) sans.push_back(i);
  }
  GlyphPrintedPage out;
  cv::Mat gray(height, 1600, CV_8UC1, cv::Scalar::all(255));
  int k = 0;
  for (int r = 0; r < rows; ++r) {
    const std::vector<int>& pool = sansRows && r % 2 == 1 ? sans : serif;
    const double lineY = 120.0 + 110.0 * r;
    for (int g = 0; g < perRow; ++g, ++k) {
      const int entryIndex = pool[(static_cast<size_t>(k) * 37) % pool.size()];
      const GlyphAtlasEntry& entry = atlas.entries[entryIndex];
      const double cx = 120.0 + 72.0 * g + 32.0;
      const double cy = lineY + entry.centreDy + bow(cx);
      const int x = static_cast<int>(std::lround(cx - (entry.image.cols - 1) / 2.0));
      const int y = static_cast<int>(std::lround(cy - (entry.image.rows - 1) / 2.0));
      const cv::Rect box(x, y, entry.image.cols, entry.image.rows);
      cv::Mat target = gray(box);
      cv::subtract(target, entry.image, target);
      out.glyphs.push_back({entryIndex, r, {x + (box.width - 1) / 2.0, y + (box.height - 1) / 2.0},
                            {x + (box.width - 1) / 2.0, lineY + entry.centreDy}});
    }
  }
  cv::cvtColor(gray, out.page, cv::COLOR_GRAY2BGR);
  return out;
}

}  // namespace quendal::bookscan::testing
