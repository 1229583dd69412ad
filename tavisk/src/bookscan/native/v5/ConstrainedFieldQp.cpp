/*
 * Solves a quadratic programme with lower and upper bounds on linear constraints by operator
 * splitting (ADMM), and uses it for a robust least-squares fit under hard bounds. solveBoundedQp
 * checks its input, scales the problem, factors one KKT matrix and iterates, refactoring when the
 * step weight rho changes. The iterate stays in scaled units until the end; residuals and
 * infeasibility tests undo the scaling themselves. solveConstrainedField calls this solver four
 * times, reweighting the data between passes, and checks the bounds again on each answer.
 */
#include "bookscan/native/v5/ConstrainedFieldQp.h"

#include <Eigen/SparseCholesky>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace quendal::bookscan {
namespace {

using SparseMatrix = Eigen::SparseMatrix<double>;
using Vector = Eigen::VectorXd;

constexpr double kMinScaling = 1e-4;
constexpr double kMaxScaling = 1e4;
constexpr double kRhoMin = 1e-6;
constexpr double kRhoMax = 1e6;
// Equality rows are held a thousand times more stiffly than inequalities, as they are active at
// any solution.
constexpr double kEqualityRhoFactor = 1e3;
// Compared with the width of the scaled bounds, not the caller's own.
constexpr double kEqualityTolerance = 1e-4;
constexpr double kTiny = 1e-30;
constexpr double kInaccurateFactor = 10.0;

// Keeps scale factors finite: a zero row or column counts as 1 and so stays unscaled. After the
// inverse square root a norm of 4 gives 0.5, and 1e6 is capped to 1e4 and gives 0.01.
double limitScaling(double v) {
  if (v < kMinScaling) return 1.0;
  return std::min(v, kMaxScaling);
}

// A problem without constraints yields vectors of size zero, whose norm is taken as 0.
double infNorm(const Vector& v) { return v.size() == 0 ? 0.0 : v.lpNorm<Eigen::Infinity>(); }

Vector columnInfNorms(const SparseMatrix& m) {
  Vector norms = Vector::Zero(m.cols());
  for (int j = 0; j < m.outerSize(); ++j) {
    for (SparseMatrix::InnerIterator it(m, j); it; ++it) {
      norms[j] = std::max(norms[j], std::abs(it.value()));
    }
  }
  return norms;
}

Vector rowInfNorms(const SparseMatrix& m) {
  Vector norms = Vector::Zero(m.rows());
  for (int j = 0; j < m.outerSize(); ++j) {
    for (SparseMatrix::InnerIterator it(m, j); it; ++it) {
      norms[it.row()] = std::max(norms[it.row()], std::abs(it.value()));
    }
  }
  return norms;
}

// Looks at stored entries, which is why denseToCsc must keep NaN values.
bool sparseFinite(const SparseMatrix& m) {
  for (int j = 0; j < m.outerSize(); ++j) {
    for (SparseMatrix::InnerIterator it(m, j); it; ++it) {
      if (!std::isfinite(it.value())) return false;
    }
  }
  return true;
}

// The problem after Ruiz equilibration: P = c D P D, q = c D q, A = E A D, l = E l, u = E u.
struct ScaledProblem {
  SparseMatrix P;  // full symmetric
  SparseMatrix A;
  Vector q, l, u;
  Vector D, E;
  double c = 1.0;
};

// Each pass divides rows and columns by the square root of their largest entry, pulling those
// entries towards 1. The factors of all passes accumulate in D, E and c, so the result can be
// scaled back in one step.
ScaledProblem equilibrate(const SparseMatrix& P, const Vector& q, const SparseMatrix& A,
                          const Vector& l, const Vector& u, int iterations) {
  ScaledProblem s{P, A, q, l, u, Vector::Ones(P.cols()), Vector::Ones(A.rows()), 1.0};
  for (int k = 0; k < iterations; ++k) {
    const Vector normP = columnInfNorms(s.P);
    const Vector normA = columnInfNorms(s.A);
    const Vector rowA = rowInfNorms(s.A);
    Vector d(s.D.size());
    for (int j = 0; j < d.size(); ++j) {
      // The factor applies to P from both sides: a diagonal entry of 4 that is its column's
      // largest gives d = 0.5 and becomes 0.5 * 4 * 0.5 = 1.
      d[j] = 1.0 / std::sqrt(limitScaling(std::max(normP[j], normA[j])));
    }
    Vector e(s.E.size());
    for (int i = 0; i < e.size(); ++i) e[i] = 1.0 / std::sqrt(limitScaling(rowA[i]));
    s.P = d.asDiagonal() * s.P * d.asDiagonal();
    s.A = e.asDiagonal() * s.A * d.asDiagonal();
    s.q = d.cwiseProduct(s.q);
    s.D = s.D.cwiseProduct(d);
    s.E = s.E.cwiseProduct(e);

    // Measured on the P just rescaled. The single cost factor changes the objective's size, not
    // its minimiser, and must be divided out of the multipliers later.
    const Vector costNorms = columnInfNorms(s.P);
    const double meanNorm = costNorms.size() == 0 ? 0.0 : limitScaling(costNorms.mean());
    const double cost = 1.0 / limitScaling(std::max(meanNorm, limitScaling(infNorm(s.q))));
    s.P *= cost;
    s.q *= cost;
    s.c *= cost;
  }
  // The bounds are scaled once from the originals with the accumulated E. Its entries are
  // positive, so infinite bounds stay infinite and l <= u still holds.
  s.l = s.E.cwiseProduct(l);
  s.u = s.E.cwiseProduct(u);
  return s;
}

// The KKT matrix [P + sigma I, A'; A, -diag(1 / rho)] (or with -delta I below for polishing).
SparseMatrix kktMatrix(const SparseMatrix& P, const SparseMatrix& A, double sigma,
                       const Vector& lowerDiagonal) {
  const int n = static_cast<int>(P.cols());
  const int m = static_cast<int>(A.rows());
  std::vector<Eigen::Triplet<double>> entries;
  entries.reserve(P.nonZeros() + 2 * A.nonZeros() + n + m);
  for (int j = 0; j < n; ++j) {
    for (SparseMatrix::InnerIterator it(P, j); it; ++it) {
      entries.emplace_back(static_cast<int>(it.row()), j, it.value());
    }
    // setFromTriplets adds up entries at the same place, so this lands on top of P's own diagonal.
    // It also puts every diagonal position in the pattern, even where P has no entry.
    entries.emplace_back(j, j, sigma);
    for (SparseMatrix::InnerIterator it(A, j); it; ++it) {
      entries.emplace_back(n + static_cast<int>(it.row()), j, it.value());
      entries.emplace_back(j, n + static_cast<int>(it.row()), it.value());
    }
  }
  for (int i = 0; i < m; ++i) entries.emplace_back(n + i, n + i, lowerDiagonal[i]);
  SparseMatrix kkt(n + m, n + m);
  kkt.setFromTriplets(entries.begin(), entries.end());
  return kkt;
}

// Chooses the weight per constraint from the scaled bounds. With rho 0.1, an equality row gets
// 100, an ordinary row 0.1, and a row unbounded on both sides 1e-6, as it can never bind.
Vector rhoVector(const ScaledProblem& s, double rho) {
  Vector r(s.l.size());
  for (int i = 0; i < r.size(); ++i) {
    if (std::isinf(s.l[i]) && std::isinf(s.u[i])) {
      r[i] = kRhoMin;
    } else if (s.u[i] - s.l[i] < kEqualityTolerance) {
      r[i] = kEqualityRhoFactor * rho;
    } else {
      r[i] = rho;
    }
  }
  return r;
}

// Residuals of the unscaled problem at a scaled iterate, with their normalisers.
struct Residuals {
  double primal = 0.0, dual = 0.0;
  double primalScale = 0.0, dualScale = 0.0;
};

// Multiplying by the inverses of E and D, and dividing by c, brings the residuals back to the
// caller's units, so the tolerances do not depend on the scaling.
Residuals residuals(const ScaledProblem& s, const Vector& x, const Vector& z, const Vector& y) {
  const Vector Dinv = s.D.cwiseInverse();
  const Vector Einv = s.E.cwiseInverse();
  const Vector Ax = s.A * x;
  const Vector Px = s.P * x;
  const Vector Aty = s.A.transpose() * y;
  Residuals r;
  r.primal = infNorm(Einv.cwiseProduct(Ax - z));
  r.primalScale = std::max(infNorm(Einv.cwiseProduct(Ax)), infNorm(Einv.cwiseProduct(z)));
  r.dual = infNorm(Dinv.cwiseProduct(Px + s.q + Aty)) / s.c;
  r.dualScale = std::max({infNorm(Dinv.cwiseProduct(Px)), infNorm(Dinv.cwiseProduct(Aty)),
                          infNorm(Dinv.cwiseProduct(s.q))}) /
                s.c;
  return r;
}

// Both residuals must pass. The comparisons are strict, so a NaN residual never counts as
// converged.
bool converged(const Residuals& r, const BoundedQpSettings& settings, double factor) {
  return r.primal < factor * (settings.epsAbs + settings.epsRel * r.primalScale) &&
         r.dual < factor * (settings.epsAbs + settings.epsRel * r.dualScale);
}

// Treats the last change of y as a possible proof that no x meets the bounds: A' deltaY must
// nearly vanish while the bounds it weighs sum to a negative value. For x <= 1 and x >= 2, deltaY
// = (1, -1) gives 1 - 2 = -1 and A' deltaY = 0.
bool primalInfeasible(const ScaledProblem& s, const Vector& deltaY, double eps) {
  const double norm = infNorm(s.E.cwiseProduct(deltaY));
  if (norm <= eps) return false;
  double support = 0.0;
  for (int i = 0; i < deltaY.size(); ++i) {
    support += deltaY[i] > 0 ? s.u[i] * deltaY[i] : s.l[i] * deltaY[i];
  }
  // Negated so that an infinite or NaN sum, which infinite bounds can produce, also ends with
  // false.
  if (!(support < -eps * norm)) return false;
  const Vector Aty = s.D.cwiseInverse().cwiseProduct(s.A.transpose() * deltaY);
  return infNorm(Aty) < eps * norm;
}

bool dualInfeasible(const ScaledProblem& s, const Vector& deltaX, double eps) {
  const double norm = infNorm(s.D.cwiseProduct(deltaX));
  if (norm <= eps) return false;
  // The scaled q and P both carry the factor c, so the thresholds carry it as well. The cost must
  // clearly fall along deltaX, and P must add almost no curvature.
  if (!(s.q.dot(deltaX) < -s.c * eps * norm)) return false;
  if (!(infNorm(s.D.cwiseInverse().cwiseProduct(s.P * deltaX)) < s.c * eps * norm)) return false;
  const Vector Ax = s.E.cwiseInverse().cwiseProduct(s.A * deltaX);
  for (int i = 0; i < Ax.size(); ++i) {
    const bool upperOk = std::isinf(s.u[i]) ? Ax[i] < eps * norm : std::abs(Ax[i]) < eps * norm;
    const bool lowerOk = std::isinf(s.l[i]) ? Ax[i] > -eps * norm : true;
    if (!upperOk || !lowerOk) return false;
  }
  return true;
}

// Held in scaled units: x is the solution, z the copy of A x clipped to the bounds, and y the
// multipliers, positive at an upper bound and negative at a lower one.
struct Iterate {
  Vector x, z, y;
};

// Solves the equality problem on the guessed active constraints and keeps it when its residuals
// beat the ADMM iterate's.
bool polish(const ScaledProblem& s, const BoundedQpSettings& settings, Iterate& it) {
  const int n = static_cast<int>(s.P.cols());
  const int m = static_cast<int>(s.A.rows());
  std::vector<int> active;
  std::vector<double> bound;
  for (int i = 0; i < m; ++i) {
    // A constraint counts as active when its multiplier outweighs its distance to the bound: 0.01
    // above l with y = -0.5 is active. An infinite bound is infinitely far away and is not picked.
    if (it.z[i] - s.l[i] < -it.y[i]) {
      active.push_back(i);
      bound.push_back(s.l[i]);
    } else if (s.u[i] - it.z[i] < it.y[i]) {
      active.push_back(i);
      bound.push_back(s.u[i]);
    }
  }
  const int k = static_cast<int>(active.size());
  SparseMatrix select(k, m);
  for (int r = 0; r < k; ++r) select.insert(r, active[r]) = 1.0;
  const SparseMatrix reduced = select * s.A;
  // The small shift polishDelta makes the matrix factorable even when active rows depend on each
  // other. The unshifted matrix serves to measure the error that refinement removes.
  const SparseMatrix regularised =
      kktMatrix(s.P, reduced, settings.polishDelta, Vector::Constant(k, -settings.polishDelta));
  const SparseMatrix exact = kktMatrix(s.P, reduced, 0.0, Vector::Zero(k));
  Eigen::SimplicialLDLT<SparseMatrix> ldlt(regularised);
  if (ldlt.info() != Eigen::Success) return false;
  Vector rhs(n + k);
  rhs.head(n) = -s.q;
  for (int r = 0; r < k; ++r) rhs[n + r] = bound[r];
  Vector solution = ldlt.solve(rhs);
  for (int r = 0; r < settings.polishRefinements; ++r) {
    // Each round solves for the remaining error of the exact system with the factor of the shifted
    // one, so the bias from the shift shrinks without a new factorisation.
    solution += ldlt.solve(Vector(rhs - exact * solution));
  }
  if (!solution.allFinite()) return false;
  Iterate polished;
  polished.x = solution.head(n);
  polished.y = Vector::Zero(m);
  for (int r = 0; r < k; ++r) polished.y[active[r]] = solution[n + r];
  // Clipping to the bounds makes the primal residual show how far the polished x violates
  // constraints left out of the active guess.
  polished.z = (s.A * polished.x).cwiseMax(s.l).cwiseMin(s.u);
  const Residuals before = residuals(s, it.x, it.z, it.y);
  const Residuals after = residuals(s, polished.x, polished.z, polished.y);
  // The polished point must improve both residuals, or improve one while the other was already
  // below 1e-10. Otherwise the iterate is left as it was.
  const bool better = (after.primal < before.primal && after.dual < before.dual) ||
                      (after.primal < before.primal && before.dual < 1e-10) ||
                      (after.dual < before.dual && before.primal < 1e-10);
  if (better) it = polished;
  return better;
}

}  // namespace

