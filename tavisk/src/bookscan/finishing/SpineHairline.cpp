/*
 * Finds the dark line along the inner edge of each spread page row by row and paints it over with
 * a paper colour sampled from the source beside it. A band drawn around the detected spine in
 * source coordinates limits which pixels may change, and a veto mask protects marks that look like
 * pieces of text. Rows only record a mask and colours; the page is changed afterwards, once enough
 * pixels have been marked. Both pages are processed as copies and replace the caller's pages
 * together at the end.
 */
#include "bookscan/finishing/SpineHairline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <opencv2/imgproc.hpp>
#include <string>

#include "bookscan/finishing/PageSourceMapping.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/PixelStatistics.h"

namespace quendal::bookscan {
namespace {

int hairlineRound(double v) { return static_cast<int>(std::nearbyint(v)); }

std::vector<cv::Point> hairlineRounded(const Polyline& line) {
  std::vector<cv::Point> points;
  for (const cv::Point2f& p : line) points.emplace_back(hairlineRound(p.x), hairlineRound(p.y));
  return points;
}

// Takes sample k of 64, spaced by point index and not by arc length. With 5 points, k = 24 gives
// position 1.5, halfway between points 1 and 2; k = 64 lands on the last point through segment 3
// with f = 1. The curve needs at least two points, or the unsigned size() - 2 wraps around.
cv::Point2f hairlineCurvePoint(const Polyline& curve, int k) {
  const double position = (curve.size() - 1) * k / 64.0;
  const size_t segment = std::min(curve.size() - 2, static_cast<size_t>(position));
  const float f = static_cast<float>(position - segment);
  return curve[segment] * (1 - f) + curve[segment + 1] * f;
}

// Takes the nearest point on each segment and keeps the smallest distance. A path with fewer than
// two points has no segment and yields infinity, so it fails a nearness test.
double distanceToHairlinePath(const Polyline& path, cv::Point2f p) {
  double best = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const cv::Point2f a = path[i], d = path[i + 1] - a;
    const double length2 = d.dot(d);
    // The clamp holds the foot of the perpendicular within the segment; a zero-length segment is
    // treated as its start point, which avoids dividing by zero.
    const double t = length2 > 0 ? std::clamp((p - a).dot(d) / length2, 0.0, 1.0) : 0.0;
    const cv::Point2f q = a + d * static_cast<float>(t);
    best = std::min(best, std::hypot(double(p.x - q.x), double(p.y - q.y)));
  }
  return best;
}

// The band around the drawn spine, widened by the midline of the two inner edges when they run
// together along it.
cv::Mat spineBand(const cv::Mat& source, const DetectionResult& detection) {
  // Lengths here scale with the shorter source side, with 1 standing for 1200 pixels: a side of
  // 2400 draws the spine 40 pixels thick.
  const double s = std::min(source.cols, source.rows) / 1200.0;
  const int thickness = std::max(5, hairlineRound(20 * s));
  cv::Mat band = cv::Mat::zeros(source.size(), CV_8U);
  cv::polylines(band, hairlineRounded(detection.spine), false, 255, thickness, cv::LINE_8);
  const Polyline left = pageBoundaryCurve(detection.pages[0], 1);
  const Polyline right = pageBoundaryCurve(detection.pages[1], 3);
  if (left.size() < 2 || right.size() < 2) return band;
  std::vector<cv::Point> midline;
  int nearSpine = 0;
  for (int k = 0; k <= 64; ++k) {
    const cv::Point2f a = hairlineCurvePoint(left, k), b = hairlineCurvePoint(right, k);
    // One sample pair further apart than this is enough to give up on the midline and return the
    // spine's band alone.
    if (std::hypot(a.x - b.x, a.y - b.y) > 4 * s) return band;
    const cv::Point2f mid = (a + b) * 0.5f;
    midline.emplace_back(hairlineRound(mid.x), hairlineRound(mid.y));
    // Only the middle 33 samples vote on whether the midline follows the spine, and at least 26 of
    // them must lie close to it.
    if (k >= 16 && k <= 48 &&
        distanceToHairlinePath(detection.spine, cv::Point2f(midline.back())) < 10 * s)
      ++nearSpine;
  }
  if (nearSpine > 25) cv::polylines(band, midline, false, 255, thickness, cv::LINE_8);
  return band;
}

// Median height of the text-sized dark components; 0 with fewer than 20.
double hairlineGlyphHeight(const cv::Mat& grey) {
  cv::Mat dark, labels, stats, centroids;
  // Setting the lowest bit keeps the block size odd, as adaptiveThreshold requires: 1200 rows give
  // 30, which becomes 31.
  cv::adaptiveThreshold(grey, dark, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C, cv::THRESH_BINARY_INV,
                        std::max(25, hairlineRound(0.025 * grey.rows) | 1), 15);
  const int count = cv::connectedComponentsWithStats(dark, labels, stats, centroids, 8, CV_32S);
  std::vector<double> heights;
  for (int i = 1; i < count; ++i) {
    const int w = stats.at<int>(i, cv::CC_STAT_WIDTH), h = stats.at<int>(i, cv::CC_STAT_HEIGHT);
    if (h >= 8 && h < 0.045 * grey.rows && w >= 4 && w < 0.06 * grey.cols &&
        stats.at<int>(i, cv::CC_STAT_AREA) >= 24)
      heights.push_back(h);
  }
  return heights.size() < 20 ? 0.0 : percentile(heights, 0.5);
}

// Finds short dark marks that the repaint must leave alone. The closing runs down the columns, so
// it fills dark pieces shorter than its kernel, while a long vertical line stays dark in both
// images and drops out of the difference. With h = 20 the kernel is 51 rows high.
cv::Mat strokeVeto(const cv::Mat& strip, double h) {
  cv::Mat closed, dark, labels, stats, centroids;
  cv::morphologyEx(strip, closed, cv::MORPH_CLOSE,
                   cv::Mat::ones(std::max(9, hairlineRound(2.5 * h) | 1), 1, CV_8U));
  cv::Mat difference;
  cv::subtract(closed, strip, difference);
  dark = difference > 14;
  const int count = cv::connectedComponentsWithStats(dark, labels, stats, centroids, 8, CV_32S);
  cv::Mat veto = cv::Mat::zeros(strip.size(), CV_8U);
  for (int i = 1; i < count; ++i) {
    const int w = stats.at<int>(i, cv::CC_STAT_WIDTH), ht = stats.at<int>(i, cv::CC_STAT_HEIGHT);
    // With h = 20, the first test takes marks at least 3.6 wide and 4 to 60 high, the second takes
    // small ones 2 to 10 wide and 3 to 14 high. A trace one pixel wide fails both and remains open
    // to repainting.
    const bool stroke =
        (w >= std::max(3.0, 0.18 * h) && ht >= std::max(4.0, 0.18 * h) && ht <= 3 * h) ||
        (w > 1 && ht > 2 && w <= 0.5 * h && ht <= 0.7 * h);
    if (stroke) veto.setTo(255, labels == i);
  }
  // Grows the veto by one pixel so that the soft rim of a stroke is kept along with its core.
  cv::dilate(veto, veto, cv::Mat::ones(3, 3, CV_8U));
  return veto;
}

// All 25 source pixels around (X, Y) within the tolerance of the sample.
bool uniformAround(const cv::Mat& source, int X, int Y, const uint8_t* sample, int tolerance) {
  // Reads without bounds checks: the caller must keep X and Y at least two pixels away from the
  // source border.
  for (int j = -2; j <= 2; ++j)
    for (int i = -2; i <= 2; ++i) {
      const uint8_t* p = source.ptr<uint8_t>(Y + j) + 3 * (X + i);
      for (int ch = 0; ch < 3; ++ch)
        if (std::abs(int(p[ch]) - int(sample[ch])) > tolerance) return false;
    }
  return true;
}

// Handles one page, with columns counted outward from the gutter so that left and right pages
// share the same code. repaint() sets h, w, the grey image and both repaint buffers before it
// calls the other methods, which depend on them.
class HairlinePage {
 public:
  HairlinePage(UVDocResult& page, bool leftPage, const cv::Mat& source,
               const PageGeometry& geometry, const cv::Mat& band)
      : page(page), leftPage(leftPage), source(source), geometry(geometry), band(band) {}

