/*
 * Finds text rows on a 1000-column copy of the page and collects for each the glyph components of
 * the full-size page that stand on it. Row positions are in copy pixels and component boxes in
 * page pixels, with s = width / 1000 converting between them. The median glyph height is settled
 * first, because it sets the size and distance limits for assigning glyphs to rows.
 */
#include "bookscan/textrows/NativeTextRows.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <string>

#include "bookscan/pixels/PixelStatistics.h"
#include "bookscan/textrows/TextRows.h"

namespace quendal::bookscan {

NativeTextRows extractNativeTextRows(const cv::Mat& page) {
  if (page.type() != CV_8UC3) throw std::invalid_argument("Native text rows need a BGR page");
  if (page.cols < 1 || page.rows < 1) return {};
  const double width = page.cols, height = page.rows, s = width / 1000.0;
  // A page of 2000 x 3000 px gives 1500 analysis rows and s = 2.
  const int analysisRows = static_cast<int>(std::rint(height * 1000.0 / width));
  if (analysisRows < 3) return {};
  cv::Mat analysis;
  cv::resize(page, analysis, cv::Size(1000, analysisRows), 0, 0, cv::INTER_AREA);
  std::string scratch;
  const TextRows rows = extractTextRows(analysis, scratch, true);
  if (rows.size() < 10) return {};

  cv::Mat grey, ink, labels, stats, centroids;
  cv::cvtColor(page, grey, cv::COLOR_BGR2GRAY);
  cv::threshold(grey, ink, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
  // Closing joins ink across gaps of one or two pixels, so a finely broken stroke counts as one
  // component.
  cv::morphologyEx(ink, ink, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_RECT, {3, 3}));
  const int count = cv::connectedComponentsWithStats(ink, labels, stats, centroids, 8, CV_32S);
  const auto glyphShaped = [&](int i) {
    const double w = stats.at<int>(i, cv::CC_STAT_WIDTH), h = stats.at<int>(i, cv::CC_STAT_HEIGHT);
    return w >= 0.35 * h && w <= 1.8 * h;
  };
  std::vector<double> heights;
  // Label 0 is the background, so components start at 1.
  for (int i = 1; i < count; ++i) {
    const double h = stats.at<int>(i, cv::CC_STAT_HEIGHT);
    if (h >= 10 * s && h <= 40 * s && glyphShaped(i)) heights.push_back(h);
  }
  if (heights.size() < 100) return {};
  NativeTextRows result;
  result.medianGlyphHeight = percentile(heights, 0.5);
  const double m = result.medianGlyphHeight;

  for (const TextRow& row : rows) {
    NativeTextRow native;
    native.left = s * row.front().x;
    native.right = s * row.back().x;
    if (native.right - native.left < 0.14 * width) continue;
    for (int i = 1; i < count; ++i) {
      const int x0 = stats.at<int>(i, cv::CC_STAT_LEFT), y0 = stats.at<int>(i, cv::CC_STAT_TOP);
      const double h = stats.at<int>(i, cv::CC_STAT_HEIGHT);
      const double w = stats.at<int>(i, cv::CC_STAT_WIDTH);
      // With m = 40, heights from 30 to 50 px pass.
      if (h < 0.75 * m || h > 1.25 * m || !glyphShaped(i)) continue;
      const double centreX = x0 + (w - 1) / 2;
      if (centreX < native.left - 16 * s || centreX > native.right + 16 * s) continue;
      const double bottom = y0 + h - 1;
      // The glyph's bottom, not its centre, is compared with the row's y. The row is looked up in
      // copy pixels and the result scaled back to page pixels.
      if (std::abs(bottom - s * rowYAt(row, centreX / s)) > 0.45 * m) continue;
      native.glyphs.push_back({centreX, double(y0), bottom});
    }
    if (native.glyphs.size() < 5) continue;
    // Components come in label order, which is not left to right.
    std::sort(
        native.glyphs.begin(), native.glyphs.end(),
        [](const NativeRowGlyph& a, const NativeRowGlyph& b) { return a.centreX < b.centreX; });
    std::vector<double> tops, bottoms;
    for (const NativeRowGlyph& glyph : native.glyphs) {
      tops.push_back(glyph.top);
      bottoms.push_back(glyph.bottom);
    }
    native.medianTop = percentile(tops, 0.5);
    native.medianBottom = percentile(bottoms, 0.5);
    native.centreY = 0.5 * (native.medianTop + native.medianBottom);
    // Rows centred in the top 6 % or bottom 5 % of the page are dropped.
    if (native.centreY >= 0.06 * height && native.centreY <= 0.95 * height)
      result.rows.push_back(std::move(native));
  }
  std::sort(result.rows.begin(), result.rows.end(),
            [](const NativeTextRow& a, const NativeTextRow& b) { return a.centreY < b.centreY; });
  return result;
}

}  // namespace quendal::bookscan