Eigen::SparseMatrix<double> denseToCsc(const cv::Mat& dense, bool upperOnly) {
  CV_Assert(dense.type() == CV_64FC1);
  SparseMatrix sparse(dense.rows, dense.cols);
  std::vector<Eigen::Triplet<double>> entries;
  for (int j = 0; j < dense.cols; ++j) {
    // The upper triangle of column j ends at row j. The min with dense.rows covers matrices with
    // more columns than rows.
    const int last = upperOnly ? std::min(j + 1, dense.rows) : dense.rows;
    for (int i = 0; i < last; ++i) {
      const double v = dense.at<double>(i, j);
      if (v != 0.0) entries.emplace_back(i, j, v);  // NaN compares unequal: stored
    }
  }
  sparse.setFromTriplets(entries.begin(), entries.end());
  return sparse;
}

BoundedQpResult solveBoundedQp(const Eigen::SparseMatrix<double>& upperP, const Eigen::VectorXd& q,
                               const Eigen::SparseMatrix<double>& A, const Eigen::VectorXd& l,
                               const Eigen::VectorXd& u, const BoundedQpSettings& settings) {
  BoundedQpResult result;
  const int n = static_cast<int>(upperP.cols());
  const int m = static_cast<int>(A.rows());
  // Sizes come first because the loop below indexes l and u. These early returns hand back the
  // result as constructed, without x or y filled.
  if (upperP.rows() != n || q.size() != n || A.cols() != n || l.size() != m || u.size() != m) {
    return result;
  }
  for (int i = 0; i < m; ++i) {
    // Infinite bounds are accepted and mean that side is open.
    if (std::isnan(l[i]) || std::isnan(u[i]) || l[i] > u[i]) return result;
  }
  if (!sparseFinite(upperP) || !sparseFinite(A) || !q.allFinite()) {
    result.status = BoundedQpStatus::NonFinite;
    return result;
  }
  // The caller passes one triangle, while the norms and products below need the full symmetric
  // matrix.
  const SparseMatrix P = upperP.selfadjointView<Eigen::Upper>();
  const ScaledProblem s = equilibrate(P, q, A, l, u, settings.scalingIterations);

  double rho = settings.rho;
  Vector rhoVec = rhoVector(s, rho);
  Eigen::SimplicialLDLT<SparseMatrix> ldlt;
  // The symbolic analysis is done once. A new rho changes just the lower diagonal values, not the
  // pattern, so later updates need factorize alone.
  ldlt.analyzePattern(kktMatrix(s.P, s.A, settings.sigma, -rhoVec.cwiseInverse()));
  ldlt.factorize(kktMatrix(s.P, s.A, settings.sigma, -rhoVec.cwiseInverse()));
  if (ldlt.info() != Eigen::Success) {
    result.status = BoundedQpStatus::NonFinite;
    return result;
  }

  Iterate it{Vector::Zero(n), Vector::Zero(m), Vector::Zero(m)};
  BoundedQpStatus status = BoundedQpStatus::MaxIterations;
  Vector rhs(n + m);
  int k = 1;
  for (; k <= settings.maxIterations; ++k) {
    const Vector xPrev = it.x;
    const Vector zPrev = it.z;
    const Vector yPrev = it.y;
    rhs.head(n) = settings.sigma * xPrev - s.q;
    rhs.tail(m) = zPrev - it.y.cwiseQuotient(rhoVec);
    const Vector solution = ldlt.solve(rhs);
    const Vector xTilde = solution.head(n);
    // The lower part of the solution holds new multipliers, not z. This line recovers z from them
    // by the second block row of the KKT system.
    const Vector zTilde = zPrev + (solution.tail(m) - it.y).cwiseQuotient(rhoVec);
    it.x = settings.alpha * xTilde + (1.0 - settings.alpha) * xPrev;
    const Vector zRelaxed = settings.alpha * zTilde + (1.0 - settings.alpha) * zPrev;
    // The clip keeps z within the bounds at every iteration, and y then takes up what was cut off,
    // so z must be updated first. With rho 2, y 0, a relaxed value of 1.5 and upper bound 1, z
    // becomes 1 and y becomes 1.
    it.z = (zRelaxed + it.y.cwiseQuotient(rhoVec)).cwiseMax(s.l).cwiseMin(s.u);
    it.y += rhoVec.cwiseProduct(zRelaxed - it.z);
    if (!it.x.allFinite() || !it.y.allFinite()) {
      status = BoundedQpStatus::NonFinite;
      break;
    }
    // The tests cost several matrix products, so they run at intervals. Convergence is tried
    // before the infeasibility proofs, which use the change over this one iteration.
    if (k % settings.checkInterval == 0) {
      if (converged(residuals(s, it.x, it.z, it.y), settings, 1.0)) {
        status = BoundedQpStatus::Solved;
        break;
      }
      if (primalInfeasible(s, it.y - yPrev, settings.epsPrimalInfeasible)) {
        status = BoundedQpStatus::PrimalInfeasible;
        break;
      }
      if (dualInfeasible(s, it.x - xPrev, settings.epsDualInfeasible)) {
        status = BoundedQpStatus::DualInfeasible;
        break;
      }
    }
    if (k % settings.rhoInterval == 0) {
      const Vector Ax = s.A * it.x;
      const Vector Px = s.P * it.x;
      const Vector Aty = s.A.transpose() * it.y;
      const double primal = infNorm(Ax - it.z) / (std::max(infNorm(Ax), infNorm(it.z)) + kTiny);
      const double dual =
          infNorm(Px + s.q + Aty) / (std::max({infNorm(Px), infNorm(Aty), infNorm(s.q)}) + kTiny);
      // Raises rho when the primal residual lags and lowers it when the dual one does. With rho
      // 0.1, primal 0.04 and dual 0.01 the estimate is 0.1 * sqrt(4) = 0.2.
      const double estimate =
          std::clamp(rho * std::sqrt(primal / (dual + kTiny)), kRhoMin, kRhoMax);
      // A change of rho costs a new factorisation, so small changes are ignored. The factor must
      // be rebuilt together with rhoVec, as the next solve uses both.
      if (estimate > rho * settings.rhoTolerance || estimate < rho / settings.rhoTolerance) {
        rho = estimate;
        rhoVec = rhoVector(s, rho);
        ldlt.factorize(kktMatrix(s.P, s.A, settings.sigma, -rhoVec.cwiseInverse()));
        if (ldlt.info() != Eigen::Success) {
          status = BoundedQpStatus::NonFinite;
          break;
        }
      }
    }
  }
  // Applies when the iterations ran out: a point within ten times the tolerances is still
  // accepted, under its own status.
  if (status == BoundedQpStatus::MaxIterations &&
      converged(residuals(s, it.x, it.z, it.y), settings, kInaccurateFactor)) {
    status = BoundedQpStatus::SolvedInaccurate;
  }
  // After a full run k is one past the limit, hence the min.
  result.iterations = std::min(k, settings.maxIterations);
  // Polishing works in scaled units and so must come before x and y are scaled back.
  if (status == BoundedQpStatus::Solved && settings.polish)
    result.polished = polish(s, settings, it);
  result.status = status;
  // x and y are filled even for an infeasible or non-finite ending, so a caller has to look at
  // status first.
  result.x = s.D.cwiseProduct(it.x);
  result.y = s.E.cwiseProduct(it.y) / s.c;
  return result;
}

