/*
 * Flattens curved text rows by fitting a polynomial to each line's vertical course and resampling
 * the camera map so that the course becomes level. refineMixedTextRows obtains the lines and
 * passes them to straightenFeatureRows, which fits, thins and anchors the rows, tabulates one
 * correction per row and column, and applies the table to the map. The table is indexed by row
 * position and the map step searches rows by height, so the rows must stay sorted by meanY from
 * anchoring on. Lengths are in output pixels, with most limits scaled by em. An empty refinedMap
 * means that nothing is to be changed.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <vector>

#include "bookscan/native/camera_map/MixedPageGeometry.h"
#include "bookscan/pipeline/BookScanProfile.h"
#include "bookscan/pixels/FinishingBands.h"

namespace quendal::bookscan::native_spread {
namespace {

constexpr int kRowResidualBins = 24;
// Outside glyph-row mode a fit sees one observation per filled bin, so at least 12 of the 24 bins
// must hold glyphs.
constexpr size_t kMinRowObservations = 12;
// Curves are extrapolated by at most 15 % of half the span: a row from 100 to 1100 keeps its value
// at x = 1175 for everything further right.
constexpr double kRowSpanLimit = 1.15;
constexpr double kMinRowCorrection = 0.75;

// One fitted text row: its residual r(t) = d0 + d1 t + d2 t^2 + d3 t^3 over t in [-1, 1] from
// x0 to x1, about its mean height.
struct TextRowResidual {
  double meanY = 0;
  double x0 = 0;
  double x1 = 0;
  double d0 = 0;
  double d1 = 0;
  double d2 = 0;
  double d3 = 0;
  int32_t block = 0;

  // Does not clamp t, so callers limit it first; a cubic grows quickly outside [-1, 1].
  double at(double t) const { return d0 + t * (d1 + t * (d2 + t * d3)); }
  double spanParameter(double x) const {
    return std::clamp(2 * (x - x0) / (x1 - x0) - 1, -kRowSpanLimit, kRowSpanLimit);
  }
  double outside(double x) const { return std::max({0.0, x0 - x, x - x1}); }
};

// Observations of one horizontal slice of a line. heights holds vertical positions, not box sizes,
// and the three vectors are sorted separately, so equal indices need not belong to the same glyph.
struct RowResidualBin {
  std::vector<double> tops;
  std::vector<double> bottoms;
  std::vector<double> heights;
  double sumX = 0;
};

struct RowFitContext {
  bool cubic = false;  // glyph-row mode
  double x0 = 0;
  double x1 = 0;
  double em = 0;
};

struct BlockExtent {
  double min = 0;
  double max = 0;
};

// A robust polynomial through the row's observations: three Huber-like reweighted solves;
// rejected when the row scatters or bends more than text rows do.
std::optional<std::array<double, 4>> fitRowResidual(const std::vector<cv::Point2d>& observations,
                                                    const RowFitContext& context) {
  if (observations.size() < kMinRowObservations) return std::nullopt;
  const int n = static_cast<int>(observations.size());
  const int terms = context.cubic ? 4 : 3;
  cv::Mat a(n, terms, CV_64F), b(n, 1, CV_64F);
  for (int i = 0; i < n; ++i) {
    // Mapping x to about [-1, 1] keeps the powers comparable in size and gives all coefficients
    // the unit of pixels.
    const double t = 2 * (observations[i].x - context.x0) / (context.x1 - context.x0) - 1;
    double power = 1;
    for (int k = 0; k < terms; ++k, power *= t) a.at<double>(i, k) = power;
    b.at<double>(i) = observations[i].y;
  }
  // Residuals up to clip keep full weight and larger ones get clip / residual. With em 20 the
  // cubic clip is 1.6 pixels, so a glyph 3.2 pixels off counts half.
  const double clip = (context.cubic ? 0.08 : 0.16) * context.em;
  std::vector<double> weights(n, 1.0);
  cv::Mat coef, residual;
  for (int pass = 0; pass < 3; ++pass) {
    // Fresh copies each pass, because the scaling must not accumulate and the residual below needs
    // the unweighted system.
    cv::Mat wa = a.clone(), wb = b.clone();
    for (int i = 0; i < n; ++i) {
      // Least squares squares each equation, so scaling by the root gives the observation exactly
      // its weight.
      const double s = std::sqrt(weights[i]);
      wa.row(i) *= s;
      wb.at<double>(i) *= s;
    }
    cv::solve(wa, wb, coef, cv::DECOMP_SVD);
    residual = b - a * coef;
    for (int i = 0; i < n; ++i)
      weights[i] = std::min(1.0, clip / std::max(std::abs(residual.at<double>(i)), 1e-6));
  }
  // The scatter is unweighted: outliers that hardly influenced the fit still count towards
  // rejecting the row. With em 20 the limit is 6.4 pixels.
  const double rms = cv::norm(residual) / std::sqrt(static_cast<double>(n));
  if (rms > 0.32 * context.em) return std::nullopt;
  std::array<double, 4> c{};
  for (int k = 0; k < terms; ++k) c[k] = coef.at<double>(k);
  // For t in [-1, 1] this sum bounds how far the curve strays from c[0]; plain tilt counts as well
  // as bending.
  if (std::abs(c[1]) + std::abs(c[2]) + std::abs(c[3]) > 2 * context.em) return std::nullopt;
  return c;
}

// The fitted rows of the usable lines, in feature order; all in output pixels.
std::vector<TextRowResidual> fittedRows(const native_gcs::GcsFeatures& features, double em,
                                        int cols, bool glyphRowMode) {
  std::vector<TextRowResidual> rows;
  const double scale = features.scale;
  for (const native_gcs::GcsLine& line : features.lines) {
    const size_t n = line.points.size();
    // Lines not marked as selected need twice the evidence, 24 points instead of 12. The box count
    // must match because points and boxes are read by the same index.
    if (n < kMinRowObservations || !(line.selected || n >= 2 * kMinRowObservations) ||
        line.boxes.size() != n || line.block < 0)
      continue;
    const double x0 = line.points.front().x / scale, x1 = line.points.back().x / scale;
    // With em 20 and 1000 columns a row must span 300 pixels. The test also drops lines whose last
    // point lies left of the first, and keeps the divisor x1 - x0 positive.
    if (x1 - x0 < std::max(12 * em, 0.3 * cols)) continue;

    std::array<RowResidualBin, kRowResidualBins> bins;
    std::vector<cv::Point2d> primary, centres;
    for (size_t j = 0; j < n; ++j) {
      const cv::Rect2d box(line.boxes[j].x / scale, line.boxes[j].y / scale,
                           line.boxes[j].width / scale, line.boxes[j].height / scale);
      double px = line.points[j].x / scale, py = line.points[j].y / scale;
      if (glyphRowMode) {
        // Each glyph point enters the main fit, whatever its box size; the size test below only
        // decides what reaches the bins, and so the fallback fit.
        primary.emplace_back(px, py);
        if (box.width < 0.55 * em || box.width > 1.8 * em || box.height < 0.65 * em ||
            box.height > 1.8 * em)
          continue;
        px = box.x + box.width / 2;
        py = box.y + box.height / 2;
      }
      // The clamp is needed because the last point gives exactly 24, and a box centre can lie
      // outside x0 to x1.
      const int bin = std::clamp(static_cast<int>(kRowResidualBins * (px - x0) / (x1 - x0)), 0,
                                 kRowResidualBins - 1);
      bins[bin].sumX += px;
      bins[bin].heights.push_back(py);
      bins[bin].tops.push_back(box.y);
      bins[bin].bottoms.push_back(box.y + box.height);
    }
    for (RowResidualBin& bin : bins) {
      const size_t m = bin.heights.size();
      if (m == 0) continue;
      std::sort(bin.heights.begin(), bin.heights.end());
      std::sort(bin.tops.begin(), bin.tops.end());
      std::sort(bin.bottoms.begin(), bin.bottoms.end());
      const double mean = bin.sumX / m;
      if (!glyphRowMode) primary.emplace_back(mean, bin.heights[m / 2]);
      // Trimmed extremes keep single tall or deep glyphs from setting the band: with 11 boxes
      // these are the sorted tops at index 1 and bottoms at index 8.
      const double top = bin.tops[static_cast<size_t>(0.15 * (m - 1))];
      const double bottom = bin.bottoms[static_cast<size_t>(0.85 * (m - 1))];
      if (bottom - top >= 0.6 * em && bottom - top <= 2 * em)
        centres.emplace_back(mean, (top + bottom) / 2);
    }

    const RowFitContext context{glyphRowMode, x0, x1, em};
    std::optional<std::array<double, 4>> c = fitRowResidual(primary, context);
    // Second chance with the bins' band centres when the main observations are too few, too
    // scattered or too bent.
    if (!c) c = fitRowResidual(centres, context);
    if (!c) {
      if (glyphRowMode)
        writeBookScanProfile("BOOKSCAN_ROW_RESIDUAL rejected_y=", line.points.front().y / scale,
                             " glyphs=", n, " observations=", primary.size());
      continue;
    }
    TextRowResidual row;
    // Over [-1, 1] the odd terms average to zero and t^2 to 1/3. With c[2] = 3 the mean is c[0] +
    // 1 and d0 is -1, so the residual itself averages to zero.
    row.meanY = (*c)[0] + (*c)[2] / 3;
    row.x0 = x0;
    row.x1 = x1;
    row.d0 = (*c)[0] - row.meanY;
    row.d1 = (*c)[1];
    row.d2 = (*c)[2];
    row.d3 = (*c)[3];
    row.block = line.block;
    rows.push_back(row);
  }
  return rows;
}

void sortByMeanY(std::vector<TextRowResidual>& rows) {
  std::stable_sort(
      rows.begin(), rows.end(),
      [](const TextRowResidual& a, const TextRowResidual& b) { return a.meanY < b.meanY; });
}

// Of rows closer than 0.7 em the upper one stays.
std::vector<TextRowResidual> separatedRows(std::vector<TextRowResidual> rows, double em) {
  sortByMeanY(rows);
  std::vector<TextRowResidual> kept;
  // The comparison is with the last row kept, not the previous one: with em 20, rows at 100, 110
  // and 120 leave 100 and 120.
  for (const TextRowResidual& row : rows)
    if (kept.empty() || row.meanY > kept.back().meanY + 0.7 * em) kept.push_back(row);
  return kept;
}

// Whether the median row bows less than the glyphs' measurement noise.
bool rowsAlreadyStraight(const std::vector<TextRowResidual>& rows, double em) {
  std::vector<double> ranges;
  for (const TextRowResidual& row : rows) {
    double low = row.at(-1), high = low;
    for (int s = 1; s <= 16; ++s) {
      const double v = row.at(-1 + s / 8.0);
      low = std::min(low, v);
      high = std::max(high, v);
    }
    ranges.push_back(high - low);
  }
  std::sort(ranges.begin(), ranges.end());
  // Needs at least one row, which the caller's minimum count ensures. The 1.5 pixel floor takes
  // over below em 18.75.
  return ranges[ranges.size() / 2] < std::max(0.08 * em, 1.5);
}

std::vector<BlockExtent> blockExtents(const std::vector<TextRowResidual>& rows, int blockCount,
                                      int cols) {
  int count = std::max(blockCount, 0);
  // Block numbers may exceed blockCount, so the count grows to keep extents[row.block] in range.
  // Blocks without rows keep an inverted extent that is not looked up.
  for (const TextRowResidual& row : rows) count = std::max(count, row.block + 1);
  std::vector<BlockExtent> extents(count, BlockExtent{static_cast<double>(cols), 0.0});
  for (const TextRowResidual& row : rows) {
    extents[row.block].min = std::min(extents[row.block].min, row.x0);
    extents[row.block].max = std::max(extents[row.block].max, row.x1);
  }
  return extents;
}

// Each row's residual taken as zero at its block's centre, so rows of one block share a level.
void anchorAtBlockCentres(std::vector<TextRowResidual>& rows,
                          const std::vector<BlockExtent>& extents) {
  for (TextRowResidual& row : rows) {
    const BlockExtent& e = extents[row.block];
    // The block's centre expressed in the row's own t: for a block from 100 to 1100 and a row from
    // 100 to 600 it is 1, the row's right end.
    const double tc = std::clamp((e.min + e.max - 2 * row.x0) / (row.x1 - row.x0) - 1,
                                 -kRowSpanLimit, kRowSpanLimit);
    const double v = row.at(tc);
    // meanY and d0 shift by opposite amounts, so the curve stays where it is on the page and only
    // its target height changes.
    row.meanY += v;
    row.d0 -= v;
  }
  // The shifts can swap neighbouring rows, and the correction table built next relies on this
  // order.
  sortByMeanY(rows);
}

// Row by row, one vertical correction per column: the row's own curve, beyond its ends leaning
// towards the nearest row of its block that covers the column, faded out beside its block.
std::vector<float> columnCorrections(const std::vector<TextRowResidual>& rows,
                                     const std::vector<BlockExtent>& extents, double em, int cols,
                                     int imageRows, double& maxCorrection) {
  std::vector<float> corrections(rows.size() * cols);
  maxCorrection = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const TextRowResidual& row = rows[i];
    const BlockExtent& e = extents[row.block];
    for (int x = 0; x < cols; ++x) {
      const double outsideBlock = std::max({0.0, e.min - x, x - e.max});
      const double fade = std::clamp(1 - outsideBlock / (3 * em), 0.0, 1.0);
      double v = row.at(row.spanParameter(x));
      const double o = row.outside(x);
      if (o > 0) {
        const TextRowResidual* nearest = nullptr;
        double best = 0;
        for (const TextRowResidual& other : rows) {
          if (other.block != row.block) continue;
          // One pixel of horizontal shortfall costs as much as the full image height, so rows
          // covering the column win and height decides among them. The row itself takes part, so
          // nearest is never null.
          const double cost = imageRows * other.outside(x) + std::abs(other.meanY - row.meanY);
          if (!nearest || cost < best) nearest = &other, best = cost;
        }
        // With em 20, 10 pixels past the end takes a quarter from the other row, and 40 pixels or
        // more takes all of it.
        const double w = std::clamp(o / (2 * em), 0.0, 1.0);
        v = (1 - w) * v + w * nearest->at(nearest->spanParameter(x));
      }
      corrections[i * cols + x] = static_cast<float>(v * fade);
      maxCorrection = std::max(maxCorrection, std::abs(v * fade));
    }
  }
  return corrections;
}

// The map resampled vertically so that each row lands on its mean height; between rows the
// corrections blend, across wide gaps and beyond the outer rows they fade to zero.
cv::Mat straightenedMap(const cv::Mat& map, const std::vector<TextRowResidual>& rows,
                        const std::vector<float>& corrections, double em) {
  const int count = static_cast<int>(rows.size()), cols = map.cols;
  cv::Mat refined(map.size(), CV_32FC2);
  const double first = rows.front().meanY, last = rows.back().meanY;
  // A band writes only its own rows of refined and otherwise just reads, so bands do not depend on
  // each other.
  finishing::forEachRowBand(map.rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const auto above = std::lower_bound(
          rows.begin(), rows.end(), static_cast<double>(y),
          [](const TextRowResidual& row, double value) { return row.meanY < value; });
      // Above the first row lo and hi are both 0; below the last one they are the final two rows
      // and a clamps to 1.
      const int hi = std::min(static_cast<int>(above - rows.begin()), count - 1);
      const int lo = hi == 0 ? 0 : hi - 1;
      const double yLo = rows[lo].meanY, yHi = rows[hi].meanY, gap = yHi - yLo;
      const double a = lo != hi && gap > 0 ? std::clamp((y - yLo) / gap, 0.0, 1.0) : 0.0;
      const double out = std::max({0.0, first - y, y - last});
      const double f = std::clamp(1 - out / (6 * em), 0.0, 1.0);
      const bool wideGap = lo != hi && yLo <= y && y <= yHi && gap > 8 * em;
      // With em 20 and a gap of 400, each row's correction dies out after 120 pixels and the
      // middle 160 keep the map unchanged.
      const double u = std::min(gap / 2, 6 * em);
      const float* cLo = &corrections[static_cast<size_t>(lo) * cols];
      const float* cHi = &corrections[static_cast<size_t>(hi) * cols];
      auto* outRow = refined.ptr<cv::Point2f>(y);
      for (int x = 0; x < cols; ++x) {
        const double c = wideGap ? cLo[x] * std::clamp(1 - (y - yLo) / u, 0.0, 1.0) +
                                       cHi[x] * std::clamp(1 - (yHi - y) / u, 0.0, 1.0)
                                 : (a * cHi[x] + (1 - a) * cLo[x]) * f;
        // A positive correction means the text lies below its target height, so the map is read
        // that much further down.
        const double yy = std::clamp(y + c, 0.0, map.rows - 1.0);
        // Stopping at the second-last row keeps r0 + 1 valid; at the bottom edge fy becomes 1.
        // This is why the map needs two rows.
        const int r0 = std::min(static_cast<int>(yy), map.rows - 2);
        const float fy = static_cast<float>(yy - r0);
        outRow[x] = map.at<cv::Point2f>(r0, x) * (1 - fy) + map.at<cv::Point2f>(r0 + 1, x) * fy;
      }
    }
  });
  return refined;
}

}  // namespace

MixedTextRowRefinement straightenFeatureRows(const native_gcs::GcsFeatures& features,
                                             const cv::Mat& map, bool glyphRowMode) {
  CV_Assert(map.type() == CV_32FC2 && map.rows > 1);
  const double em = features.em / features.scale;
  MixedTextRowRefinement result;
  std::vector<TextRowResidual> rows =
      separatedRows(fittedRows(features, em, map.cols, glyphRowMode), em);
  if (rows.size() < (glyphRowMode ? 5u : 3u)) return result;
  if (glyphRowMode && rowsAlreadyStraight(rows, em)) return result;
  const std::vector<BlockExtent> extents = blockExtents(rows, features.blockCount, map.cols);
  anchorAtBlockCentres(rows, extents);
  double maxCorrection = 0;
  const std::vector<float> corrections =
      columnCorrections(rows, extents, em, map.cols, map.rows, maxCorrection);
  // Stored before the threshold test, so a correction too small to apply is still reported beside
  // an empty map.
  result.maxCorrection = maxCorrection;
  if (maxCorrection < kMinRowCorrection) return result;
  result.refinedMap = straightenedMap(map, rows, corrections, em);
  result.rows = static_cast<int32_t>(rows.size());
  return result;
}

MixedTextRowRefinement refineMixedTextRows(const cv::Mat& gray, const cv::Mat& outputPictureMask,
                                           const cv::Mat& map, bool glyphRowMode) {
  // Equal sizes matter because positions measured in gray are used directly as rows and columns of
  // map.
  CV_Assert(gray.type() == CV_8UC1 && map.type() == CV_32FC2 && gray.size() == map.size() &&
            map.rows > 1);
  native_gcs::GcsFeatures features;
  if (glyphRowMode) {
    features = extractGlyphRowFeatures(gray, outputPictureMask);
  } else {
    cv::Mat colour;
    cv::cvtColor(gray, colour, cv::COLOR_GRAY2BGR);
    features = native_gcs::extractFeatures(colour, outputPictureMask);
  }
  if (glyphRowMode)
    writeBookScanProfile("BOOKSCAN_ROW_RESIDUAL observed_lines=", features.lines.size(),
                         " em=", features.em / features.scale);
  return straightenFeatureRows(features, map, glyphRowMode);
}

}  // namespace quendal::bookscan::native_spread
