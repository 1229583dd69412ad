#include "imageops/LegacyAnalysis.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

#include "core/RecycledMatAllocator.h"
#include "imageops/AreaReduction.h"
#include "imageops/CannyEdges.h"
#include "imageops/ContrastLimitedEqualizer.h"
#include "imageops/EdgeFinishing.h"
#include "imageops/MinMaxStretch.h"
#include "imageops/ShadingQuotient.h"
#include "imageops/SmoothedDerivatives.h"
#include "imageops/StrongColours.h"
#include "imageops/WideGaussianBlur.h"

namespace tavisk {
namespace {

// Converting after the reduction gives the same pixels (every channel is reduced on its own)
// without a full-size copy of a large frame.
cv::Mat reducedBgr(const cv::Mat& frame, double& scale) {
  cv::Mat reduced = frame;
  if (frame.cols > 1280 || frame.rows > 720) {
    scale = std::min(1280.0 / frame.cols, 720.0 / frame.rows);
    if (frame.channels() == 1) {
      reduced = recycledMat();
      cv::resize(frame, reduced, cv::Size(), scale, scale, cv::INTER_AREA);
    } else {
      cv::Mat bgr = recycledMat();
      reduceByArea(frame, scale, bgr);
      return bgr;
    }
  }
  cv::Mat bgr = recycledMat();
  if (reduced.channels() == 1) {
    cv::cvtColor(reduced, bgr, cv::COLOR_GRAY2BGR);
  } else if (reduced.channels() == 4) {
    cv::cvtColor(reduced, bgr, cv::COLOR_BGRA2BGR);
  } else {
    bgr = reduced;  // only read, so the caller's pixels serve when no reduction was needed
  }
  return bgr;
}

// Divides out the slow shading of desk lamps so paper edges have the same contrast everywhere.
cv::Mat flattenIllumination(const cv::Mat& grey) {
  thread_local WideGaussianBlur lampLight(25);
  thread_local ContrastLimitedEqualizer equalizer(3.0, cv::Size(8, 8));
  cv::Mat background = recycledMat();
  lampLight.apply(grey, background);
  // One pass instead of float images: large temporaries cost more than the arithmetic. It finds
  // the range the stretch needs on the way.
  cv::Mat flattened = recycledMat();
  int least = 0;
  int greatest = 0;
  shadingQuotient(grey, background, flattened, least, greatest);
  stretchToFullRange(flattened, least, greatest);
  cv::Mat equalized = recycledMat();
  equalizer.apply(flattened, equalized);
  return equalized;
}

// Canny's lower threshold: half the mean gradient as cv::mean gives it, which sums the floats in
// doubles in an order of its own (within 1e-10 of the exact sum for a frame). The exact sum gives
// the same whole number unless the half mean lies that close to one.
int lowerThreshold(const cv::Mat& gradient, long double gradientSum) {
  const long double half = gradientSum / (2.0L * static_cast<long double>(gradient.total()));
  const bool clear = std::abs(half - std::round(half)) > 1e-9L * (half + 1);
  return static_cast<int>(clear ? static_cast<double>(half) : cv::mean(gradient)[0] * 0.5);
}

cv::Mat edgeMap(const cv::Mat& flattened, const cv::Mat& colour,
                const tavisk_rect_detect_config& config, cv::Mat& gradient) {
  // Canny takes its derivatives with replicated borders, the gradient with reflected ones: both
  // come from one pass.
  cv::Mat smooth = recycledMat();
  cv::Mat dx = recycledMat();
  cv::Mat dy = recycledMat();
  gradient = recycledMat();
  long double gradientSum = 0;
  smoothedDerivatives(flattened, smooth, dx, dy, gradient, gradientSum);
  int lower = lowerThreshold(gradient, gradientSum);
  if (lower <= 5) lower = 5;
  lower = std::min(lower, config.canny_limit);
  cv::Mat edges = recycledMat();
  cannyEdges(dx, dy, lower, 3.0 * lower, edges);

  // Strongly coloured regions (posters, photos) give no edges.
  cv::Mat saturated = recycledMat();
  strongColourMask(colour, saturated);
  // A square whose half side spans the whole reduced image closes it completely; a larger one
  // changes nothing and only costs time and memory.
  const int side = std::clamp(config.close_kernel, 1, 2 * std::max(edges.cols, edges.rows) + 1);
  if (side == 3) {  // the usual square: all of it in one pass
    cv::Mat finished = recycledMat();
    finishEdges(edges, saturated, finished);
    return finished;
  }
  const cv::Mat square = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
  cv::dilate(saturated, saturated, square, cv::Point(-1, -1), 2);
  edges.setTo(0, saturated);
  cv::dilate(edges, edges, square);
  cv::morphologyEx(edges, edges, cv::MORPH_CLOSE,
                   cv::getStructuringElement(cv::MORPH_RECT, cv::Size(side, side)));
  return edges;
}

}  // namespace

double LegacyAnalysis::boxSum(const cv::Mat& integral, const cv::Rect& box) {
  const int x0 = box.x;
  const int y0 = box.y;
  const int x1 = box.x + box.width;
  const int y1 = box.y + box.height;
  const auto at = [&](int y, int x) { return int64_t{integral.at<int32_t>(y, x)}; };
  return static_cast<double>(at(y1, x1) - at(y0, x1) - at(y1, x0) + at(y0, x0));
}

LegacyAnalysis prepareLegacyAnalysis(const cv::Mat& frame,
                                     const tavisk_rect_detect_config& config) {
  LegacyAnalysis analysis;
  for (cv::Mat* image : {&analysis.plain, &analysis.plainSum, &analysis.otsu, &analysis.otsuSum}) {
    image->allocator = recycledMatAllocator();
  }
  analysis.colour = reducedBgr(frame, analysis.scale);
  cv::cvtColor(analysis.colour, analysis.plain, cv::COLOR_BGR2GRAY);
  const cv::Mat flattened = flattenIllumination(analysis.plain);

  cv::integral(analysis.plain, analysis.plainSum, CV_32S);
  cv::threshold(analysis.plain, analysis.otsu, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
  cv::integral(analysis.otsu, analysis.otsuSum, CV_32S);

  analysis.edges = edgeMap(flattened, analysis.colour, config, analysis.gradient);

  const int rows = analysis.colour.rows;
  const int columns = analysis.colour.cols;
  analysis.area = static_cast<double>(rows) * columns;
  analysis.margin = std::max(std::min(rows, columns) / 80, 4);
  analysis.minArea = analysis.area * config.min_area_ratio;
  return analysis;
}

}  // namespace tavisk
