/*
 * Turns a grey page into a binary image by comparing each pixel with a blurred local background
 * and then judging the connected dark components by size, contrast and line evidence.
 * BookBinarizer::process runs the steps in a fixed order: background, ink contrast, thresholds,
 * line contrast, candidate masks, text lines, rescue, clean-up, repair and final inversion. Planes
 * carries the measurements from step to step and is filled piece by piece, so a step may read only
 * what an earlier one has made. Masks hold 0 or 255, with 255 for ink until the inversion, and
 * label 0 is the background in the per-label vectors.
 */
#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/ComponentPixels.h"
#include "bookscan/pixels/FinishingBands.h"
#include "bookscan/pixels/FinishingPixels.h"
#include "bookscan/tone/InkEvidence.h"
#include "tavisk/tavisk_bookscan_binarizer.hpp"

namespace quendal::bookscan {
namespace {

using finishing::checkLabel;
using finishing::checkRow;
using finishing::Components;
using finishing::forEachRowBand;
using finishing::kDirections;
using finishing::maskOfLabels;
using finishing::oddWindow;
using finishing::roundEven;

// What the decision reads at every pixel: the evidence, the expected local sizes and the three
// contrast planes.
struct Planes {
  // Held by reference, so the evidence must outlive this object.
  const InkEvidence& evidence;
  CellHeightLookup heights;
  cv::Mat cellStroke;  // CV_32F per cell: S = limit(H / K, 0.65, 1.6) * w
  // The three planes are empty after construction; bandedBackground, inkContrastPlane and
  // lineContrastPlane produce them in that order, each needing the one before.
  cv::Mat background;
  cv::Mat inkContrast;
  cv::Mat lineContrast;

