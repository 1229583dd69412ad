#pragma once

// One text row of the rigid-band stage: the row's glyphs, its measured centre-line curve
// (a polynomial in t = 2x/W - 1 or a uniform cubic B-spline over the row's extent) and the
// vertical offset that straightens it, plus the same-shape glyph pairs and the penalised spline
// fit the measurement uses as evidence. Quality figures are px@1000 (value x 1000 / W).

#include <cstdint>
#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/textrows/NativeTextRows.h"

namespace quendal::bookscan {

struct RigidTextBand {
  std::vector<NativeRowGlyph> glyphs;  // by centreX, copied from the measured row
  double centreY = 0;
  double left = 0;   // row extent, also the domain of a spline curve
  double right = 0;
  double medianTop = 0;
  double medianBottom = 0;
  cv::Mat curve;  // CV_64F column; empty = no measured curve
  double referenceY = 0;  // level the curve is straightened to
  double halfHeight = 0;
  double strength = 0;
  double spreadBefore = 0;
  double spreadAfter = 0;
  double heldoutBefore = 0;
  double heldoutAfter = 0;
  uint32_t degree = 0;
  int32_t controlCount = 0;  // 0: the curve is a polynomial
  bool pairValidated = false;
  bool alternativeAdopted = false;
  double slopeRmsPrimary = 0;
  double slopeRmsAlternative = 0;
  double extrapolation = 0;  // pixels the curve continues with its end slope beyond the extent
  double fadeLeft = -1;
  double fadeRight = -1;
  double fadeWidth = 0;  // 0 = no lateral fade
  std::vector<cv::Rect> inkBoxes;
};

struct SameShapePair {
  double xA = 0;
  double xB = 0;
  double dy = 0;  // vertical centre of A minus that of B
  int32_t classId = 0;
};

struct BSplineWeight {
  int32_t index = 0;
  double weight = 0;
};

// A band carrying a copy of the row's glyphs and extent, everything else default.
RigidTextBand bandFromRow(const NativeTextRow& row);

// (centreX, (top + bottom) / 2) of every glyph (parity -1), the even (0) or the odd (1) ones.
std::vector<cv::Point2d> bandGlyphMidpoints(const RigidTextBand& band, int parity);

double bandCurveAt(const RigidTextBand& band, double x, double width);
double bandOffsetAt(const RigidTextBand& band, double x, double width);

std::vector<BSplineWeight> bsplineBasis(double x, double lo, double hi, int n);
double evaluateBSpline(const cv::Mat& control, double x, double lo, double hi);

// RMS of the y deviations from their median, each squared deviation capped at 36.
double truncatedMedianRms(const std::vector<cv::Point2d>& points);

// Pairs of glyphs of one class at least 80 px apart whose heights differ by at most 15 %;
// empty without a class list.
std::vector<SameShapePair> sameShapeGlyphPairs(const std::vector<NativeRowGlyph>& glyphs,
                                               const std::vector<int32_t>* classes);
std::vector<SameShapePair> sameShapeGlyphPairs(const NativeTextRow& row,
                                               const std::vector<int32_t>* classes);
std::vector<SameShapePair> sameShapeGlyphPairs(const RigidTextBand& band,
                                               const std::vector<int32_t>* classes);

// Huber-reweighted smoothing spline whose pairs ask s(xA) - s(xB) = dy; n x 1 CV_64F control
// values, empty when a Cholesky solve fails.
cv::Mat fitPairedSpline(const std::vector<cv::Point2d>& points, double lo, double hi, int n,
                        double lambda, const std::vector<SameShapePair>& pairs);

// Adds lambda times the second-difference penalty to the n x n normal matrix.
void addSplineSmoothness(cv::Mat& normal, double lambda);

// Adds w B(x)B(x)^T and w y B(x) for one basis row.
void addSplineSample(cv::Mat& normal, cv::Mat& rhs, const std::vector<BSplineWeight>& basis,
                     double weight, double value);

// Adds w D D^T and w dy D with D = B(xA) - B(xB), the difference constraint of a pair.
void addSplineDifference(cv::Mat& normal, cv::Mat& rhs, const std::vector<BSplineWeight>& a,
                         const std::vector<BSplineWeight>& b, double weight, double value);

}  // namespace quendal::bookscan
