/*
 * Finds text rows in a page's ink and follows sampled ink points of their glyphs from one grid to
 * another. The page is thresholded and filtered once; a strong closing of that ink gives row
 * boxes, and inside each box's band a weak closing gives glyph pieces, whose points go through the
 * reference grid and back through the target grid. Size limits pass through the scale object and
 * so follow the page width. The shape measure works separately on point lists, reducing each glyph
 * to one bottom point before the robust fits.
 */
#include "bookscan/textrows/SourceRowMeasurement.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <opencv2/imgproc.hpp>

#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/PixelStatistics.h"
#include "bookscan/textrows/RowPolynomials.h"
#include "bookscan/textrows/TextRowGrids.h"

namespace quendal::bookscan {
namespace {

// Lengths of the 1311-column reference page scaled to this one, rounded half to even.
class SourceRowScale {
 public:
  explicit SourceRowScale(int width) : scale_(width / 1311.0) {}
  // Never below 1, so a kernel side or limit cannot vanish. On a 1000-column page 51 becomes 38.9
  // and so 39, while 3 becomes 2.
  int operator()(double length) const {
    return std::max(1, static_cast<int>(std::nearbyint(length * scale_)));
  }
  double factor() const { return scale_; }

 private:
  double scale_;
};

int labelSourceRowComponents(const cv::Mat& image, cv::Mat& labels, cv::Mat& stats) {
  cv::Mat centroids;
  return cv::connectedComponentsWithStats(image, labels, stats, centroids, 8, CV_32S);
}

cv::Rect sourceComponentBox(const cv::Mat& stats, int label) {
  const int* s = stats.ptr<int>(label);
  return {s[cv::CC_STAT_LEFT], s[cv::CC_STAT_TOP], s[cv::CC_STAT_WIDTH], s[cv::CC_STAT_HEIGHT]};
}

void closeSourceInk(const cv::Mat& source, cv::Mat& closed, int width, int height) {
  cv::morphologyEx(source, closed, cv::MORPH_CLOSE,
                   cv::getStructuringElement(cv::MORPH_RECT, {width, height}));
}

// Adaptive ink without specks and hairlines: 255 on the kept components only.
cv::Mat filteredSourceInk(const cv::Mat& page, const SourceRowScale& R) {
  cv::Mat grey, ink;
  cv::cvtColor(page, grey, cv::COLOR_BGR2GRAY);
  // adaptiveThreshold needs an odd window, which | 1 ensures. A pixel is ink when it lies at least
  // 12 grey levels below the weighted mean around it.
  cv::adaptiveThreshold(grey, ink, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C, cv::THRESH_BINARY_INV,
                        R(51) | 1, 12);
  cv::Mat labels, stats;
  const int count = labelSourceRowComponents(ink, labels, stats);
  // An area scales with the square of the factor: at 1000 columns 8 becomes 4.65, rounds to 5 and
  // is lifted to 6.
  const double minArea = std::max(6.0, std::nearbyint(8 * R.factor() * R.factor()));
  std::vector<uint8_t> keep(count, 0);
  for (int label = 1; label < count; ++label)
    keep[label] = stats.at<int>(label, cv::CC_STAT_AREA) >= minArea &&
                          stats.at<int>(label, cv::CC_STAT_HEIGHT) >= R(5)
                      ? 255
                      : 0;
  for (int y = 0; y < ink.rows; ++y) {
    const int* label = labels.ptr<int>(y);
    uint8_t* out = ink.ptr<uint8_t>(y);
    for (int x = 0; x < ink.cols; ++x) out[x] = keep[label[x]];
  }
  return ink;
}

// Boxes of whole text rows, found on the ink closed across word gaps, with the page's side
// margins left out, then merged where they continue one another.
std::vector<cv::Rect> sourceRowBoxes(const cv::Mat& ink, const SourceRowScale& R) {
  const int width = ink.cols, height = ink.rows;
  // The margins are blanked in a copy, because the caller later reads glyphs from the full ink.
  cv::Mat rowInk = ink.clone();
  const int margin = std::min(R(25), width);
  rowInk.colRange(0, margin).setTo(0);
  rowInk.colRange(std::max(0, width - margin), width).setTo(0);
  cv::Mat closed;
  closeSourceInk(rowInk, closed, R(19), R(3));
  cv::Mat labels, stats;
  const int count = labelSourceRowComponents(closed, labels, stats);
  std::vector<cv::Rect> boxes;
  for (int label = 1; label < count; ++label) {
    const cv::Rect box = sourceComponentBox(stats, label);
    if (box.width > R(150) && box.height >= R(22) && box.height <= R(85) && box.y > 0.04 * height &&
        box.y + box.height < 0.94 * height)
      boxes.push_back(box);
  }
  // Merging looks only at the last merged box, so the boxes must come from top to bottom.
  std::stable_sort(boxes.begin(), boxes.end(),
                   [](const cv::Rect& a, const cv::Rect& b) { return a.y < b.y; });
  std::vector<cv::Rect> merged;
  for (const cv::Rect& b : boxes) {
    if (merged.empty()) {
      merged.push_back(b);
      continue;
    }
    cv::Rect& k = merged.back();
    const int overlap = std::min(b.y + b.height, k.y + k.height) - std::max(b.y, k.y);
    const bool sideBySide = b.x >= k.x + k.width - R(10) || k.x >= b.x + b.width - R(10);
    // At the reference width, boxes at y 100 and 120 with heights 40 and 30 start more than 16
    // apart, but overlap by 20 rows, over 0.6 x 30 = 18, and so merge if side by side.
    if (std::abs(b.y - k.y) <= R(16) ||
        (overlap > 0.6 * std::min(b.height, k.height) && sideBySide)) {
      if (k.width <= 0 || k.height <= 0)
        k = b;
      else if (b.width > 0 && b.height > 0)
        k |= b;
    } else {
      merged.push_back(b);
    }
  }
  return merged;
}

// Every step-th ink point, so big glyphs cost as much as small ones, plus the whole top and
// bottom ink rows, which carry the envelope.
std::vector<cv::Point> sampledGlyphInk(const cv::Mat& inkInBox) {
  std::vector<cv::Point> all;
  cv::findNonZero(inkInBox, all);
  std::vector<cv::Point> sample;
  if (all.empty()) return sample;
  // 640 points give a step of 10 and 64 samples; under 128 points every one is taken.
  const size_t step = std::max<size_t>(1, all.size() / 64);
  for (size_t i = 0; i < all.size(); i += step) sample.push_back(all[i]);
  const cv::Rect bounds = cv::boundingRect(all);
  const int topRow = bounds.y, bottomRow = bounds.y + bounds.height - 1;
  // The extreme percentiles of y would otherwise hang on whichever edge points the step happened
  // to hit. A point picked by both loops counts twice.
  for (const cv::Point& p : all)
    if (p.y == topRow || p.y == bottomRow) sample.push_back(p);
  return sample;
}

// The row's glyphs less the pieces shorter than 0.82 of its median glyph; empty with fewer than
// five left.
std::vector<SourceRowGlyph> fullHeightGlyphs(std::vector<SourceRowGlyph> glyphs) {
  if (glyphs.size() < 5) return {};
  std::vector<double> heights;
  for (const SourceRowGlyph& glyph : glyphs)
    heights.push_back(sourceGlyphHeight(glyph.sourcePoints));
  const double median = percentile(heights, 0.5);
  std::erase_if(glyphs, [&](const SourceRowGlyph& glyph) {
    const auto [low, high] =
        std::minmax_element(glyph.sourcePoints.begin(), glyph.sourcePoints.end(),
                            [](const cv::Point2d& a, const cv::Point2d& b) { return a.y < b.y; });
    // With a median of 40, pieces under 32.8 px go.
    return high->y - low->y + 1 < 0.82 * median;
  });
  if (glyphs.size() < 5) return {};
  return glyphs;
}

}  // namespace

cv::Mat identitySourceRowGrid() {
  cv::Mat identity(2, 2, CV_32FC2);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c)
      identity.at<cv::Vec2f>(r, c) = {2.0f * static_cast<float>(c) - 1,
                                      2.0f * static_cast<float>(r) - 1};
  return identity;
}

