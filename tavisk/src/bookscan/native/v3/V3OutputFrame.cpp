/*
 * Decides which rectangle of the chart becomes the output page and how large that page is.
 * cropV3Chart sets margins in units of em around the text block and pulls one side in at a dark
 * column. extendForHeading may then raise the top, moving control lines, targets and frame
 * together so that they stay consistent. traceSourceOutline reads the crop as it stands, so an
 * outline that should include the heading has to be traced after the extension.
 */
#include "bookscan/native/v3/V3OutputFrame.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

#include "bookscan/pixels/EllipseMorphology.h"
#include "bookscan/pixels/GaussianRows.h"

namespace quendal::bookscan::native_spread {

namespace {

// max(v, 1) that gives 1 for NaN too.
double atLeastOne(double v) { return v > 1 ? v : 1; }

// The first (side 1) or last (side 2) column of [lo, hi] in which more than 0.55 of the rows
// y0 .. y1 - 1 are ink on the background-normalised grey; -1 when none is.
int darkColumn(const V3FrameEvidence& evidence, const cv::Mat& gray, const cv::Mat& coverage,
               int lo, int hi, int y0, int y1) {
  // With no examined column the caller passes lo = columns and hi = -1; returning here skips the
  // costly filters and avoids a negative count size.
  if (lo > hi || y1 <= y0) return -1;
  // The paper level: closing removes the ink, the wide blur the paper's texture.
  cv::Mat closed, background;
  closeWithEllipse(gray, closed, 51);
  gaussianBlurFloat(closed, background, 18);
  std::vector<int> counts(hi - lo + 1, 0);
  for (int y = y0; y < y1; ++y) {
    const uchar* g = gray.ptr<uchar>(y);
    const uchar* c = coverage.ptr<uchar>(y);
    const float* b = background.ptr<float>(y);
    for (int x = lo; x <= hi; ++x) {
      // Scales the local paper level to 245: grey 120 on a background of 200 becomes 147. The
      // floor of 1 prevents a division by zero.
      const uchar v = cv::saturate_cast<uchar>(g[x] * 245.0f / std::max(b[x], 1.0f));
      if (c[x] >= 250 && evidence.threshold > v) ++counts[x - lo];
    }
  }
  // Uncovered pixels are not counted as ink, yet their rows still count here, so a poorly covered
  // column seldom qualifies. Of 100 rows, 56 must be ink.
  const double needed = 0.55 * (y1 - y0);
  // Both scans start next to the text and move outwards, so the dark column nearest to the text
  // wins.
  if (evidence.side == 1) {
    for (int x = lo; x <= hi; ++x)
      if (counts[x - lo] > needed) return x;
  } else {
    for (int x = hi; x >= lo; --x)
      if (counts[x - lo] > needed) return x;
  }
  return -1;
}

}  // namespace

V3ChartFrame cropV3Chart(const V3FrameEvidence& evidence, const cv::Mat& gray,
                         const cv::Mat& coverage) {
  const double em = evidence.em;
  const int columns = gray.cols, rows = gray.rows;
  V3ChartFrame frame;
  // Side 1 gets its wide margin on the left, other sides on the right. With em 20 and minLeft 200,
  // side 1 crops at chart x 100 and places the text at output x 110.
  if (evidence.side == 1) {
    frame.left = 5.5 * em;
    frame.cropLeft = atLeastOne(evidence.minLeft - 5 * em);
    frame.cropRight = std::min(evidence.maxRight + 1.2 * em, columns - 2.0);
  } else {
    frame.left = 3 * em;
    frame.cropLeft = atLeastOne(evidence.minLeft - 1.2 * em);
    frame.cropRight = std::min(evidence.maxRight + 5 * em, columns - 2.0);
  }
  // The margin is measured from the footer's centre when there is one, otherwise from the last
  // row, which gets more room.
  const double bottomMargin = evidence.footerCentre ? 2.2 * em : 4 * em;
  frame.cropTop = atLeastOne(evidence.firstPosition - 4.4 * em);
  frame.cropBottom =
      std::min(evidence.footerCentre.value_or(evidence.lastPosition) + bottomMargin, rows - 2.0);

  // The examined columns beyond the text on the side being scanned.
  const int y0 = std::max(static_cast<int>(evidence.firstPosition - em), 0);
  const int y1 = std::min(static_cast<int>(em + evidence.lastPosition), rows);
  int lo = columns, hi = -1;
  for (int x = 0; x < columns; ++x) {
    const bool examined = evidence.side == 1
                              ? x > evidence.maxRight + 0.45 * em && x <= frame.cropRight
                              : x < evidence.minLeft - 0.45 * em && x >= frame.cropLeft;
    if (examined) {
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
  }
  const int dark = darkColumn(evidence, gray, coverage, lo, hi, y0, y1);
  // The crop stops 0.25 em short of the dark column but keeps at least 0.35 em beyond the text.
  // With em 20 and maxRight 800, a dark column at 820 crops at 815; one at 810 would give 805 and
  // is raised to 807.
  if (dark >= 0 && evidence.side == 1)
    frame.cropRight =
        std::max(std::min(frame.cropRight, dark - 0.25 * em), evidence.maxRight + 0.35 * em);
  if (dark >= 0 && evidence.side != 1)
    frame.cropLeft =
        std::min(std::max(frame.cropLeft, dark + 0.25 * em), evidence.minLeft - 0.35 * em);

  // Adding left - minLeft turns the chart's crop edge into an output x, and the 1 includes that
  // last column. With em 20, cropRight 815, left 110, minLeft 200 and span 600 this is the smaller
  // of 726 and 770.
  frame.width =
      static_cast<int>(std::min(std::floor(frame.cropRight + frame.left - evidence.minLeft) + 1,
                                std::ceil(8.5 * em + evidence.span)));
  // The height follows the row targets in output pixels, not cropBottom, which is a chart
  // position.
  const double bottom = evidence.footerCentre ? evidence.footerTarget : evidence.lastTarget;
  // Far beyond any valid frame (the solver refuses it), but still an int after a heading grows it.
  frame.height = static_cast<int>(std::min(std::ceil(bottom + bottomMargin), 1e9));
  return frame;
}

// Thresholds the strip above the crop top, joins letters into line-shaped blobs and returns a
// position 1.25 em above the highest blob that has the proportions of a text line.
double findHeadingTop(const cv::Mat& gray, const cv::Mat& coverage, double minLeft, double maxRight,
                      double cropLeft, double cropRight, double cropTop, double em) {
  const int x0 = std::max(static_cast<int>(std::max(minLeft - em, cropLeft)), 0);
  const int x1 = std::min(static_cast<int>(std::min(maxRight + em, cropRight)), gray.cols);
  const int yTop = std::max(static_cast<int>(0.035 * gray.rows), 2);
  const int yBottom = static_cast<int>(cropTop);
  if (x1 <= x0 || yBottom <= yTop) return cropTop;
  const cv::Rect region(x0, yTop, x1 - x0, yBottom - yTop);
  cv::Mat mask;
  cv::adaptiveThreshold(gray(region), mask, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C,
                        cv::THRESH_BINARY_INV, 51, 14);
  // Pixels without full coverage are cleared before the closing, which could otherwise join them
  // to real ink.
  mask.setTo(0, coverage(region) < 250);
  // The kernel is wide and low, 16 x 3 for em 20, so it bridges gaps between letters but hardly
  // those between lines.
  const cv::Mat kernel = cv::Mat::ones(3, std::max(static_cast<int>(0.8 * em), 7), CV_8U);
  cv::morphologyEx(mask, mask, cv::MORPH_CLOSE, kernel);
  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
  int top = yBottom;
  for (int label = 1; label < count; ++label) {
    const int w = stats.at<int>(label, cv::CC_STAT_WIDTH);
    const int h = stats.at<int>(label, cv::CC_STAT_HEIGHT);
    const int area = stats.at<int>(label, cv::CC_STAT_AREA);
    // For em 20 a heading is at least 44 wide, 7 to 48 high and 200 pixels in area, which drops
    // specks, thin rules and tall pictures.
    if (w >= 2.2 * em && h >= 0.35 * em && h <= 2.4 * em && area >= 0.5 * em * em)
      top = std::min(top, yTop + stats.at<int>(label, cv::CC_STAT_TOP));
  }
  return top < yBottom ? std::max(top - 1.25 * em, 1.0) : cropTop;
}

// shift is passed by value but holds references, so the caller's lines and targets change. lines
// must not be empty, as its first curve is the joint.
int extendForHeading(V3ChartFrame& frame, V3HeadingShift shift, const cv::Mat& chartMap,
                     const std::vector<double>& xs, const cv::Mat& smoother, const cv::Mat& gray,
                     const cv::Mat& coverage, double minLeft, double maxRight, double em) {
  const double d = findHeadingTop(gray, coverage, minLeft, maxRight, frame.cropLeft,
                                  frame.cropRight, frame.cropTop, em);
  const int extension = static_cast<int>(std::ceil(frame.cropTop - d));
  if (extension <= 0) return 0;  // d is never below the crop top
  V3ControlLines& lines = shift.lines;
  const cv::Mat headingCurve = smoother * sampleChartRow(chartMap, xs, d);
  // Spread over the added rows, this slope leads from the heading curve at output 0 to the old
  // first curve, which must therefore have stood at output 0. A rise from 60.5 to 40 adds 21 rows.
  const cv::Mat slope = (lines.curves.front() - headingCurve) / extension;
  lines.slopes.front() = slope;
  // The existing lines move before the new one is inserted, otherwise the new line would be
  // shifted off row 0.
  for (double& y : lines.y) y += extension;
  for (double& t : shift.targets) t += extension;
  if (shift.footerTarget) *shift.footerTarget += extension;
  lines.y.insert(lines.y.begin(), 0.0);
  lines.curves.insert(lines.curves.begin(), headingCurve);
  lines.slopes.insert(lines.slopes.begin(), slope.clone());
  frame.height += extension;
  frame.cropTop = d;
  return extension;
}

std::vector<cv::Point2d> traceSourceOutline(const cv::Mat& chartMap, const V3ChartFrame& frame) {
  // The fifth corner repeats the first so that the last edge can read corner edge + 1. Edges are
  // sampled densely because the map can bend a straight chart edge in the source.
  const cv::Point2d corners[5] = {{frame.cropLeft, frame.cropTop},
                                  {frame.cropRight, frame.cropTop},
                                  {frame.cropRight, frame.cropBottom},
                                  {frame.cropLeft, frame.cropBottom},
                                  {frame.cropLeft, frame.cropTop}};
  std::vector<double> xs, ys;
  for (int edge = 0; edge < 4; ++edge)
    for (int i = 0; i <= 240; ++i) {
      const double f = i / 240.0;
      xs.push_back(corners[edge].x + f * (corners[edge + 1].x - corners[edge].x));
      ys.push_back(corners[edge].y + f * (corners[edge + 1].y - corners[edge].y));
    }
  const cv::Mat source = sampleChartMap(chartMap, xs, ys);
  std::vector<cv::Point2d> outline;
  for (int i = 0; i < source.rows; ++i)
    outline.emplace_back(source.at<double>(i, 0), source.at<double>(i, 1));
  return outline;
}

}  // namespace quendal::bookscan::native_spread