  // Stroke width is scaled per cell with the local character height. With a page height of 20 and
  // a stroke width of 3, a cell of height 30 gives 1.5 * 3 = 4.5, while a cell of height 50 has
  // its ratio of 2.5 cut to 1.6 and gives 4.8.
  explicit Planes(const InkEvidence& ink)
      : evidence(ink), heights(ink.cellCharacterHeight, ink.gray.size()) {
    cellStroke.create(ink.cellCharacterHeight.size(), CV_32F);
    for (int r = 0; r < cellStroke.rows; ++r)
      for (int c = 0; c < cellStroke.cols; ++c)
        cellStroke.at<float>(r, c) =
            std::clamp(ink.cellCharacterHeight.at<float>(r, c) / ink.characterHeight, 0.65f, 1.6f) *
            ink.strokeWidth;
  }
  float height(int x, int y) const { return heights.at(x, y); }
  float stroke(int x, int y) const {
    return cellStroke.at<float>(heights.cellRow(y), heights.cellColumn(x));
  }
  // H and S at a component's centroid position.
  struct LocalSize {
    double H, S;
  };
  // The whole component is judged by the one cell under its centroid, even if it spans cells of
  // other sizes.
  LocalSize sizeAt(const cv::Mat& centroids, int label) const {
    const cv::Point at = clampedCentroid(centroids, label);
    return {height(at.x, at.y), stroke(at.x, at.y)};
  }
  // The clamp keeps the rounded position a valid index. The point need not belong to the
  // component: the centroid of a ring lies in its hole.
  cv::Point clampedCentroid(const cv::Mat& centroids, int label) const {
    const int x = roundEven(centroids.at<double>(label, 0));
    const int y = roundEven(centroids.at<double>(label, 1));
    return {std::clamp(x, 0, evidence.gray.cols - 1), std::clamp(y, 0, evidence.gray.rows - 1)};
  }
};

// Small type takes its background from a small window, large type from a large one.
cv::Mat bandedBackground(const Planes& planes) {
  const InkEvidence& evidence = planes.evidence;
  const float K = evidence.characterHeight;
  // One multiplier for each band: below 0.8 of the page's character height, around it, and above
  // 1.2 of it.
  const double multipliers[3] = {0.65, 1.0, 1.45};
  cv::Mat band(evidence.cellCharacterHeight.size(), CV_8UC1);
  for (int r = 0; r < band.rows; ++r) {
    for (int c = 0; c < band.cols; ++c) {
      const float ratio = evidence.cellCharacterHeight.at<float>(r, c) / K;
      const int index = ratio < 0.8f ? 0 : ratio > 1.2f ? 2 : 1;
      band.at<uint8_t>(r, c) = static_cast<uint8_t>(index);
    }
  }
  // Each cell's pixels are blurred only with the window of its own band.
  int windows[3];
  // Setting the lowest bit makes the window odd, so that it has a centre pixel. K = 40 gives 29.9,
  // 46 and 66.7, which become windows of 31, 47 and 67.
  for (int i = 0; i < 3; ++i)
    windows[i] = roundEven(std::clamp(K * multipliers[i] * 1.15, 15.0, 151.0)) | 1;
  const cv::Size size = evidence.gray.size();
  // Each vector has one extra entry holding the page's width or height, so the end of a cell can
  // be read as the start of the next one, also for the last cell.
  std::vector<int> columnStart(band.cols + 1, size.width), rowStart(band.rows + 1, size.height);
  // Running downwards makes the last write for a cell its smallest coordinate, which is where the
  // cell starts.
  for (int x = size.width - 1; x >= 0; --x) columnStart[planes.heights.cellColumn(x)] = x;
  for (int y = size.height - 1; y >= 0; --y) rowStart[planes.heights.cellRow(y)] = y;
  // A cell that no pixel maps to still holds the page width; taking the next cell's start gives it
  // zero width instead of a wrong extent.
  for (int c = band.cols - 1; c >= 0; --c)
    columnStart[c] = std::min(columnStart[c], columnStart[c + 1]);
  for (int r = band.rows - 1; r >= 0; --r) rowStart[r] = std::min(rowStart[r], rowStart[r + 1]);
  struct Region {
    cv::Rect rect;
    int window;
  };
  // Rows of a region in pieces, so one large region still spreads over the workers; but no
  // smaller than needed, as each piece blurs the rows of the window's reach around it too.
  const int workers = finishing::finishingWorkers();
  // About two pieces per worker: 3000 rows and 4 workers give pieces of up to 375 rows, while a
  // page of 300 rows stays at the minimum of 64.
  const int pieceRows = std::max(64, (size.height + 2 * workers - 1) / (2 * workers));
  std::vector<Region> regions;
  for (int r = 0; r < band.rows; ++r) {
    // Neighbouring cells of the same band in one cell row are merged into a single region, which
    // saves blurring the surroundings of each cell separately.
    for (int c = 0; c < band.cols;) {
      int last = c;
      while (last + 1 < band.cols && band.at<uint8_t>(r, last + 1) == band.at<uint8_t>(r, c))
        ++last;
      const cv::Rect rect(columnStart[c], rowStart[r], columnStart[last + 1] - columnStart[c],
                          rowStart[r + 1] - rowStart[r]);
      // Rounded up, so a region of zero height gets no piece at all.
      const int pieces = (rect.height + pieceRows - 1) / pieceRows;
      for (int i = 0; i < pieces && rect.width > 0; ++i) {
        // Each piece ends exactly where the next one starts, so no row is lost or done twice. With
        // pieceRows = 64, 150 rows become 0-50, 50-100 and 100-150.
        const int top = rect.height * i / pieces, bottom = rect.height * (i + 1) / pieces;
        regions.push_back(
            {{rect.x, rect.y + top, rect.width, bottom - top}, windows[band.at<uint8_t>(r, c)]});
      }
      c = last + 1;
    }
  }
  // Computed once here and shared by the regions, which only read it.
  const cv::Mat product = weightedSource(evidence.normalizedGray, evidence.coverage);
  const bool wholeWeight = isWholeWeight(evidence.coverage);
  cv::Mat background = finishing::finishingPlane(size, CV_32F);
  // The regions tile the page without overlapping, so the workers write to separate parts of the
  // background.
  parallelFor(
      static_cast<int>(regions.size()),
      [&](int i) {
        coverageWeightedBlurRegion(product, evidence.coverage, regions[i].window, regions[i].rect,
                                   wholeWeight, background);
      },
      finishing::finishingWorkers());
  return background;
}

// All values are in grey levels. strong, weak, solid and support are compared with the ink
// contrast and line with the line contrast; C is the reference that other limits are scaled from.
struct Thresholds {
  float C, strong, weak, line, solid, support;
};

// The ink contrast plane and, from its lattice samples, the reference contrast C.
float inkContrastPlane(Planes& planes) {
  // Works by a side effect as well as by its return value: planes.inkContrast is filled here and
  // planes.background must already exist.
  const InkEvidence& evidence = planes.evidence;
  const cv::Mat& n = evidence.normalizedGray;
  planes.inkContrast = finishing::finishingPlane(n.size(), CV_32F);
  // One list for every fourth row, so no two rows, and hence no two bands, push to the same
  // vector. Joining the lists in row order keeps the sample order independent of the scheduling.
  std::vector<std::vector<float>> bandSamples((n.rows + 3) / 4);
  forEachRowBand(n.rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      checkRow(y);
      const uint8_t* nr = n.ptr<uint8_t>(y);
      const float* b = planes.background.ptr<float>(y);
      const float* c = evidence.coverage.ptr<float>(y);
      float* ink = planes.inkContrast.ptr<float>(y);
      for (int x = 0; x < n.cols; ++x) {
        // Positive where the pixel is darker than its surroundings; it can be negative beside or
        // inside large dark areas.
        ink[x] = b[x] - nr[x];
        // Only well covered pixels that are clearly darker than their background are sampled, so
        // blank paper does not pull the reference contrast down.
        if (x % 4 == 0 && y % 4 == 0 && c[x] >= 0.9f && ink[x] > 10.0f)
          bandSamples[y / 4].push_back(ink[x]);
      }
    }
  });
  std::vector<float> samples;
  for (const auto& row : bandSamples) samples.insert(samples.end(), row.begin(), row.end());
  // Fewer than 32 samples are too few for a percentile, so a nearly blank page gets 24. The high
  // percentile leans towards full ink rather than the softer edges of strokes.
  const float C = samples.size() < 32 ? 24.0f : nthPercentile(std::move(samples), 0.85f, 24.0f);
  return std::clamp(C, 16.0f, 160.0f);
}

