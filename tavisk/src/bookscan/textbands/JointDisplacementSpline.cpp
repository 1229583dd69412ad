#include "bookscan/textbands/JointDisplacementSpline.h"

#include <algorithm>
#include <cmath>

#include "bookscan/pixels/PixelStatistics.h"
#include "bookscan/textbands/BandedSymmetricMatrix.h"

namespace quendal::bookscan {
namespace {

constexpr int kJointSpansAcross = kJointControlColumns - 3;
constexpr int kJointSpansDown = kJointControlRows - 3;
constexpr int kJointSolvePasses = 4;

double jointTaperStep(double r) {
  r = std::clamp(r, 0.0, 1.0);
  return (3 - 2 * r) * r * r;
}

std::array<double, 4> jointCubicWeights(double f) {
  const double g = 1 - f;
  return {g * g * g / 6, (3 * f * f * f - 6 * f * f + 4) / 6,
          (-3 * f * f * f + 3 * f * f + 3 * f + 1) / 6, f * f * f / 6};
}

void appendJointBasis(std::vector<JointBasisTerm>& terms, const JointBasis& basis, double sign) {
  for (const JointBasisTerm& term : basis) terms.push_back({term.index, sign * term.weight});
}

// Tops and bottoms pull the field towards their row's median envelope; the rigidity equation
// keeps each glyph's height, so the field translates glyphs rather than stretching them.
void appendGlyphObservations(const std::vector<NativeTextRow>& rows, cv::Size size, int parity,
                             std::vector<JointObservation>& equations) {
  const double uScale = 1.0 / (size.width - 1), vScale = 1.0 / (size.height - 1);
  for (const NativeTextRow& row : rows) {
    std::vector<double> tops, bottoms;
    for (size_t i = 0; i < row.glyphs.size(); ++i)
      if (jointGlyphSelected(i, parity)) {
        tops.push_back(row.glyphs[i].top);
        bottoms.push_back(row.glyphs[i].bottom);
      }
    if (tops.empty()) continue;
    const double medianTop = percentile(tops, 0.5), medianBottom = percentile(bottoms, 0.5);
    for (size_t i = 0; i < row.glyphs.size(); ++i) {
      if (!jointGlyphSelected(i, parity)) continue;
      const NativeRowGlyph& glyph = row.glyphs[i];
      const double u = glyph.centreX * uScale;
      const JointBasis atTop = jointSurfaceBasis(u, glyph.top * vScale);
      const JointBasis atBottom = jointSurfaceBasis(u, glyph.bottom * vScale);
      equations.push_back({{atTop.begin(), atTop.end()}, glyph.top - medianTop, 1.0, true});
      equations.push_back(
          {{atBottom.begin(), atBottom.end()}, glyph.bottom - medianBottom, 1.0, true});
      JointObservation rigidity{{}, 0.0, 20.0, false};
      rigidity.terms.reserve(32);
      appendJointBasis(rigidity.terms, atBottom, 1.0);
      appendJointBasis(rigidity.terms, atTop, -1.0);
      equations.push_back(std::move(rigidity));
    }
  }
}

// A small ridge keeps the normal matrix positive definite; second differences across and down
// keep the field smooth where glyphs are sparse.
void appendJointRegularisation(std::vector<JointObservation>& equations) {
  constexpr int across = kJointControlColumns;
  for (int r = 0; r < kJointControlRows; ++r)
    for (int q = 0; q < across; ++q) {
      const int k = q + across * r;
      equations.push_back({{{k, 1.0}}, 0.0, 0.02, false});
      if (q >= 1 && q <= across - 2)
        equations.push_back({{{k - 1, 1.0}, {k, -2.0}, {k + 1, 1.0}}, 0.0, 0.5, false});
      if (r >= 1 && r <= kJointControlRows - 2)
        equations.push_back({{{k - across, 1.0}, {k, -2.0}, {k + across, 1.0}}, 0.0, 0.5, false});
    }
}

// Adds the equation, weighted by e, to the normal matrix's upper band (the solve reads no
// other) and to the right-hand side b.
void addJointEquation(const JointObservation& equation, double e, BandedSymmetricMatrix& normal,
                      double* b) {
  for (const JointBasisTerm& p : equation.terms) {
    const double ea = e * p.weight;
    b[p.index] += ea * equation.target;
    double* mRow = normal.upperRow(p.index);
    for (const JointBasisTerm& q : equation.terms)
      if (q.index >= p.index) mRow[q.index - p.index] += ea * q.weight;
  }
}

// The across half of the basis at one u.
struct JointColumnBasis {
  int span = 0;
  std::array<double, 4> weights{};
  double taper = 0;
};

JointColumnBasis jointColumnBasis(double u) {
  u = std::clamp(u, 0.0, 1.0);
  const double gu = kJointSpansAcross * u;
  JointColumnBasis column;
  column.span = std::min(static_cast<int>(std::floor(gu)), kJointSpansAcross - 1);
  column.weights = jointCubicWeights(gu - column.span);
  column.taper = jointTaperStep(u / 0.06) * jointTaperStep((1 - u) / 0.06);
  return column;
}

// The span down the page at v, held to 0 .. 1, and its cubic weights.
int jointRowSpan(double v, std::array<double, 4>& weights) {
  const double gv = kJointSpansDown * v;
  const int iy = std::min(static_cast<int>(std::floor(gv)), kJointSpansDown - 1);
  weights = jointCubicWeights(gv - iy);
  return iy;
}

// Calls term(index, weight) for the 16 terms at (column, v), in basis order.
template <typename Term>
void forEachJointTerm(const JointColumnBasis& column, double v, Term&& term) {
  v = std::clamp(v, 0.0, 1.0);
  std::array<double, 4> bv;
  const int iy = jointRowSpan(v, bv);
  const double taper = column.taper * jointTaperStep(v / 0.07) * jointTaperStep((1 - v) / 0.07);
  for (int j = 0; j < 4; ++j)
    for (int k = 0; k < 4; ++k)
      term((column.span + k) + kJointControlColumns * (iy + j), column.weights[k] * bv[j] * taper);
}

}  // namespace

JointBasis jointSurfaceBasis(double u, double v) {
  JointBasis basis;
  size_t i = 0;
  forEachJointTerm(jointColumnBasis(u), v, [&](int index, double weight) {
    basis[i++] = {index, weight};
  });
  return basis;
}

double evaluateJointDisplacement(const cv::Mat& coefficients, double u, double v) {
  const double* c = coefficients.ptr<double>();
  double sum = 0;
  forEachJointTerm(jointColumnBasis(u), v,
                   [&](int index, double weight) { sum += weight * c[index]; });
  return sum;
}

JointColumnField::JointColumnField(const cv::Mat& coefficients, double u) {
  const double* c = coefficients.ptr<double>();
  const JointColumnBasis column = jointColumnBasis(u);
  for (int r = 0; r < kJointControlRows; ++r) {
    const double* row = c + kJointControlColumns * r + column.span;
    double sum = 0;
    for (int k = 0; k < 4; ++k) sum += column.weights[k] * row[k];
    folded_[r] = column.taper * sum;
  }
}

double JointColumnField::displacementAt(double v) const {
  v = std::clamp(v, 0.0, 1.0);
  std::array<double, 4> bv;
  const int iy = jointRowSpan(v, bv);
  const double taper = jointTaperStep(v / 0.07) * jointTaperStep((1 - v) / 0.07);
  return taper * (bv[0] * folded_[iy] + bv[1] * folded_[iy + 1] + bv[2] * folded_[iy + 2] +
                  bv[3] * folded_[iy + 3]);
}

cv::Mat fitJointDisplacement(const std::vector<NativeTextRow>& rows, cv::Size size, int parity) {
  std::vector<JointObservation> equations;
  appendGlyphObservations(rows, size, parity, equations);
  appendJointRegularisation(equations);

  // Each equation couples only nearby control points, so the normal matrix is banded: no
  // entry lies further from the diagonal than the widest index range of one equation (a few
  // control rows; a glyph spanning more of them widens it).
  int bandwidth = 0;
  for (const JointObservation& equation : equations) {
    const auto [lowest, highest] = std::minmax_element(
        equation.terms.begin(), equation.terms.end(),
        [](const JointBasisTerm& a, const JointBasisTerm& b) { return a.index < b.index; });
    bandwidth = std::max(bandwidth, highest->index - lowest->index);
  }

  // The equations that are not reweighted add the same to every pass: they are summed once.
  BandedSymmetricMatrix fixedNormal(kJointControlCount, bandwidth);
  cv::Mat fixedRhs = cv::Mat::zeros(kJointControlCount, 1, CV_64F);
  for (const JointObservation& equation : equations)
    if (!equation.robust)
      addJointEquation(equation, equation.weight, fixedNormal, fixedRhs.ptr<double>());

  // Residuals up to 2 px per 1000 px of width keep full weight.
  const double robustScale = 2.0 * size.width / 1000.0;
  cv::Mat x = cv::Mat::zeros(kJointControlCount, 1, CV_64F);
  for (int pass = 0; pass < kJointSolvePasses; ++pass) {
    BandedSymmetricMatrix normal = fixedNormal;
    cv::Mat rhs = fixedRhs.clone();
    const double* solution = x.ptr<double>();
    for (const JointObservation& equation : equations) {
      if (!equation.robust) continue;
      double predicted = 0;
      for (const JointBasisTerm& term : equation.terms)
        predicted += term.weight * solution[term.index];
      const double residual = predicted - equation.target;
      const double factor = std::min(1.0, robustScale / std::max(std::abs(residual), 0.01));
      addJointEquation(equation, factor * equation.weight, normal, rhs.ptr<double>());
    }
    if (!normal.solveCholesky(rhs, x)) return {};
  }
  return x;
}

}  // namespace quendal::bookscan