double sourceGlyphHeight(const std::vector<cv::Point2d>& points) {
  std::vector<double> ys;
  ys.reserve(points.size());
  for (const cv::Point2d& p : points) ys.push_back(p.y);
  return percentile(ys, 0.99) - percentile(ys, 0.01) + 1;
}

std::vector<SourceRow> measureSourceRows(const cv::Mat& page, const cv::Mat& targetGrid,
                                         const cv::Mat& referenceGrid) {
  const int width = page.cols, height = page.rows;
  const SourceRowScale R(width);
  const cv::Mat ink = filteredSourceInk(page, R);
  const cv::Mat closingRect = cv::getStructuringElement(cv::MORPH_RECT, {R(5), R(2)});
  std::vector<SourceRow> rows;
  for (const cv::Rect& box : sourceRowBoxes(ink, R)) {
    throwIfStopped();
    const int first = std::max(0, box.y - R(3));
    const int end = std::min(box.y + box.height + R(3), height);
    const cv::Mat band = ink.rowRange(first, end).clone();
    cv::Mat closedBand;
    cv::morphologyEx(band, closedBand, cv::MORPH_CLOSE, closingRect);
    cv::Mat labels, stats;
    const int count = labelSourceRowComponents(closedBand, labels, stats);

    SourceRow row;
    // Starts as the band and is widened below by points of the pieces tried, including those of
    // glyphs dropped afterwards.
    row.top = first;
    row.bottom = end - 1;
    std::vector<SourceRowGlyph> glyphs;
    for (int label = 1; label < count; ++label) {
      const cv::Rect piece = sourceComponentBox(stats, label);
      if (piece.width < R(18) || piece.width > R(75) || piece.height < R(28) ||
          piece.height > std::min(box.height + R(8), R(80)) || piece.x < box.x - R(10) ||
          piece.x + piece.width > box.x + box.width + R(10))
        continue;
      // Points come from the unclosed ink, so pixels that the closing filled in are not measured.
      const std::vector<cv::Point> glyphInk = sampledGlyphInk(band(piece));
      if (glyphInk.empty()) continue;
      SourceRowGlyph glyph;
      bool found = true;
      for (const cv::Point& p : glyphInk) {
        const cv::Point2d point(piece.x + p.x, piece.y + p.y + first);
        // Pixel positions become 0 to 1 across the page, last column and row included; the way
        // back multiplies by the same width - 1 and height - 1.
        const cv::Point2d position(point.x / (width - 1), point.y / (height - 1));
        const cv::Point2d source = sampleGridPoint(referenceGrid, position);
        cv::Point2d uv = position;
        if (!invertGridPoint(targetGrid, source, uv)) {
          found = false;
          break;
        }
        const cv::Point2d mapped(uv.x * (width - 1), uv.y * (height - 1));
        row.top = std::min({row.top, point.y, mapped.y});
        row.bottom = std::max({row.bottom, point.y, mapped.y});
        glyph.sourcePoints.push_back(point);
        glyph.mappedPoints.push_back(mapped);
      }
      // A glyph the target grid does not show is left out rather than measured in part.
      if (found) glyphs.push_back(std::move(glyph));
    }
    row.glyphs = fullHeightGlyphs(std::move(glyphs));
    // An empty list means fewer than five full-height glyphs, so no returned row has less than
    // five.
    if (!row.glyphs.empty()) rows.push_back(std::move(row));
  }
  return rows;
}