Thresholds thresholdsFor(float C, const BinarizationConfig& config) {
  const float f = config.faintInkRetention;
  const float b = config.bleedthroughSuppression;
  Thresholds t{};
  t.C = C;
  t.strong = std::clamp((0.13f - 0.04f * f) * C, 8.0f, 19.0f);
  t.weak = (0.62f - 0.24f * f) * t.strong;
  t.line = 10.0f * b + 5.0f;
  t.solid = (0.34f - 0.18f * f) * C;
  t.support = std::max((0.25f - 0.1f * f) * C, 1.1f * t.strong);
  return t;
}

// The line contrast, at the pixels whose value a later step reads: weak ink candidates and the
// dark pixels a text line may rescue (0 elsewhere, never read there).
void lineContrastPlane(Planes& planes, const Thresholds& t) {
  const InkEvidence& evidence = planes.evidence;
  const cv::Mat& n = evidence.normalizedGray;
  const finishing::UsablePlane usable(n, evidence.coverage);
  // Has to stay equal to rescueDark in rescueBleachLineInk. If this one were higher, that step
  // would find 0 at pixels whose contrast it expects to be measured.
  const float rescueDark = std::max(0.08f * t.C, 12.0f);
  // The sampling distance follows the local stroke width, from 1 to 6 pixels, and is worked out
  // per cell rather than again for each pixel.
  cv::Mat cellRadius(planes.cellStroke.size(), CV_32S);
  for (int r = 0; r < cellRadius.rows; ++r)
    for (int c = 0; c < cellRadius.cols; ++c)
      cellRadius.at<int>(r, c) = std::clamp(roundEven(planes.cellStroke.at<float>(r, c)), 1, 6);
  planes.lineContrast = finishing::zeroPlane(n.size(), CV_32F);
  forEachRowBand(n.rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      checkRow(y);
      const uint8_t* nr = n.ptr<uint8_t>(y);
      const float* c = evidence.coverage.ptr<float>(y);
      const float* ink = planes.inkContrast.ptr<float>(y);
      const int* radius = cellRadius.ptr<int>(planes.heights.cellRow(y));
      float* line = planes.lineContrast.ptr<float>(y);
      const finishing::NeighbourRows rows(usable, n, evidence.coverage, y);
      for (int x = 0; x < n.cols; ++x) {
        if (c[x] < 0.5f) continue;
        // The second route measures darkness from the fixed level 245 instead of the local
        // background, so a dark pixel whose blurred background is just as dark still qualifies.
        // With strong at 11 its ink contrast may fall to -5.5. Whoever reads the line contrast at
        // further pixels must widen this test.
        const bool read =
            ink[x] >= t.weak || (245.0f - nr[x] >= rescueDark && ink[x] >= -0.5f * t.strong);
        if (!read) continue;
        const int r = radius[planes.heights.cellColumn(x)];
        // Starting from 0 means that a pixel with no positive contrast in any direction stores 0,
        // never a negative value.
        float best = 0.0f;
        for (const auto& u : kDirections)
          best = std::max(best, rows.pairContrast(x, u[0], u[1], r));
        line[x] = best;
      }
    }
  });
}

// g growth steps of `mask` inside `limit` (and `second` when given).
void grow(cv::Mat& mask, int steps, const cv::Mat& limit, const cv::Mat& second = cv::Mat()) {
  // Assigning only rebinds mask to the new plane; another cv::Mat that shared the old pixels keeps
  // them unchanged.
  for (int i = 0; i < steps; ++i) mask = finishing::bandedGrowStep(mask, limit, second);
}

// Indexed by component label, with a slot for label 0 so that labels can be used without an
// offset.
struct SeedStats {
  std::vector<double> contrastSum, lineSum;
  std::vector<int64_t> lineSupported, solid;
};

SeedStats seedStatistics(const Components& seeds, const Planes& planes, const Thresholds& t) {
  SeedStats stats;
  stats.contrastSum.assign(seeds.count, 0.0);
  stats.lineSum.assign(seeds.count, 0.0);
  stats.lineSupported.assign(seeds.count, 0);
  stats.solid.assign(seeds.count, 0);
  finishing::forEachComponentPixel(seeds, [&](int label, int x, int y) {
    const float ink = planes.inkContrast.ptr<float>(y)[x];
    const float line = planes.lineContrast.ptr<float>(y)[x];
    stats.contrastSum[label] += ink;
    stats.lineSum[label] += line;
    // Both conditions must hold at the same pixel, so a thin but faint edge does not count as line
    // support.
    if (line >= t.line && ink >= t.support) ++stats.lineSupported[label];
    if (ink >= t.solid) ++stats.solid[label];
  });
  return stats;
}

