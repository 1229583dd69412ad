/*
 * Reduces one text row to ink measurements, sample by sample. A vertical window reaches halfway to
 * the nearest other rows, the mask's ink inside it is counted per pixel row into a profile, and
 * the ink centre, the 12 % and 88 % points and the first and last inked rows are read from that
 * profile. The five lines and the ink sums grow together, so one index means the same sample in
 * all of them.
 */
#include "bookscan/textrows/GlyphProfiles.h"

#include <algorithm>
#include <cmath>

namespace quendal::bookscan {
namespace {

// The nearest other rows above and below y at column x: -1 and the page height when there are
// none. A row level with the sample is neither.
struct GlyphProfileNeighbours {
  double above;
  double below;
};

GlyphProfileNeighbours glyphProfileNeighbours(const std::vector<const TextRow*>& others, double x,
                                              double y, double height) {
  GlyphProfileNeighbours result{-1, height};
  for (const TextRow* other : others) {
    // Rows must run left to right. The 18 px of reach past a row's ends matches half the 37-column
    // strip, so a neighbour that ends just beside the sample still bounds its window.
    if (x < other->front().x - 18 || x > other->back().x + 18) continue;
    const double at = rowYAt(*other, x);
    if (at < y) result.above = std::max(result.above, at);
    if (at > y) result.below = std::min(result.below, at);
  }
  return result;
}

}  // namespace

GlyphProfileTrace measureGlyphProfiles(const TextRow& row, const GlyphMask& glyphMask,
                                       const TextRows& rows, bool singleColumn) {
  GlyphProfileTrace trace;
  const cv::Mat& mask = glyphMask.mask;
  if (mask.empty() || mask.type() != CV_8U) return trace;
  const int width = mask.cols, height = mask.rows;
  std::vector<const TextRow*> others;
  // Compared by content, so row may be a copy of its entry in the list.
  for (const TextRow& other : rows)
    if (!other.empty() && other != row) others.push_back(&other);
  const double noNeighbourGap = std::max(2 * glyphMask.medianGlyphHeight, 1.0);
  const double threshold = singleColumn ? 0 : 15;
  std::vector<int> profile;
  for (const cv::Point2d& sample : row) {
    const double x = sample.x, y = sample.y;
    const GlyphProfileNeighbours n = glyphProfileNeighbours(others, x, y, height);
    double up, down;
    // With a single neighbour its distance is used on both sides, which keeps the window symmetric
    // about y.
    if (n.above >= 0) {
      up = y - n.above;
      down = n.below < height ? n.below - y : up;
    } else {
      up = down = n.below < height ? n.below - y : noNeighbourGap;
    }
    // Neighbours at 100 and 170 around y = 130 give up = 30 and down = 40, so pixel rows 115 to
    // 150 are read; bottom is exclusive.
    const int top = std::max(static_cast<int>(std::ceil(y - up / 2)), 0);
    const int bottom = std::min(static_cast<int>(std::floor(y + down / 2)) + 1, height);
    const int column = static_cast<int>(std::trunc(x));
    const int from = singleColumn ? column : std::max(column - 18, 0);
    const int to = singleColumn ? column + 1 : std::min(column + 19, width);
    profile.assign(static_cast<size_t>(std::max(bottom - top, 0)), 0);
    double ink = 0;
    if (from >= 0 && to <= width && from < to)
      for (int r = top; r < bottom; ++r) {
        const uint8_t* m = mask.ptr<uint8_t>(r);
        int count = 0;
        for (int c = from; c < to; ++c) count += m[c] != 0;
        profile[static_cast<size_t>(r - top)] = count;
        ink += count;
      }
    if (singleColumn && ink == 0) continue;
    double centroid = y, upper = y, lower = y, first = y, last = y;
    if (ink > threshold) {
      double moment = 0, running = 0;
      bool upperFound = false, lowerFound = false, firstFound = false;
      for (int r = top; r < bottom; ++r) {
        const int count = profile[static_cast<size_t>(r - top)];
        moment += static_cast<double>(r) * count;
        running += count;
        if (count > 0) {
          if (!firstFound) first = r;
          firstFound = true;
          last = r;
        }
        // With 50 ink pixels, upper is the first row where the running sum reaches 6 and lower the
        // first where it reaches 44.
        if (!upperFound && running >= 0.12 * ink) upper = r, upperFound = true;
        if (!lowerFound && running >= 0.88 * ink) lower = r, lowerFound = true;
      }
      centroid = moment / ink;
    }
    trace.inkSums.push_back(ink);
    trace.centroidLine.emplace_back(x, centroid);
    trace.upperLine.emplace_back(x, upper);
    trace.lowerLine.emplace_back(x, lower);
    trace.topLine.emplace_back(x, first);
    trace.bottomLine.emplace_back(x, last);
  }
  return trace;
}

}  // namespace quendal::bookscan
