#pragma once

// Pages of solid block glyphs laid out for the source-row measurement, whose lengths are set for
// a page 1311 columns wide: 22 x 32 glyphs on a 34-column pitch, rows whose tops follow a known
// offset, and the vertical grids with which tests move them.

#include <cmath>
#include <functional>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

namespace quendal::bookscan::testing {

struct SourceRowLayout {
  cv::Size size{1311, 1500};
  int glyphWidth = 22;
  int glyphHeight = 32;
  int pitch = 34;
  int left = 100;
  int right = 1200;  // glyphs start before this column
};

inline std::vector<int> evenlySpacedRowTops(int count, int first = 120, int spacing = 64) {
  std::vector<int> tops;
  for (int i = 0; i < count; ++i) tops.push_back(first + spacing * i);
  return tops;
}

// The glyph centres of a row span [centreX - halfSpan, centreX + halfSpan].
inline double sourceRowCentreX(const SourceRowLayout& layout) {
  const int last = layout.left + (layout.right - 1 - layout.left) / layout.pitch * layout.pitch;
  return (layout.left + last + layout.glyphWidth - 1) / 2.0;
}
inline double sourceRowHalfSpan(const SourceRowLayout& layout) {
  const int last = layout.left + (layout.right - 1 - layout.left) / layout.pitch * layout.pitch;
  return (last - layout.left) / 2.0;
}

// Position of column x across the row's glyph centres, -1 .. 1.
inline double sourceRowAcross(const SourceRowLayout& layout, double x) {
  return (x - sourceRowCentreX(layout)) / sourceRowHalfSpan(layout);
}

// Row i's glyph tops lie offset(i, centre column) below tops[i].
inline cv::Mat drawSourceRowPage(const SourceRowLayout& layout, const std::vector<int>& tops,
                                 const std::function<double(int, double)>& offset = {}) {
  cv::Mat page(layout.size, CV_8UC3, cv::Scalar::all(245));
  for (size_t i = 0; i < tops.size(); ++i)
    for (int x = layout.left; x < layout.right; x += layout.pitch) {
      const double centre = x + (layout.glyphWidth - 1) / 2.0;
      const int top =
          tops[i] +
          (offset ? static_cast<int>(std::lround(offset(static_cast<int>(i), centre))) : 0);
      cv::rectangle(page, cv::Rect(x, top, layout.glyphWidth, layout.glyphHeight),
                    cv::Scalar::all(30), cv::FILLED);
    }
  return page;
}

// A grid of rows x columns nodes over a page of the given size whose output pixel (x, y) shows
// the page row sourceY(x, y), x unchanged.
inline cv::Mat verticalSourceGrid(cv::Size page, int rows, int columns,
                                  const std::function<double(double, double)>& sourceY) {
  cv::Mat grid(rows, columns, CV_32FC2);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const double x = c * (page.width - 1.0) / (columns - 1);
      const double y = r * (page.height - 1.0) / (rows - 1);
      grid.at<cv::Vec2f>(r, c) = {static_cast<float>(2 * x / (page.width - 1) - 1),
                                  static_cast<float>(2 * sourceY(x, y) / (page.height - 1) - 1)};
    }
  return grid;
}

// Piecewise linear through (output[i], source[i]), both increasing.
inline double piecewiseLinearSource(const std::vector<double>& output,
                                    const std::vector<double>& source, double y) {
  size_t j = 1;
  while (j + 1 < output.size() && output[j] < y) ++j;
  const double f = (y - output[j - 1]) / (output[j] - output[j - 1]);
  return source[j - 1] + f * (source[j] - source[j - 1]);
}

}  // namespace quendal::bookscan::testing