// Components with both line and size evidence.
std::vector<uint8_t> evidenceTest(const Components& seeds, const SeedStats& stats,
                                  const Planes& planes, const Thresholds& t) {
  // Label 0 is never visited and stays 0, so the background cannot be kept.
  std::vector<uint8_t> kept(seeds.count, 0);
  for (int label = 1; label < seeds.count; ++label) {
    checkLabel(label);
    const auto [H, S] = planes.sizeAt(seeds.centroids, label);
    const double N = seeds.stat(label, cv::CC_STAT_AREA);
    const double ext = seeds.maxSide(label);
    const double meanContrast = stats.contrastSum[label] / N;
    const double meanLine = stats.lineSum[label] / N;
    // The share of supported pixels and the mean must both be high enough. A component of 50
    // pixels needs 14 supported ones; a tiny one needs at least 2.
    bool line = stats.lineSupported[label] >= std::max(2, roundEven(0.28 * N)) &&
                meanLine >= std::max(0.8 * t.line, 7.0);
    // Long for its area, which means about three local stroke widths across at most. With H = 40
    // and S = 3, a component 30 pixels long is thin up to 270 pixels.
    const bool thin = ext >= 0.75 * H && N <= 3.0 * ext * S;
    // A second way to line evidence: thin components may pass on their means alone, without the
    // share of supported pixels.
    if (thin && meanContrast >= 1.2 * t.strong && meanLine >= t.line) line = true;
    const bool high = meanContrast >= 0.35 * t.C;
    // Thin or high-contrast components may be smaller. With H = 40 and S = 3 they need 18 pixels,
    // the others 64.
    const double minimumArea =
        std::max(3.0, high || thin ? 2.0 * S * S : std::max(0.04 * H * H, 2.0 * S * S));
    // With H = 40 and S = 3 the longer side must reach 18 pixels, or 11.2 when the contrast is
    // high.
    const bool size =
        N >= minimumArea && ext >= 2.5 * S && (ext >= 0.45 * H || (high && ext >= 0.28 * H));
    kept[label] = line && size;
  }
  return kept;
}

// rescueLine marks a subset of the boxes in textLine. textLine says where rescueBleachLineInk may
// add ink; rescueLine also keeps seeds and protects them from the later removals.
struct LineMasks {
  cv::Mat textLine, rescueLine;
};

// Text lines: glyph-like components joined along the line; lines of enough solid glyphs mark
// their boxes, and lines whose glyphs were not all kept are rescued.
LineMasks textLines(const Components& seeds, const SeedStats& stats,
                    const std::vector<uint8_t>& kept, const Planes& planes) {
  const InkEvidence& evidence = planes.evidence;
  const float K = evidence.characterHeight;
  const float w = evidence.strokeWidth;
  const cv::Size size = evidence.gray.size();
  std::vector<uint8_t> glyph(seeds.count, 0);
  cv::Mat glyphBoxes = finishing::zeroPlane(size, CV_8UC1);
  for (int label = 1; label < seeds.count; ++label) {
    checkLabel(label);
    const auto [H, S] = planes.sizeAt(seeds.centroids, label);
    const double bw = seeds.stat(label, cv::CC_STAT_WIDTH);
    const double bh = seeds.stat(label, cv::CC_STAT_HEIGHT);
    const double N = seeds.stat(label, cv::CC_STAT_AREA);
    // With H = 40 and S = 3, a glyph is 9 to 80 pixels high, 3 to 120 wide and has at least 27
    // pixels. Whether evidenceTest kept it plays no part, so faint glyphs still help to form a
    // line.
    if (bh < std::max(0.22 * H, 3.0 * S) || bh > 2.0 * H || bw < S || bw > 3.0 * H ||
        N < std::max(0.008 * H * H, 3.0 * S * S))
      continue;
    glyph[label] = 1;
    const cv::Rect box(seeds.stat(label, cv::CC_STAT_LEFT), seeds.stat(label, cv::CC_STAT_TOP),
                       static_cast<int>(bw), static_cast<int>(bh));
    // The full box is filled, so that the joining depends on the spacing of the glyphs and not on
    // their shapes.
    glyphBoxes(box).setTo(255);
  }
  const Components lines(
      finishing::bandedDilated(glyphBoxes, oddWindow(1.25 * K), oddWindow(2.0 * w)));
  struct LineTotals {
    // Totals are weighted by pixels, so a few large glyphs can outweigh many small ones; the glyph
    // counts below balance that.
    double pixels = 0, solid = 0, kept = 0;
    int glyphs = 0, solidGlyphs = 0;
  };
  std::vector<LineTotals> totals(lines.count);
  for (int label = 1; label < seeds.count; ++label) {
    if (!glyph[label]) continue;
    const cv::Point at = planes.clampedCentroid(seeds.centroids, label);
    const int line = lines.labels.at<int>(at.y, at.x);
    if (line == 0) continue;
    const int64_t N = seeds.stat(label, cv::CC_STAT_AREA);
    LineTotals& total = totals[line];
    total.pixels += static_cast<double>(N);
    total.solid += static_cast<double>(stats.solid[label]);
    if (kept[label]) total.kept += static_cast<double>(N);
    ++total.glyphs;
    // A glyph of 100 pixels needs 15 solid ones to count as solid.
    if (stats.solid[label] >= std::max<int64_t>(2, roundEven(0.15 * static_cast<double>(N))))
      ++total.solidGlyphs;
  }
  LineMasks masks{finishing::zeroPlane(size, CV_8UC1), finishing::zeroPlane(size, CV_8UC1)};
  const int pad = std::max(1, roundEven(2.0 * w));
  const cv::Rect page({0, 0}, size);
  for (int line = 1; line < lines.count; ++line) {
    const LineTotals& total = totals[line];
    const int boxWidth = lines.stat(line, cv::CC_STAT_WIDTH);
    const int boxHeight = lines.stat(line, cv::CC_STAT_HEIGHT);
    // A box much taller than one line may be several lines run together or not text at all, so it
    // needs about twice the share of solid pixels. For K = 20 this starts above 44 pixels, and
    // boxes above 70 are refused below.
    const double solidShare = boxHeight > 2.2 * K ? 0.55 : 0.28;
    if (total.glyphs < 4 || total.solidGlyphs < 3 || total.solid < total.pixels * solidShare ||
        boxWidth < 2.0 * K || boxHeight > 3.5 * K)
      continue;
    // The intersection clips the padded box to the page; a box reaching over the border could not
    // be used to select part of the mask.
    const cv::Rect box =
        cv::Rect(lines.stat(line, cv::CC_STAT_LEFT) - pad, lines.stat(line, cv::CC_STAT_TOP) - pad,
                 boxWidth + 2 * pad, boxHeight + 2 * pad) &
        page;
    masks.textLine(box).setTo(255);
    // Of 1000 glyph pixels, 850 kept ones trigger the rescue and 950 do not, since such a line is
    // nearly complete already.
    if (total.kept < 0.9 * total.pixels) masks.rescueLine(box).setTo(255);
  }
  return masks;
}