// Minimises the weighted squares of A x - b plus the squares of R x, keeping each |C x| within u.
// The first pass is plain least squares; the following three take their weights from the residuals
// of the pass before, so outlying equations lose influence.
cv::Mat solveConstrainedField(const cv::Mat& A, const cv::Mat& b, const cv::Mat& R,
                              const cv::Mat& C, const std::vector<double>& u, double eps) {
  const int m = A.cols;
  if (A.type() != CV_64FC1 || b.type() != CV_64FC1 || R.type() != CV_64FC1 ||
      C.type() != CV_64FC1 || b.rows != A.rows || b.cols != 1 || R.cols != m || C.cols != m ||
      static_cast<size_t>(C.rows) != u.size()) {
    throw std::invalid_argument("Mismatched V5 constrained field sizes");
  }
  const Vector upper = Eigen::Map<const Vector>(u.data(), static_cast<Eigen::Index>(u.size()));
  const Vector lower = -upper;
  const SparseMatrix constraints = denseToCsc(C, false);
  // An R without rows means no regularisation, but it still needs the right type and column count.
  const cv::Mat regulariser = R.rows == 0 ? cv::Mat::zeros(m, m, CV_64F) : cv::Mat(R.t() * R);

  BoundedQpSettings settings;
  settings.maxIterations = 30000;
  settings.epsAbs = eps;
  settings.epsRel = eps;
  std::vector<double> w(A.rows, 1.0);
  cv::Mat x;
  for (int pass = 0; pass < 4; ++pass) {
    cv::Mat weighted = A.clone();
    for (int i = 0; i < A.rows; ++i) weighted.row(i) *= w[i];
    // The weight sits on one factor only, so it enters A'WA once and not squared.
    const cv::Mat P = weighted.t() * A + regulariser;
    const cv::Mat q = -(weighted.t() * b);
    const BoundedQpResult solved =
        solveBoundedQp(denseToCsc(P, true), Eigen::Map<const Vector>(q.ptr<double>(), m),
                       constraints, lower, upper, settings);
    if (solved.status != BoundedQpStatus::Solved &&
        solved.status != BoundedQpStatus::SolvedInaccurate) {
      throw std::runtime_error("V5 constrained field did not converge");
    }
    x = cv::Mat(m, 1, CV_64F);
    for (int k = 0; k < m; ++k) x.at<double>(k) = solved.x[k];
    const cv::Mat s = C * x;
    // Finite values are checked first, because a NaN would pass the comparison with u below.
    for (int j = 0; j < s.rows; ++j) {
      if (!std::isfinite(s.at<double>(j))) throw std::runtime_error("Invalid V5 constrained field");
    }
    for (int j = 0; j < s.rows; ++j) {
      // The margin of 1e-5 allows for the solver meeting the bounds just to within its tolerance.
      if (std::abs(s.at<double>(j)) > u[j] + 1e-5) {
        throw std::runtime_error("V5 field exceeds its hard bounds");
      }
    }
    const cv::Mat r = A * x - b;
    for (int i = 0; i < A.rows; ++i) {
      // Residuals up to 2 keep full weight, and larger ones are weighted by 2 / |r|: a residual of
      // 4 counts half. The floor of 1e-8 avoids dividing by zero on an exact fit.
      w[i] = std::min(1.0, 2.0 / std::max(std::abs(r.at<double>(i)), 1e-8));
    }
  }
  return x;
}

}  // namespace quendal::bookscan
