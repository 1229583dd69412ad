/*
 * Minimises half the sum of squared residuals over eight bounded parameters. The start is put
 * inside its box and copied to a local array; each round then forms damped normal equations over
 * the parameters free to move, tries steps until one lowers the cost, and refreshes the Jacobian
 * at the new point. Damping and trust radius carry over from round to round, so a hard step also
 * makes the following ones cautious. The caller's matrix is written on acceptance alone, which is
 * why it never holds a rejected trial.
 */
#include "bookscan/native/gcs/GcsPoseSolver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quendal::bookscan::native_gcs {
namespace {

using Vector8 = std::array<double, 8>;

Vector8 readTheta(const cv::Mat& theta) {
  Vector8 x{};
  std::copy_n(theta.begin<double>(), 8, x.begin());
  return x;
}

void writeTheta(cv::Mat& theta, const Vector8& x) {
  std::copy(x.begin(), x.end(), theta.begin<double>());
}

double halfSquares(const cv::Mat& r) { return 0.5 * r.dot(r); }

}  // namespace

GcsSolveWork solveBoundedLeastSquares(const GcsResidualFunction& residuals, cv::Mat& theta,
                                      const Vector8& lo, const Vector8& hi, int maxEvaluations) {
  Vector8 x = readTheta(theta);
  std::array<bool, 8> fixed{};
  // Equal bounds pin a parameter: it stays out of the step, the radius and the stopping test, but
  // its Jacobian column is still evaluated.
  for (int k = 0; k < 8; ++k) fixed[k] = lo[k] == hi[k];
  // The matrix header points into the array without copying, so the array must outlive the
  // residual call.
  const auto thetaOf = [](Vector8& v) { return cv::Mat(8, 1, CV_64F, v.data()); };

  cv::Mat r, jacobian;
  residuals(r, thetaOf(x), false);
  residuals(jacobian, thetaOf(x), true);
  double cost = halfSquares(r);
  Vector8 scales{};
  for (int k = 0; k < 8; ++k) {
    const double norm = cv::norm(jacobian.col(k));
    // A column without influence gets scale 1, which keeps its damping term above zero and the
    // divisions by the scale defined.
    scales[k] = norm == 0 ? 1 : norm;
  }
  double radius = 0;
  for (int k = 0; k < 8; ++k)
    if (!fixed[k]) radius += (x[k] * scales[k]) * (x[k] * scales[k]);
  radius = std::sqrt(radius);
  if (radius == 0) radius = 1;
  double lambda = 0.001;
  int evaluations = 1;
  int jacobians = 1;
  int smallReductions = 0;

  for (;;) {
    if (evaluations >= maxEvaluations || !std::isfinite(cost) || !cv::checkRange(jacobian)) break;
    const cv::Mat gradient = jacobian.t() * r;
    const auto g = [&](int k) { return gradient.at<double>(k); };
    std::vector<int> free;
    double largest = 0;
    for (int k = 0; k < 8; ++k) {
      if (fixed[k]) continue;
      const double t = 1e-10 * std::max({1.0, std::abs(lo[k]), std::abs(hi[k])});
      // At a bound, a gradient that would push the parameter further out takes it out of this
      // round; it is tested again in the next. For bounds of -5 and 5 the tolerance is 5e-10.
      const bool blocked = (x[k] <= lo[k] + t && g(k) > 0) || (x[k] >= hi[k] - t && g(k) < 0);
      if (blocked) continue;
      free.push_back(k);
      largest = std::max(largest, std::abs(g(k)) / scales[k]);
    }
    if (free.empty() || largest < 1e-8) break;
    const int m = static_cast<int>(free.size());
    cv::Mat freeColumns(jacobian.rows, m, CV_64F), b(m, 1, CV_64F);
    for (int i = 0; i < m; ++i) {
      jacobian.col(free[i]).copyTo(freeColumns.col(i));
      b.at<double>(i) = -g(free[i]);
    }
    const cv::Mat normal = freeColumns.t() * freeColumns;
    if (evaluations >= maxEvaluations) break;

    bool accepted = false, stop = false;
    Vector8 y{}, q{};
    double trialCost = 0, stepNorm = 0;
    cv::Mat trialResiduals;
    while (lambda <= 1e12) {
      cv::Mat damped = normal.clone();
      for (int i = 0; i < m; ++i)
        damped.at<double>(i, i) += lambda * scales[free[i]] * scales[free[i]];
      cv::Mat s;
      // LU fails on a singular matrix; SVD then still gives a least squares step.
      if (!cv::solve(damped, b, s, cv::DECOMP_LU) && !cv::solve(damped, b, s, cv::DECOMP_SVD)) {
        stop = true;
        break;
      }
      Vector8 p{};
      for (int i = 0; i < m; ++i) p[free[i]] = s.at<double>(i);
      stepNorm = 0;
      for (int k = 0; k < 8; ++k)
        if (!fixed[k]) stepNorm += (scales[k] * p[k]) * (scales[k] * p[k]);
      stepNorm = std::sqrt(stepNorm);
      if (stepNorm > radius)
        for (double& v : p) v *= radius / stepNorm;
      double qNorm = 0;
      for (int k = 0; k < 8; ++k) {
        y[k] = std::clamp(x[k] + p[k], lo[k], hi[k]);
        // The step as clipped, not as solved, is what the predicted decrease below must be
        // measured on.
        q[k] = y[k] - x[k];
        qNorm += q[k] * q[k];
      }
      // A step clipped to nothing costs no evaluation; the growing lambda ends the loop once it
      // passes 1e12.
      if (std::sqrt(qNorm) < 1e-15) {
        lambda *= 4;
        if (evaluations < maxEvaluations) continue;
        stop = true;
        break;
      }
      residuals(trialResiduals, thetaOf(y), false);
      ++evaluations;
      trialCost = halfSquares(trialResiduals);
      // A NaN trial cost fails this comparison and is handled like a worse point.
      if (cost > trialCost) {
        accepted = true;
        break;
      }
      lambda *= 4;
      radius *= 0.25;
      if (evaluations >= maxEvaluations) {
        stop = true;
        break;
      }
    }
    if (stop || !accepted) break;

    const cv::Mat step(8, 1, CV_64F, q.data());
    const cv::Mat jq = jacobian * step;
    // The decrease the linearised residuals promise for the clipped step; rho compares the real
    // decrease with it, so a value near 1 means the model can be trusted further out.
    const double predicted = -gradient.dot(step) - 0.5 * jq.dot(jq);
    const double rho = (cost - trialCost) / std::max(predicted, 1e-300);
    const double relative = (cost - trialCost) / std::max(cost, 1e-300);
    x = y;
    writeTheta(theta, x);
    r = trialResiduals;
    cost = trialCost;
    if (rho > 0.75) {
      lambda = std::max(lambda / 3, 1e-12);
      radius = std::max(radius, 2 * stepNorm);
    } else if (rho < 0.25) {
      lambda = std::min(2 * lambda, 1e12);
      radius *= 0.5;
    }
    // One tiny gain may be chance, so two in a row are needed to stop.
    smallReductions = relative < 1e-8 ? smallReductions + 1 : 0;
    if (smallReductions >= 2) break;
    double xNorm = 0, qNorm = 0;
    for (int k = 0; k < (fixed[7] ? 7 : 8); ++k) xNorm += x[k] * x[k];
    for (double v : q) qNorm += v * v;
    if (std::sqrt(qNorm) < 1e-8 * std::max(std::sqrt(xNorm), 1.0)) break;
    residuals(jacobian, thetaOf(x), true);
    ++jacobians;
    // Scales only grow, so a column that fades for a while does not loosen its parameter's
    // damping.
    for (int k = 0; k < 8; ++k) scales[k] = std::max(scales[k], cv::norm(jacobian.col(k)));
  }
  return {1, evaluations, jacobians};
}