// Closes short breaks inside strokes of the protected text area; reads inkMask only.
void repairStrokes(const Planes& planes, const Thresholds& t, const cv::Mat& inkMask,
                   const cv::Mat& protectedMask, cv::Mat& outputInk) {
  const InkEvidence& evidence = planes.evidence;
  const cv::Mat& n = evidence.normalizedGray;
  const finishing::UsablePlane usable(n, evidence.coverage);
  const int width = n.cols, height = n.rows;
  auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height; };
  // Positions outside the page count as no ink, so a gap is never bridged towards the border.
  auto ink = [&](int x, int y) { return inside(x, y) && inkMask.at<uint8_t>(y, x) != 0; };
  // With C = 100 these are 10 and 18: a gap pixel from 10 up to 18 must also be no lighter than
  // its local background, and from 18 on its darkness is enough.
  const float minDark = std::max(0.07f * t.C, 10.0f);
  const float sureDark = std::max(0.16f * t.C, 18.0f);
  // Bands only read inkMask; the runs they close may reach into other bands' rows, so each band
  // lists its runs and they are set afterwards.
  std::vector<std::vector<cv::Point>> closed((height + 63) / 64);
  forEachRowBand(height, [&](int begin, int end) {
    // The list is chosen by the band's first row / 64. Two bands with the same index would push to
    // one vector at the same time.
    std::vector<cv::Point>& found = closed[begin / 64];
    for (int y = begin; y < end; ++y) {
      checkRow(y);
      const uint8_t* inkRow = inkMask.ptr<uint8_t>(y);
      const uint8_t* protectedRow = protectedMask.ptr<uint8_t>(y);
      const float* c = evidence.coverage.ptr<float>(y);
      for (int x = 0; x < width; ++x) {
        if (inkRow[x] != 0 || protectedRow[x] == 0 || c[x] < 0.5f) continue;
        // These four offsets must match the directions tried below; a direction added to
        // kDirections needs its own test here, or its gaps would be skipped early.
        if (!ink(x - 1, y) && !ink(x, y - 1) && !ink(x - 1, y - 1) && !ink(x - 1, y + 1))
          continue;  // no direction has ink just before the pixel
        const double H = planes.height(x, y);
        const double S = planes.stroke(x, y);
        // The longest gap depends on both character and stroke size: H = 40 and S = 4 give
        // min(7.2, 6) = 6 pixels.
        const int maxGap = std::clamp(roundEven(std::min(0.18 * H, 1.5 * S)), 1, 8);
        const int r = std::clamp(roundEven(S), 1, 6);
        for (const auto& u : kDirections) {
          const int dx = u[0], dy = u[1];
          if (!ink(x - dx, y - dy)) continue;
          // l is the number of gap pixels between ink just before x and ink at x + l * dx. Longer
          // runs are tried even after one was closed; points listed twice do no harm, as they are
          // only set to 255.
          for (int l = 1; l <= maxGap; ++l) {
            if (!ink(x + l * dx, y + l * dy)) continue;
            bool pass = true;
            float sum = 0.0f;
            // No bounds check is needed here, because the pixels lie between two ink pixels that
            // are both inside the page.
            for (int i = 0; i < l && pass; ++i) {
              const int qx = x + i * dx, qy = y + i * dy;
              if (evidence.coverage.at<float>(qy, qx) < 0.5f) {
                pass = false;
                break;
              }
              // Measured at a right angle to the gap's direction, so the pixel must still look
              // like part of a stroke running that way.
              const float pc = usable.pairContrast(qx, qy, -dy, dx, r);
              const float a = 245.0f - usable.value(qx, qy);
              pass = pc >= 2.5f && a >= minDark &&
                     (a >= sureDark || planes.inkContrast.at<float>(qy, qx) >= 0.0f);
              sum += pc;
            }
            // Each pixel needs 2.5 but the average must reach 5. Three pixels with 3, 6 and 7 pass
            // with 16 against 15; 3, 5 and 6 fail with 14.
            if (!pass || sum < 5.0f * l) continue;
            for (int i = 0; i < l; ++i) found.push_back({x + i * dx, y + i * dy});
          }
        }
      }
    }
  });
  for (const auto& band : closed)
    for (const cv::Point& p : band) outputInk.at<uint8_t>(p) = 255;
}

}  // namespace