  void repaint();

 private:
  // On a page 800 columns wide, distance 0 is column 799 for a left page and column 0 for a right
  // one.
  int pageColumn(int fromInner) const {
    return leftPage ? page.image.cols - 1 - fromInner : fromInner;
  }
  bool repaintRow(int y, const cv::Mat& strip, const cv::Mat& veto,
                  const PageSourceMapping& mapping, const cv::Mat& outlineMask);
  void keepLongRuns();

  UVDocResult& page;
  bool leftPage;
  const cv::Mat& source;
  const PageGeometry& geometry;
  const cv::Mat& band;
  cv::Mat grey, repaintMask, repaintColours;
  double h = 0;
  int w = 0;
};

// Marks the line's pixels in row y and returns whether there were any. The row must pass in turn:
// bright paper nearby, a dark line of plausible place and width, and a clean paper sample beyond
// it. The page itself is only read here.
bool HairlinePage::repaintRow(int y, const cv::Mat& strip, const cv::Mat& veto,
                              const PageSourceMapping& mapping, const cv::Mat& outlineMask) {
  const int rows = page.image.rows, columns = page.image.cols;
  std::vector<double> paper;
  const int rowStep = std::max(2, hairlineRound(0.25 * h));
  for (int d = -hairlineRound(h); d <= h; d += rowStep) {
    const int yy = y + d;
    if (yy < 0 || yy >= rows) continue;
    for (int j = w + 3; j <= w + h; j += 3) {
      if (j >= columns) break;
      const int x = pageColumn(j);
      if (page.coverage.at<float>(yy, x) >= 0.999f) paper.push_back(grey.at<uint8_t>(yy, x));
    }
  }
  // Needs at least 12 well-covered samples just beyond the strip, the brighter of them at paper
  // level; otherwise a dark picture or shadow could pass for a line on paper.
  if (paper.size() < 12 || percentile(paper, 0.85) < 145) return false;
  const uint8_t* line = strip.ptr<uint8_t>(y);
  std::vector<double> outer(line + std::max(4, w / 3), line + w);
  const double p80 = percentile(outer, 0.8);
  if (outer.empty() || p80 < 135) return false;
  const int reach = std::max(4, hairlineRound(0.3 * h));
  int centre = -1;
  double best = 0, reference = 0;
  for (int c = 1; c <= w - 4; ++c) {
    // Contrast is taken against the darker of the two sides, so a line of 90 between 200 and 150
    // scores 60, and a plain step from light to dark scores little.
    const double around = std::min(line[std::max(0, c - reach)], line[std::min(c + reach, w - 1)]);
    if (centre < 0 || around - line[c] > best) {
      centre = c;
      best = around - line[c];
      reference = around;
    }
  }
  // A line lying on the page's very edge has no lighter neighbour on its gutter side, so the
  // search above misses it. Column 0 is then compared with the median a little further in: with h
  // = 20 and w = 20, columns 4 to 8.
  if (centre < 0 || best <= 18) {
    const int first = std::max(4, hairlineRound(0.15 * h)),
              last = std::min(hairlineRound(0.45 * h), w);
    if (last - first < 3) return false;
    const double median = percentile(std::vector<double>(line + first, line + last), 0.5);
    if (line[0] >= median - 18) return false;
    centre = 0;
    reference = median;
  }
  // The line spreads from its centre over adjoining columns more than 8 levels below the
  // reference: with a reference of 200, values under 192 belong to it.
  const double threshold = reference - 8;
  int a = centre, e = centre;
  while (a - 1 >= 0 && line[a - 1] < threshold) --a;
  while (e + 1 < w && line[e + 1] < threshold) ++e;
  // Drops a line that begins too far from the gutter, runs into the outer end of the strip, or is
  // too wide. With h = 20 and w = 20 it must start by column 15, end by column 16 and span at most
  // 12.
  if (a > std::max(3.0, 0.75 * h) || e >= w - 3 || e - a > 0.6 * h) return false;

  uint8_t witness[3];
  bool witnessed = false;
  // The paper sample is sought from 5 columns past the line out to 1.8 glyph heights, but within
  // the first tenth of the page. The first bright spot that lies inside the leaf's outline and is
  // even in the source wins.
  const int witnessEnd = std::min(e + hairlineRound(1.8 * h), columns / 10);
  for (int n = e + 5; n < witnessEnd && !witnessed; ++n) {
    const int x = pageColumn(n);
    if (page.coverage.at<float>(y, x) < 0.999f || grey.at<uint8_t>(y, x) < std::max(p80 - 4, 145.0))
      continue;
    const cv::Point2f p = mapping.map(float(x), float(y));
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    const int X = hairlineRound(p.x), Y = hairlineRound(p.y);
    if (!(1 < X && X < source.cols - 2 && 1 < Y && Y < source.rows - 2)) continue;
    if (!outlineMask.at<uint8_t>(Y, X) || !sampleBgrBilinear(source, p, witness)) continue;
    witnessed = uniformAround(source, X, Y, witness, 12);
  }
  if (!witnessed) return false;
  bool repainted = false;
  // Covers everything from the gutter to 3 columns past the line, which takes in its soft edge.
  // The row gets one colour, and pixels that are vetoed, weakly covered or mapped outside the
  // spine band are left out.
  for (int k = 0; k <= std::min(e + 3, w - 1); ++k) {
    if (veto.at<uint8_t>(y, k)) continue;
    const int x = pageColumn(k);
    if (page.coverage.at<float>(y, x) < 0.999f) continue;
    const cv::Point2f p = mapping.map(float(x), float(y));
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    const int X = hairlineRound(p.x), Y = hairlineRound(p.y);
    if (X < 0 || Y < 0 || X >= source.cols || Y >= source.rows || !band.at<uint8_t>(Y, X)) continue;
    repaintMask.at<uint8_t>(y, x) = 255;
    repaintColours.at<cv::Vec3b>(y, x) = cv::Vec3b(witness[0], witness[1], witness[2]);
    repainted = true;
  }
  return repainted;
}

// Used when too few rows were marked overall: scattered rows lose their marks, and only long
// vertical runs stay.
void HairlinePage::keepLongRuns() {
  const int rows = page.image.rows;
  cv::Mat marked(rows, 1, CV_8U);
  for (int y = 0; y < rows; ++y)
    marked.at<uint8_t>(y) = cv::countNonZero(repaintMask.row(y)) ? 255 : 0;
  // Bridges short gaps before the runs are measured: with h = 20 the kernel is 7 rows, so up to 6
  // unmarked rows do not split a run.
  cv::morphologyEx(marked, marked, cv::MORPH_CLOSE,
                   cv::Mat::ones(std::max(3, hairlineRound(0.3 * h) | 1), 1, CV_8U));
  cv::Mat labels, stats, centroids;
  cv::connectedComponentsWithStats(marked, labels, stats, centroids, 8, CV_32S);
  for (int y = 0; y < rows; ++y) {
    const int label = labels.at<int>(y);
    // A run must reach three glyph heights or 4 % of the page, whichever is more: with h = 20 and
    // 2000 rows that is 80.
    if (label == 0 || stats.at<int>(label, cv::CC_STAT_HEIGHT) < std::max(3 * h, 0.04 * rows))
      repaintMask.row(y).setTo(0);
  }
}

void HairlinePage::repaint() {
  const int rows = page.image.rows, columns = page.image.cols;
  cv::cvtColor(page.image, grey, cv::COLOR_BGR2GRAY);
  h = hairlineGlyphHeight(grey);
  if (h <= 0) return;
  // The strip is 3.5 % of the page width but no wider than one glyph height: 1000 columns with h =
  // 20 give 20.
  w = std::min(hairlineRound(0.035 * columns), hairlineRound(h));
  if (w < 6) return;
  // Cloned because the flip below works in place and repaintRow still reads the unflipped grey
  // image.
  cv::Mat strip = grey.colRange(leftPage ? columns - w : 0, leftPage ? columns : w).clone();
  if (leftPage) cv::flip(strip, strip, 1);
  const cv::Mat veto = strokeVeto(strip, h);
  const PageSourceMapping mapping(page, geometry, source.size());
  // Without an outline this mask stays zero, so no paper sample is accepted and no row is
  // repainted.
  cv::Mat outlineMask = cv::Mat::zeros(source.size(), CV_8U);
  const std::vector<std::vector<cv::Point>> outline{hairlineRounded(geometry.outline)};
  if (!outline[0].empty()) cv::fillPoly(outlineMask, outline, 255, cv::LINE_8);
  repaintMask = cv::Mat::zeros(page.image.size(), CV_8U);
  repaintColours = cv::Mat(page.image.size(), CV_8UC3, cv::Scalar::all(255));
  // Rows near the top and bottom can still be repainted but do not count as evidence. With 1000
  // rows, 65 to 964 count, and fewer than 585 of those 900 lead to keepLongRuns.
  const int countFrom = hairlineRound(0.065 * rows), countTo = hairlineRound(0.965 * rows);
  int witnessedRows = 0;
  for (int y = 0; y < rows; ++y) {
    if (y % 32 == 0) throwIfStopped();
    if (repaintRow(y, strip, veto, mapping, outlineMask) && y >= countFrom && y < countTo)
      ++witnessedRows;
  }
  const int counted = countTo - countFrom;
  if (witnessedRows < 0.65 * counted) keepLongRuns();
  const int masked = cv::countNonZero(repaintMask);
  if (masked < 0.3 * rows) {
    page.message += "; source-spine-hairline-v1 retained: native paper witness rows=" +
                    std::to_string(witnessedRows) + "/" + std::to_string(counted);
    return;
  }
  int changed = 0;
  // Copying a UVDocResult copies cv::Mat headers that share pixels, so painting without these
  // clones would reach the caller's page before both pages are done.
  cv::Mat image = page.image.clone(), coverage = page.coverage.clone();
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) {
      if (!repaintMask.at<uint8_t>(y, x)) continue;
      const cv::Vec3b colour = repaintColours.at<cv::Vec3b>(y, x);
      changed += colour != image.at<cv::Vec3b>(y, x);
      image.at<cv::Vec3b>(y, x) = colour;
      // Zero coverage records that the colour was filled in; the native selection and matting that
      // run later skip such pixels.
      coverage.at<float>(y, x) = 0;
    }
  page.image = image;
  page.coverage = coverage;
  page.invalidFraction = weakCoverageFraction(coverage);
  page.message += "; source-spine-hairline-v1 applied maskPixels=" + std::to_string(masked) +
                  " nativeColorChangedPixels=" + std::to_string(changed) +
                  " witnessedRows=" + std::to_string(witnessedRows) +
                  "; verified crease sampled from adjacent ink-free paper of the same leaf; native "
                  "short-stroke veto and semantic spine support; source grid unchanged";
}

// The pixel loops use typed access, which does not convert, so matrix types and sizes are settled
// here.
bool hairlinePageQualifies(const UVDocResult& page) {
  return page.success && page.usedModel && !page.contentRisk && page.coverage.type() == CV_32F &&
         page.image.type() == CV_8UC3 && page.coverage.size() == page.image.size();
}

}  // namespace

void repaintSpineHairline(std::vector<UVDocResult>& pages, const cv::Mat& source,
                          const DetectionResult& detection) {
  if (pages.size() != 2 || detection.pages.size() != 2 || !detection.experimentalPartition ||
      detection.boundaryRisk || detection.partial || detection.partitionSpineMean < 0.55 ||
      detection.partitionSpineSupport < 0.7 || detection.spine.size() < 3 ||
      source.type() != CV_8UC3)
    return;
  const cv::Mat band = spineBand(source, detection);
  std::vector<UVDocResult> copy = pages;
  for (size_t p = 0; p < 2; ++p)
    if (hairlinePageQualifies(copy[p]))
      HairlinePage(copy[p], p == 0, source, detection.pages[p], band).repaint();
  pages = std::move(copy);
}

}  // namespace quendal::bookscan