cv::Mat fitRobustPolynomial(const std::vector<double>& t, const std::vector<double>& y,
                            int degree) {
  const cv::Mat values(static_cast<int>(y.size()), 1, CV_64F, const_cast<double*>(y.data()));
  std::vector<double> weights(t.size(), 1.0), residuals(t.size()), deviations(t.size());
  cv::Mat coefficients;
  for (int pass = 0; pass < 6; ++pass) {
    coefficients = fitWeightedPolynomial(t, values, degree, weights);
    for (size_t i = 0; i < t.size(); ++i)
      residuals[i] = y[i] - evaluatePolynomial(coefficients, t[i]);
    const double median = percentile(residuals, 0.5);
    for (size_t i = 0; i < t.size(); ++i) deviations[i] = std::abs(residuals[i] - median);
    // Spread is measured around the median residual, so a common offset does not inflate it; the
    // 0.8 px floor keeps tiny scatter from costing weight.
    const double sigma = std::max(1.4826 * percentile(deviations, 0.5), 0.8);
    // No root is taken here, so the solve squares these weights: sigma 0.8 and a residual of 3.2
    // give 0.5, and that sample's squared error counts a quarter.
    for (size_t i = 0; i < t.size(); ++i)
      weights[i] = std::min(1.0, 2 * sigma / std::max(std::abs(residuals[i]), 0.001));
  }
  return coefficients;
}

SourceRowShape measureSourceRowShape(const std::vector<std::vector<cv::Point2d>>& glyphPoints) {
  std::vector<double> xs, ys;
  for (const std::vector<cv::Point2d>& points : glyphPoints) {
    std::vector<double> px, py;
    for (const cv::Point2d& p : points) {
      px.push_back(p.x);
      py.push_back(p.y);
    }
    xs.push_back(percentile(px, 0.5));
    // Image y grows downwards, so the 99th percentile is the glyph's bottom, less the last stray
    // pixels.
    ys.push_back(percentile(py, 0.99));
  }
  SourceRowShape shape;
  const auto [low, high] = std::minmax_element(xs.begin(), xs.end());
  // Maps the glyphs onto t from -1 to 1: positions 200 to 1000 give centre 600 and half span 400.
  // The floor of 1 avoids division by zero when all share one x.
  shape.centreX = (*low + *high) / 2;
  shape.halfSpan = std::max((*high - *low) / 2, 1.0);
  std::vector<double> t;
  for (const double x : xs) t.push_back((x - shape.centreX) / shape.halfSpan);
  // A failed fit measures as the zero polynomial, as everywhere in the row measures.
  const auto coefficient = [](const cv::Mat& c, int k) {
    return c.empty() ? 0.0 : c.at<double>(k);
  };
  const cv::Mat line = fitRobustPolynomial(t, ys, 1);
  const cv::Mat parabola = fitRobustPolynomial(t, ys, 2);
  shape.linear = coefficient(parabola, 1);
  shape.quadratic = coefficient(parabola, 2);
  // At t = 1 or -1 the quadratic term is worth this many pixels, at the centre nothing.
  shape.bow = std::abs(shape.quadratic);
  // The line's slope is per unit of t; dividing by halfSpan makes it pixels per pixel. A
  // coefficient of 7 over 400 is about 1 degree, and the sign is dropped.
  shape.tiltDegrees =
      std::abs(std::atan(coefficient(line, 1) / shape.halfSpan)) * 180 / std::numbers::pi;
  return shape;
}

}  // namespace quendal::bookscan
