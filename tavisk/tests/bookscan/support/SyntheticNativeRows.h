#pragma once

// Native text rows written directly, without a page: rows of glyphs whose tops and bottoms are
// displaced from their row's level by a known field, for the joint displacement fit and its
// held-out check.

#include <cmath>
#include <functional>
#include <numbers>
#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/textrows/NativeTextRows.h"

namespace quendal::bookscan::testing {

struct SyntheticRowLayout {
  cv::Size size{1600, 2400};
  int rows = 20;
  double firstY = 300;  // level of the first row's glyph centres
  double spacing = 90;
  int glyphs = 30;
  double left = 200;  // first glyph centre
  double pitch = 40;
  double glyphHeight = 24;
};

// A bow across the glyph columns that grows from top to bottom of the page: bowTop at y = 0.
inline std::function<double(double, double)> syntheticBow(const SyntheticRowLayout& layout,
                                                          double bowTop, double bowBottom) {
  const double from = layout.left, to = layout.left + layout.pitch * (layout.glyphs - 1);
  const double height = layout.size.height;
  return [=](double x, double y) {
    const double across = std::clamp((x - from) / (to - from), 0.0, 1.0);
    return (bowTop + (bowBottom - bowTop) * y / height) * std::sin(std::numbers::pi * across);
  };
}

// Glyph i of row k: centre x = left + pitch i, top and bottom at level -+ glyphHeight / 2, both
// moved down by displacement(x, level).
inline std::vector<NativeTextRow> syntheticNativeRows(
    const SyntheticRowLayout& layout, const std::function<double(double, double)>& displacement) {
  std::vector<NativeTextRow> rows;
  for (int k = 0; k < layout.rows; ++k) {
    const double level = layout.firstY + layout.spacing * k;
    NativeTextRow row;
    std::vector<double> tops, bottoms;
    for (int i = 0; i < layout.glyphs; ++i) {
      const double x = layout.left + layout.pitch * i;
      const double d = displacement ? displacement(x, level) : 0.0;
      row.glyphs.push_back(
          {x, level - layout.glyphHeight / 2 + d, level + layout.glyphHeight / 2 + d});
      tops.push_back(row.glyphs.back().top);
      bottoms.push_back(row.glyphs.back().bottom);
    }
    std::sort(tops.begin(), tops.end());
    std::sort(bottoms.begin(), bottoms.end());
    row.medianTop = tops[tops.size() / 2];
    row.medianBottom = bottoms[bottoms.size() / 2];
    row.centreY = (row.medianTop + row.medianBottom) / 2;
    row.left = row.glyphs.front().centreX - 10;
    row.right = row.glyphs.back().centreX + 10;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace quendal::bookscan::testing
