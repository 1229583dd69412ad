#pragma once

// The output frame of the text-row surface: how much of the chart around the text block the new
// page shows (side margins, the narrow one pulled in before a dark column such as the book's
// shadow at the gutter), the page size, the optional growth upwards over a heading, and the
// crop rectangle's outline in source pixels.

#include <opencv2/core.hpp>
#include <optional>
#include <vector>

#include "bookscan/native/v3/V3Numerics.h"

namespace quendal::bookscan::native_spread {

// The solver's working values the frame depends on, in chart pixels unless named otherwise.
struct V3FrameEvidence {
  int side = 1;  // the page's number in the spread
  double em = 0;
  double threshold = 0;  // ink threshold on the background-normalised grey (paper 245)
  double minLeft = 0, maxRight = 0, span = 0;
  double firstPosition = 0, lastPosition = 0;  // p_0, p_(n-1)
  double lastTarget = 0;                       // t_(n-1), output pixels
  std::optional<double> footerCentre;          // with a footer, its "centre"
  double footerTarget = 0;                     // f, output pixels, with a footer
};

struct V3ChartFrame {
  double cropLeft = 0, cropTop = 0, cropRight = 0, cropBottom = 0;
  double left = 0;  // output x of the text block's left edge
  int width = 0, height = 0;
};

// gray and coverage GRAY8 of one size, at least 3 x 3.
V3ChartFrame cropV3Chart(const V3FrameEvidence& evidence, const cv::Mat& gray,
                         const cv::Mat& coverage);

// The chart y the crop top moves to so that a heading above the text stays in the frame, or
// cropTop when there is none.
double findHeadingTop(const cv::Mat& gray, const cv::Mat& coverage, double minLeft, double maxRight,
                      double cropLeft, double cropRight, double cropTop, double em);

// What the heading extension moves along with the frame.
struct V3HeadingShift {
  V3ControlLines& lines;
  std::vector<double>& targets;
  std::optional<double>& footerTarget;
};

// Grows the frame upwards to the heading's top: a new first control line on chart row d, linear
// to the old top line; the lines, targets, footer target and height move down. Returns the rows
// added (0: no heading, nothing changed).
int extendForHeading(V3ChartFrame& frame, V3HeadingShift shift, const cv::Mat& chartMap,
                     const std::vector<double>& xs, const cv::Mat& smoother, const cv::Mat& gray,
                     const cv::Mat& coverage, double minLeft, double maxRight, double em);

// 964 source points: each of the crop rectangle's four edges clockwise from the top-left corner
// at 241 evenly spaced points, both corners included.
std::vector<cv::Point2d> traceSourceOutline(const cv::Mat& chartMap, const V3ChartFrame& frame);

}  // namespace quendal::bookscan::native_spread