namespace {

// The strong and weak candidates at covered pixels.
void bleachInkCandidates(cv::Size size, const cv::Mat& cov, const Planes& planes,
                         const Thresholds& t, cv::Mat& strongMask, cv::Mat& weakMask) {
  strongMask = finishing::zeroPlane(size, CV_8UC1);
  weakMask = finishing::zeroPlane(size, CV_8UC1);
  forEachRowBand(size.height, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const float* c = cov.ptr<float>(y);
      const float* ink = planes.inkContrast.ptr<float>(y);
      const float* line = planes.lineContrast.ptr<float>(y);
      uint8_t* strong = strongMask.ptr<uint8_t>(y);
      uint8_t* weak = weakMask.ptr<uint8_t>(y);
      for (int x = 0; x < size.width; ++x) {
        if (c[x] < 0.5f) continue;
        // Very high contrast is enough by itself: in the middle of a broad stroke or blob, both
        // sides of the pixel can be just as dark and the line contrast close to 0.
        const bool deep = ink[x] >= 0.45f * t.C;
        // Both limits are stricter than those for weak, so strong pixels are weak ones too and
        // growth inside the weak mask starts from valid pixels.
        if (ink[x] >= t.strong && (line[x] >= 3.0f || deep)) strong[x] = 255;
        if (ink[x] >= t.weak && (line[x] >= 2.0f || deep)) weak[x] = 255;
      }
    }
  });
}

// Line rescue inside the text lines; returns the line ink.
cv::Mat rescueBleachLineInk(cv::Size size, const InkEvidence& evidence, const Planes& planes,
                            const Thresholds& t, const LineMasks& lines, cv::Mat& seedMask,
                            cv::Mat& weakMask) {
  // seedMask and weakMask are changed in place, and pixels are only added, never cleared.
  const cv::Mat& cov = evidence.coverage;
  cv::Mat lineInkMask = finishing::zeroPlane(size, CV_8UC1);
  const float rescueDark = std::max(0.08f * t.C, 12.0f);
  const float rescueLine = std::max(0.08f * t.C, 8.0f);
  forEachRowBand(size.height, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const uint8_t* zone = lines.textLine.ptr<uint8_t>(y);
      const float* c = cov.ptr<float>(y);
      const uint8_t* n = evidence.normalizedGray.ptr<uint8_t>(y);
      const float* ink = planes.inkContrast.ptr<float>(y);
      const float* line = planes.lineContrast.ptr<float>(y);
      for (int x = 0; x < size.width; ++x) {
        if (zone[x] == 0 || c[x] < 0.5f) continue;
        const float a = 245.0f - n[x];
        if (a < rescueDark || ink[x] < -0.5f * t.strong || line[x] < rescueLine) continue;
        seedMask.at<uint8_t>(y, x) = 255;
        // Marked as weak too, because the later growth is limited to the weak mask and could not
        // reach the pixel otherwise.
        weakMask.at<uint8_t>(y, x) = 255;
        // Line ink must owe nearly all its darkness to contrast with its sides, as a thin mark on
        // light paper does. With C = 100, t.line = 10 and a grey value of 205, a is 40 and the
        // line contrast must reach 38.
        if (line[x] >= std::max({t.line, 0.12f * t.C, 0.95f * a}))
          lineInkMask.at<uint8_t>(y, x) = 255;
      }
    }
  });
  return lineInkMask;
}

