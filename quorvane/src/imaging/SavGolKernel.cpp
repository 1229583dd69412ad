/*
 * Builds the weights in two stages. The constructor sets up one polynomial equation per window
 * position, reduces the system to triangular form and records each rotation. kernelForKeyPoint
 * then replays those rotations on a right-hand side for one position, solves for the coefficients
 * and evaluates the polynomial over the window. It leaves the reduced equations and the rotations
 * untouched, so it can be called repeatedly, each call overwriting the previous weights.
 */
#include "imaging/SavGolKernel.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace imageproc {

SavGolKernel::SavGolKernel(const QSize& size, const QPoint& keyPoint, int horDegree, int vertDegree)
    : m_horDegree(horDegree),
      m_vertDegree(vertDegree),
      m_width(size.width()),
      m_height(size.height()),
      m_numTerms(0),
      m_numDataPoints(size.width() * size.height()) {
  if (size.isEmpty()) {
    throw std::invalid_argument("SavGolKernel: invalid size");
  }
  if (horDegree < 0) {
    throw std::invalid_argument("SavGolKernel: invalid horDegree");
  }
  if (vertDegree < 0) {
    throw std::invalid_argument("SavGolKernel: invalid vertDegree");
  }
  // Widened to 64 bits so that large degrees cannot overflow the product. Equality passes: a 5 x 5
  // window with both degrees 4 has 25 terms for 25 pixels.
  if ((int64_t(horDegree) + 1) * (int64_t(vertDegree) + 1) > m_numDataPoints) {
    throw std::invalid_argument("SavGolKernel: too high degree for this amount of data");
  }
  m_numTerms = (horDegree + 1) * (vertDegree + 1);
  m_rhs.assign(size_t(m_numDataPoints), 0.0);
  m_coefficients.assign(size_t(m_numTerms), 0.0);
  // Room to align the start to 16 bytes.
  m_storage = std::make_unique<float[]>(size_t(m_numDataPoints) + 3);
  m_kernel = reinterpret_cast<float*>((reinterpret_cast<uintptr_t>(m_storage.get()) + 15) &
                                      ~uintptr_t(15));

  // One equation per window position (1-based coordinates), one column per term.
  m_equations.resize(size_t(m_numDataPoints) * size_t(m_numTerms));
  int row = 0;
  for (int y = 1; y <= m_height; ++y) {
    for (int x = 1; x <= m_width; ++x, ++row) {
      int column = 0;
      double py = 1.0;
      for (int k = 0; k <= m_vertDegree; ++k, py *= y) {
        double px = 1.0;
        for (int l = 0; l <= m_horDegree; ++l, px *= x) {
          equation(row, column++) = py * px;
        }
      }
    }
  }

  // QR reduction with Givens rotations, recorded so a right-hand side can follow them.
  m_rotations.reserve(size_t(m_numTerms) * size_t(m_numDataPoints));
  for (int c = 0; c < m_numTerms; ++c) {
    for (int r = c + 1; r < m_numDataPoints; ++r) {
      const double a = equation(c, c);
      const double b = equation(r, c);
      // The identity rotation is still recorded, because the replay consumes exactly one entry per
      // (c, r) pair in this loop order.
      if (b == 0.0) {
        m_rotations.push_back({0.0, 1.0});
        continue;
      }
      double sine;
      double cosine;
      if (a == 0.0) {
        cosine = 0.0;
        sine = std::copysign(1.0, b);
        equation(c, c) = std::fabs(b);
      } else if (std::fabs(b) > std::fabs(a)) {
        // Dividing by the larger magnitude keeps |t| at most 1, so its square cannot overflow.
        // With a = 3 and b = 4, t = 0.75 and u = 1.25, giving sine 0.8, cosine 0.6 and a new
        // diagonal of 5.
        const double t = a / b;
        const double u = std::copysign(std::sqrt(1.0 + t * t), b);
        sine = 1.0 / u;
        cosine = sine * t;
        equation(c, c) = b * u;
      } else {
        const double t = b / a;
        const double u = std::copysign(std::sqrt(1.0 + t * t), a);
        cosine = 1.0 / u;
        sine = cosine * t;
        equation(c, c) = a * u;
      }
      equation(r, c) = 0.0;
      m_rotations.push_back({sine, cosine});
      for (int k = c + 1; k < m_numTerms; ++k) {
        const double upper = equation(c, k);
        const double lower = equation(r, k);
        equation(c, k) = cosine * upper + sine * lower;
        equation(r, k) = cosine * lower - sine * upper;
      }
    }
  }

  kernelForKeyPoint(keyPoint);
}

void SavGolKernel::kernelForKeyPoint(const QPoint& keyPoint) {
  if (keyPoint.x() < 0 || keyPoint.y() < 0 || keyPoint.x() >= m_width || keyPoint.y() >= m_height) {
    throw std::invalid_argument("SavGolKernel: key point outside the window");
  }
  std::fill(m_rhs.begin(), m_rhs.end(), 0.0);
  // The fit is a symmetric projection of the pixels, so projecting a unit impulse at the key point
  // yields the weight of every pixel for that point.
  m_rhs[size_t(keyPoint.y()) * size_t(m_width) + size_t(keyPoint.x())] = 1.0;

  size_t next = 0;
  for (int c = 0; c < m_numTerms; ++c) {
    for (int r = c + 1; r < m_numDataPoints; ++r) {
      const Rotation& rotation = m_rotations[next++];
      const double upper = m_rhs[size_t(c)];
      const double lower = m_rhs[size_t(r)];
      m_rhs[size_t(c)] = rotation.cosine * upper + rotation.sine * lower;
      m_rhs[size_t(r)] = rotation.cosine * lower - rotation.sine * upper;
    }
  }

  // Back substitution from the last term up; only the first m_numTerms entries of the rotated
  // right-hand side matter.
  for (int c = m_numTerms - 1; c >= 0; --c) {
    double sum = m_rhs[size_t(c)];
    for (int k = c + 1; k < m_numTerms; ++k) {
      sum -= equation(c, k) * m_coefficients[size_t(k)];
    }
    m_coefficients[size_t(c)] = sum / equation(c, c);
  }

  // Terms must run in the constructor's column order. For a 3 x 1 window, degrees 1 and 0 and key
  // point (0, 0), the coefficients 4/3 and -1/2 give weights 5/6, 1/3 and -1/6, which sum to 1.
  float* out = m_kernel;
  for (int y = 1; y <= m_height; ++y) {
    for (int x = 1; x <= m_width; ++x) {
      double sum = 0.0;
      int term = 0;
      double py = 1.0;
      for (int k = 0; k <= m_vertDegree; ++k, py *= y) {
        double px = 1.0;
        for (int l = 0; l <= m_horDegree; ++l, px *= x) {
          sum += m_coefficients[size_t(term++)] * py * px;
        }
      }
      *out++ = float(sum);
    }
  }
}

}  // namespace imageproc
