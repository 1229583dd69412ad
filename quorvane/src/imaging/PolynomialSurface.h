#pragma once

#include <QSize>

#include "imaging/BinaryImage.h"
#include "imaging/GrayImage.h"
#include "imaging/VecT.h"

namespace imageproc {

// A smooth two-dimensional polynomial fitted by regularised least squares to the levels of a
// grey image (optionally only where a mask is black), rendered back at any size. Levels are
// fitted as fractions of white. The degrees given are maxima: they are lowered while there
// are fewer samples than terms. Without samples the surface is 0 (renders black), and so is
// a fit whose system cannot be solved.
class PolynomialSurface {
 public:
  PolynomialSurface(int horDegree, int vertDegree, const GrayImage& image);
  PolynomialSurface(int horDegree, int vertDegree, const GrayImage& image, const BinaryImage& mask);

  // Null for an empty size.
  GrayImage render(const QSize& size) const;

  int horDegree() const { return m_horDegree; }
  int vertDegree() const { return m_vertDegree; }
  // Index j * (horDegree + 1) + k multiplies tx^k * ty^j.
  const VecT& coefficients() const { return m_coefficients; }

 private:
  void fit(const GrayImage& image, const BinaryImage* mask);

  VecT m_coefficients;
  int m_horDegree;
  int m_vertDegree;
};

}  // namespace imageproc
