/*
 * Judges a candidate version of a row against its reference by bend and level figures computed for
 * each. The figures by part catch a local bend that a whole-row figure would average away; the
 * shape test adds the whole-row bend, the consistency test adds the level to that, and the
 * improvement test uses whole-row figures alone.
 */
#include "bookscan/textrows/RowShapeTests.h"

#include <cmath>

#include "bookscan/textrows/RowPolynomials.h"

namespace quendal::bookscan {

std::array<double, 3> rowThirdsCurveRms(const TextRow& row, double width) {
  std::array<double, 3> result{0, 0, 0};
  if (row.empty()) return result;
  const cv::Mat cubic = fitRowPolynomial(row, width, 3);
  const cv::Mat line = fitRowPolynomial(row, width, 1);
  const auto bendAt = [&](double x) {
    const double t = 2 * x / width - 1;
    return evaluatePolynomial(cubic, t) - evaluatePolynomial(line, t);
  };
  const double first = row.front().x, last = row.back().x;
  std::array<double, 3> sums{0, 0, 0};
  std::array<int, 3> counts{0, 0, 0};
  for (const cv::Point2d& p : row) {
    // Samples must run in order of x, since the ends come from front and back. For a row from 100
    // to 900, x = 300 gives f = 0.25, which still counts as middle.
    const double f = (p.x - first) / (last - first);
    const int part = f < 0.25 ? 0 : (f > 0.75 ? 2 : 1);
    const double d = bendAt(p.x);
    sums[size_t(part)] += d * d;
    ++counts[size_t(part)];
  }
  for (size_t part = 0; part < 3; ++part)
    result[part] = counts[part] > 0 ? std::sqrt(sums[part] / counts[part])
                                    : std::abs(bendAt(part == 0 ? first : last));
  return result;
}

bool rowShapeNotWorse(const TextRow& reference, const TextRow& candidate, double width,
                      double tolerance) {
  const std::array<double, 3> before = rowThirdsCurveRms(reference, width);
  const std::array<double, 3> after = rowThirdsCurveRms(candidate, width);
  for (size_t part = 0; part < 3; ++part)
    if (after[part] > before[part] + tolerance) return false;
  // A bend that grows in every part within tolerance can still fail here.
  return rowCurveRms(candidate, width) <= rowCurveRms(reference, width) + 0.2;
}

bool rowClearlyImproved(const TextRow& reference, const TextRow& candidate, double width) {
  const double levelBefore = rowLevelSpread(reference, width);
  // A level of 2 px must fall to 1.7 or less; a reference below 1 px cannot qualify by level,
  // however large the cut.
  if (levelBefore >= 1 && rowLevelSpread(candidate, width) <= 0.85 * levelBefore) return true;
  const double curveBefore = rowCurveRms(reference, width);
  return curveBefore >= 1 && rowCurveRms(candidate, width) <= 0.85 * curveBefore;
}

bool rowStaysConsistent(const TextRow& reference, const TextRow& candidate, double width) {
  return rowShapeNotWorse(reference, candidate, width, 0.3) &&
         rowLevelSpread(candidate, width) <= rowLevelSpread(reference, width) + 0.2;
}

}  // namespace quendal::bookscan