// The seeds kept by their evidence, a rescuing text line, line ink or solid strong contrast.
cv::Mat keptSeeds(const Planes& planes, const Thresholds& t, const cv::Mat& seedMask,
                  const cv::Mat& strongMask, const cv::Mat& keptMask, const LineMasks& lines,
                  const cv::Mat& lineInkMask) {
  cv::Mat out = finishing::finishingPlane(seedMask.size(), CV_8UC1);
  forEachRowBand(out.rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const uint8_t* seed = seedMask.ptr<uint8_t>(y);
      const uint8_t* strong = strongMask.ptr<uint8_t>(y);
      const uint8_t* kept = keptMask.ptr<uint8_t>(y);
      const uint8_t* rescue = lines.rescueLine.ptr<uint8_t>(y);
      const uint8_t* lineInk = lineInkMask.ptr<uint8_t>(y);
      const float* ink = planes.inkContrast.ptr<float>(y);
      uint8_t* o = out.ptr<uint8_t>(y);
      for (int x = 0; x < out.cols; ++x) {
        const uint8_t solid = ink[x] >= t.solid ? strong[x] : uint8_t{0};
        // The bitwise logic relies on masks of exactly 0 and 255. kept covers whole components,
        // while the other three act by pixel, so a rejected component can survive in part.
        o[x] = seed[x] & (kept[x] | rescue[x] | lineInk[x] | solid);
      }
    }
  });
  return out;
}

// Uncertain ink outside the protected area (bleed-through suppression on); returns the cleared
// count.
int64_t removeUncertainBleachInk(const Planes& planes, const Thresholds& t,
                                 const cv::Mat& protectedMask, cv::Mat& inkMask) {
  const cv::Size size = inkMask.size();
  int64_t total = 0;
  std::vector<int64_t> cleared((size.height + 63) / 64, 0);  // per band, by first row / 64
  forEachRowBand(size.height, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      uint8_t* ink = inkMask.ptr<uint8_t>(y);
      const uint8_t* guarded = protectedMask.ptr<uint8_t>(y);
      const float* contrast = planes.inkContrast.ptr<float>(y);
      const float* line = planes.lineContrast.ptr<float>(y);
      for (int x = 0; x < size.width; ++x) {
        if (ink[x] == 0 || guarded[x] != 0) continue;
        // With C = 100, t.strong = 11 and t.line = 10, a contrast of 30 stays with a line contrast
        // of 15 but goes with 6. From a contrast of 65 on, the line contrast no longer matters.
        if (contrast[x] < 0.65f * t.C && (line[x] < t.line || contrast[x] < 1.15f * t.strong)) {
          ink[x] = 0;
          ++cleared[begin / 64];
        }
      }
    }
  });
  for (int64_t count : cleared) total += count;
  return total;
}

// Specks and faint marks outside the protected area.
cv::Mat removeBleachSpecks(const InkEvidence& evidence, const Planes& planes, const Thresholds& t,
                           const BinarizationConfig& config, const cv::Mat& protectedMask,
                           const cv::Mat& inkMask) {
  const float f = config.faintInkRetention;
  const float s = config.speckleRemoval;
  const float b = config.bleedthroughSuppression;
  // Labelled again, since the rescue, growth and removal have split or joined the earlier
  // components.
  const Components specks(inkMask);
  std::vector<double> contrastSum(specks.count, 0.0);
  std::vector<int64_t> protectedCount(specks.count, 0);
  finishing::forEachComponentPixel(specks, [&](int label, int x, int y) {
    contrastSum[label] += planes.inkContrast.ptr<float>(y)[x];
    if (protectedMask.ptr<uint8_t>(y)[x] != 0) ++protectedCount[label];
  });
  std::vector<uint8_t> survives(specks.count, 1);
  survives[0] = 0;
  // The tests below are all relative to the measured sizes, so nothing is removed when the scale
  // itself is doubtful.
  if (evidence.scaleConfidence >= 0.2f) {
    for (int label = 1; label < specks.count; ++label) {
      checkLabel(label);
      // One protected pixel is enough to save the whole component.
      if (protectedCount[label] > 0) continue;
      const auto [H, S] = planes.sizeAt(specks.centroids, label);
      const double A = specks.stat(label, cv::CC_STAT_AREA);
      const double ext = specks.maxSide(label);
      // With s = 0.5, H = 40 and S = 3, a speck has fewer than 64 pixels and is shorter than 16. A
      // strength of 0 turns the test off.
      const bool speck = s > 0.0f && A < std::max(0.08 * s * H * H, (2.0 * s + 1.0) * S * S) &&
                         ext < std::max(0.4 * H, 3.0 * S);
      // Larger marks may go too if their mean contrast is low. With f = b = 0.5, C = 100 and H =
      // 40, the limits are a length of 22, an area of 240 and a mean contrast of 32.5.
      const bool faint = b > 0.0f && ext < 0.55 * H && A < 0.15 * H * H &&
                         contrastSum[label] / A < (1.0 - 0.7 * f) * (0.5 * b + 0.25) * t.C;
      if (speck || faint) survives[label] = 0;
    }
  }
  return maskOfLabels(specks.labels, survives);
}

}  // namespace

