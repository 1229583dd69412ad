/*
 * Supplies an evenly spaced identity grid and turns one row's residual cubic into a displacement
 * at an x of the page.
 */
#include "bookscan/textrows/ObservedRowResidual.h"

#include <algorithm>

#include "bookscan/textrows/RowPolynomials.h"

namespace quendal::bookscan {

cv::Mat makeIdentityResidualGrid() {
  cv::Mat grid(81, 65, CV_32FC2);
  for (int i = 0; i < 81; ++i)
    for (int j = 0; j < 65; ++j)
      grid.at<cv::Vec2f>(i, j) = {static_cast<float>(j / 32.0 - 1),
                                  static_cast<float>(i / 40.0 - 1)};
  return grid;
}

double residualRowDisplacementAt(const ObservedRowResidual& record, double x, double width) {
  const auto smoothStep = [](double z) { return z * z * (3 - 2 * z); };
  const double held = std::clamp(x, record.firstX, record.lastX);
  double value = evaluatePolynomial(record.residual, 2 * held / width - 1) * record.strength;
  // The value held from the row's end fades out: with firstX 200, x = 100 gives smoothStep(0.5) =
  // 0.5, half of it; the 1.0 floor keeps the divisor above zero.
  if (x < record.firstX)
    value *= smoothStep(std::clamp(x / std::max(record.firstX, 1.0), 0.0, 1.0));
  else if (x > record.lastX)
    value *=
        smoothStep(std::clamp((width - 1 - x) / std::max(width - 1 - record.lastX, 1.0), 0.0, 1.0));
  return value;
}

}  // namespace quendal::bookscan