GcsSolveWork solvePose(GcsProblem& problem, cv::Mat& theta, bool coarse) {
  Vector8 lo, hi;
  lo.fill(-1);
  hi.fill(1);
  for (int k = 0; k < 4; ++k) {
    lo[k] = -5;
    hi[k] = 5;
  }
  Vector8 x = readTheta(theta);
  if (coarse) {
    lo[7] = hi[7] = x[7];
  } else {
    const double half = std::max(problem.width, problem.height) / 2;
    // The wider field of view gives the smaller value: for a larger side of 2000, half is 1000 and
    // the bounds are about 7.19 and 8.22.
    lo[7] = std::log(half / std::tan(37 * std::numbers::pi / 180));
    hi[7] = std::log(half / std::tan(15 * std::numbers::pi / 180));
  }
  for (int k = 0; k < 8; ++k) {
    if (coarse && k == 7) continue;
    if (x[k] > hi[k] - 1e-12)
      x[k] = hi[k] - 1e-12;
    else if (x[k] < lo[k] + 1e-12)
      x[k] = lo[k] + 1e-12;
  }
  // The clamped start is stored first, so the caller gets a point within the bounds even when no
  // step is accepted.
  writeTheta(theta, x);
  return solveBoundedLeastSquares(
      [&problem](cv::Mat& out, const cv::Mat& t, bool jacobian) {
        problem.residuals(out, t, jacobian);
      },
      theta, lo, hi, 600);
}

}  // namespace quendal::bookscan::native_gcs
