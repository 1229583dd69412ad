/*
 * Reads one text row from the input document, refusing bad bounds or glyph coordinates but merely
 * dropping unusable ink boxes, and derives substitute glyph points from the boxes that remain.
 */
#include "bookscan/native/v3/V3TextRow.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "bookscan/native/v3/V3Numerics.h"

namespace quendal::bookscan::native_spread {

double readV3Number(const cv::FileNode& node) {
  return node.isInt() || node.isReal() ? static_cast<double>(node) : 0.0;
}

V3TextRow readV3TextRow(const cv::FileNode& node, int width, int height) {
  V3TextRow row;
  row.left = readV3Number(node["left"]);
  row.right = readV3Number(node["right"]);
  row.top = readV3Number(node["top"]);
  row.bottom = readV3Number(node["bottom"]);
  row.centre = readV3Number(node["centre"]);
  if (node["text"].isString()) row.text = static_cast<std::string>(node["text"]);
  // Written as conjunctions so that a NaN fails.
  const bool bounded = row.left >= 0 && row.right > row.left && row.right <= width &&
                       row.top >= 0 && row.bottom > row.top && row.bottom <= height &&
                       row.centre >= row.top && row.centre <= row.bottom;
  if (!bounded) throw std::runtime_error("Invalid text row bounds");
  for (const cv::FileNode point : node["font_points"]) {
    const cv::FileNode box = point["box"];
    const double boxTop = box.isSeq() && box.size() > 1 ? readV3Number(box[1]) : 0.0;
    const double boxHeight = box.isSeq() && box.size() > 3 ? readV3Number(box[3]) : 0.0;
    // A box covers whole pixels, hence the - 1: top 10 and height 5 cover rows 10 to 14, with
    // centre 12. Without a box both values read as 0 and the centre is -0.5.
    const V3FontPoint p{readV3Number(point["x"]), readV3Number(point["y"]),
                        boxTop + (boxHeight - 1) / 2};
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.boxCentre))
      throw std::runtime_error("Invalid glyph coordinate");
    row.fontPoints.push_back(p);
  }
  for (const cv::FileNode box : node["ink_boxes"]) {
    if (!box.isSeq() || box.size() != 4) continue;
    const std::array<double, 4> b = {readV3Number(box[0]), readV3Number(box[1]),
                                     readV3Number(box[2]), readV3Number(box[3])};
    // NaN fails these comparisons, so such a box is dropped too.
    if (b[0] >= 0 && b[1] >= 0 && b[2] > 0 && b[3] > 0 && b[0] + b[2] <= width &&
        b[1] + b[3] <= height)
      row.inkBoxes.push_back(b);
  }
  return row;
}

std::vector<V3FontPoint> inkBoxRowEvidence(const V3TextRow& row) {
  if (row.inkBoxes.size() < 8) return {};
  std::vector<double> heights;
  for (const auto& box : row.inkBoxes) heights.push_back(box[3]);
  // The median is taken over all boxes, before any are filtered, and serves as the row's glyph
  // size.
  const double hMed = medianOf(std::move(heights));
  std::vector<V3FontPoint> points;
  double smallest = row.right, largest = row.left;
  for (const auto& [x, y, w, h] : row.inkBoxes) {
    // Specks, accents and merged words fall outside these limits. For a median height of 20,
    // heights from 16.4 to 24 and widths from 10 to 33 pass.
    if (h < 0.82 * hMed || h > 1.2 * hMed || w < 0.5 * hMed || w > 1.65 * hMed) continue;
    const double cx = x + (w - 1) / 2, cy = y + (h - 1) / 2;
    // A box offers no separate glyph position, so its centre fills both y and boxCentre.
    points.push_back({cx, cy, cy});
    smallest = std::min(smallest, cx);
    largest = std::max(largest, cx);
  }
  // The count is tested again because the size filter may have removed boxes. Few or bunched
  // points say little about the direction of the whole row.
  if (points.size() < 8 || largest - smallest < 0.55 * (row.right - row.left)) return {};
  return points;
}

}  // namespace quendal::bookscan::native_spread