// The strengths are checked before the page, so this happens for an empty page as well. An empty
// page returns a default result, without reporting a stage.
BookBinarizationResult BookBinarizer::process(const cv::Mat& page, const cv::Mat& coverage,
                                              const BinarizationConfig& config) {
  finishing::checkBinarizationStrengths(config);
  BookBinarizationResult result;
  if (page.empty()) return result;
  reportStage("book-bleach-ink");
  const int64_t start = steadyNowNanoseconds();
  const float b = config.bleedthroughSuppression;

  const InkEvidence evidence = measureInkEvidence(page, coverage);
  reportInkEvidence(evidence, result);
  const float K = evidence.characterHeight;
  const float w = evidence.strokeWidth;
  const cv::Mat& cov = evidence.coverage;

  Planes planes(evidence);
  planes.background = bandedBackground(planes);
  // The inner call runs first and fills planes.inkContrast, which lineContrastPlane needs together
  // with the thresholds.
  const Thresholds t = thresholdsFor(inkContrastPlane(planes), config);
  lineContrastPlane(planes, t);
  result.referenceInkContrast = t.C;

  const cv::Size size = page.size();
  cv::Mat strongMask, weakMask;
  bleachInkCandidates(size, cov, planes, t, strongMask, weakMask);

  // Every growth step makes a new plane, so the strong mask stays as it is; and the grown seeds
  // are labelled before the line rescue adds to seedMask, after which inkMask is made anew.
  const int g = std::clamp(roundEven(0.8 * w), 1, 3);
  cv::Mat inkMask = strongMask;
  // The number of steps follows the stroke width: w = 3 gives 2.
  grow(inkMask, g, weakMask);
  // Shares its pixels with inkMask until inkMask is assigned again below, so writing to one
  // changes the other.
  cv::Mat seedMask = inkMask;

  throwIfStopped();
  cv::Mat keptMask;
  LineMasks lines;
  {
    // Labels and statistics describe the seeds before the rescue; closing the block ensures that
    // later steps go by the masks alone.
    const Components seeds(inkMask);
    const SeedStats stats = seedStatistics(seeds, planes, t);
    const std::vector<uint8_t> kept = evidenceTest(seeds, stats, planes, t);
    keptMask = maskOfLabels(seeds.labels, kept);
    lines = textLines(seeds, stats, kept, planes);
  }

  cv::Mat lineInkMask = rescueBleachLineInk(size, evidence, planes, t, lines, seedMask, weakMask);
  // Counted after the rescue, so the pixels it added are part of the initial ink.
  result.initialInkPixels = finishing::bandedCountNonZero(seedMask);

  inkMask = keptSeeds(planes, t, seedMask, strongMask, keptMask, lines, lineInkMask);
  // Limited by the seeds as well, so growth can restore rejected neighbours but never add ink that
  // was not a seed.
  grow(inkMask, g, weakMask, seedMask);

  // Kept ink protects a wide, low area around it, since text continues along the line: about 120
  // by 13 pixels for K = 20.
  cv::Mat protectedMask =
      finishing::bandedDilated(keptMask, oddWindow(6.0 * K), oddWindow(0.65 * K));
  finishing::bandedOrInto(protectedMask, lines.rescueLine);
  // Grown before it joins the protection, so that the full width of the stroke is covered and not
  // just the pixels that met the strict test.
  grow(lineInkMask, g, seedMask);
  finishing::bandedOrInto(protectedMask, lineInkMask);

  if (b > 0.0f)
    result.uncertainInkPixels += removeUncertainBleachInk(planes, t, protectedMask, inkMask);

  throwIfStopped();
  inkMask = removeBleachSpecks(evidence, planes, t, config, protectedMask, inkMask);
  // The ink is a subset of the seeds at this point, so the difference is exactly what was dropped,
  // including the uncertain ink cleared above.
  cv::Mat removedMask = finishing::bandedAndNot(seedMask, inkMask);
  result.removedInkPixels = finishing::bandedCountNonZero(removedMask);

  // A separate copy, so that repairStrokes can judge every gap by the ink as it was before any
  // repair.
  cv::Mat outputInk = finishing::bandedCopy(inkMask);
  if (config.repairStrokes) repairStrokes(planes, t, inkMask, protectedMask, outputInk);
  cv::Mat repairedMask = finishing::bandedAndNot(outputInk, inkMask);
  result.repairedInkPixels = finishing::bandedCountNonZero(repairedMask);
  // From here ink is 0 and paper 255.
  result.binary = finishing::bandedNot(outputInk);
  throwIfStopped();

  if (config.keepDiagnosticPlanes) {
    result.paperLevel = evidence.paperLevel;
    // strongMask is the mask from before any growth, whereas weakMask also contains the pixels
    // added by the line rescue.
    result.strongMask = strongMask;
    result.weakMask = weakMask;
    result.removedMask = removedMask;
    result.repairedMask = repairedMask;
  }
  result.elapsedMs = finishing::millisecondsSince(start);
  return result;
}

cv::Mat BookBinarizer::binarize(const cv::Mat& page, const cv::Mat& coverage,
                                const BinarizationConfig& config) {
  return process(page, coverage, config).binary;
}

}  // namespace quendal::bookscan
