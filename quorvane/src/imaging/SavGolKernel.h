#pragma once

#include <QPoint>
#include <QSize>
#include <memory>
#include <utility>
#include <vector>

namespace imageproc {

// The two-dimensional Savitzky-Golay kernel of a window: the weights that give, from the
// window's pixels, the value at a key point of the polynomial surface fitted to them by least
// squares (terms y^k x^l, k <= vertDegree, l <= horDegree). The reduction of the equations is
// done once; another key point costs a rotation sweep and a back substitution.
class SavGolKernel {
 public:
  // Throws std::invalid_argument for an empty size, a negative degree, or more terms than
  // window pixels.
  SavGolKernel(const QSize& size, const QPoint& keyPoint, int horDegree, int vertDegree);

  // keyPoint is a 0-based position inside the window; outside it throws
  // std::invalid_argument.
  void kernelForKeyPoint(const QPoint& keyPoint);

  // width x height weights, row by row, 16-byte aligned.
  const float* data() const { return m_kernel; }
  float operator[](size_t i) const { return m_kernel[i]; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  int horDegree() const { return m_horDegree; }
  int vertDegree() const { return m_vertDegree; }

 private:
  struct Rotation {
    double sine;
    double cosine;
  };

  double& equation(int row, int column) {
    return m_equations[size_t(row) * size_t(m_numTerms) + size_t(column)];
  }

  std::vector<double> m_equations;  // numDataPoints x numTerms, reduced to upper triangular
  std::vector<double> m_rhs;
  std::vector<double> m_coefficients;
  std::vector<Rotation> m_rotations;
  std::unique_ptr<float[]> m_storage;
  float* m_kernel = nullptr;
  int m_horDegree;
  int m_vertDegree;
  int m_width;
  int m_height;
  int m_numTerms;
  int m_numDataPoints;
};

}  // namespace imageproc
