#pragma once

// The residual vertical displacement of a flattened page's text as one smooth field: a cubic
// B-spline on a 14 x 40 control grid, fitted jointly to the tops and bottoms of every glyph of
// the dense text rows. D(x, y) says how far the ink at (x, y) lies below the level of its row,
// so a mesh that moves ink up by D straightens bowed and tilted rows alike.

#include <array>
#include <cstdint>
#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/textrows/NativeTextRows.h"

namespace quendal::bookscan {

inline constexpr int kJointControlColumns = 14;
inline constexpr int kJointControlRows = 40;
inline constexpr int kJointControlCount = kJointControlColumns * kJointControlRows;

struct JointBasisTerm {
  int32_t index = 0;  // control column + 14 * control row
  double weight = 0;
};

using JointBasis = std::array<JointBasisTerm, 16>;

// sum of weight(term) * c[index(term)] = target; an index may occur twice.
struct JointObservation {
  std::vector<JointBasisTerm> terms;
  double target = 0;  // pixels
  double weight = 0;
  bool robust = false;  // down-weighted by its residual
};

// The 16 weighted control points at normalised page position (u, v), u and v held to 0 .. 1.
// The weights taper to 0 on the page border, so the field never moves it.
JointBasis jointSurfaceBasis(double u, double v);

// D in pixels at (u, v) of the CV_64F 560 x 1 coefficient column.
double evaluateJointDisplacement(const cv::Mat& coefficients, double u, double v);

// D down the page at one u: the coefficients folded across once, so that each value down the
// column takes 4 terms instead of 16. Equals evaluateJointDisplacement(coefficients, u, v) up
// to rounding.
class JointColumnField {
 public:
  JointColumnField() = default;
  JointColumnField(const cv::Mat& coefficients, double u);

  double displacementAt(double v) const;

 private:
  std::array<double, kJointControlRows> folded_{};
};

// Fits all glyphs (parity -1) or those at even (0) or odd (1) positions of each row. Returns the
// 560 x 1 CV_64F control values, or an empty Mat when a solve breaks down.
cv::Mat fitJointDisplacement(const std::vector<NativeTextRow>& rows, cv::Size size, int parity);

// Whether glyph i of a row takes part under the given parity.
inline bool jointGlyphSelected(size_t i, int parity) {
  return parity < 0 || static_cast<int>(i % 2) == parity;
}

}  // namespace quendal::bookscan
