#pragma once

#include <cstddef>

#include "imaging/MatT.h"
#include "imaging/VecT.h"

namespace spfit {

// f(x) = x^T A x + b^T x + c over n variables; A need not be symmetric.
class QuadraticEnergy {
 public:
  // The gradient of f is A x + b with these members (A here is A + A^T).
  struct Gradient {
    imageproc::MatT A;
    imageproc::VecT b;
  };

  explicit QuadraticEnergy(size_t numVars);
  QuadraticEnergy(imageproc::MatT a, imageproc::VecT b, double c);

  size_t numVars() const { return b.size(); }

  QuadraticEnergy& operator*=(double factor);
  QuadraticEnergy& operator+=(const QuadraticEnergy& other);

  double evaluate(const double* x) const;
  Gradient gradient() const;
  // Replaces f by g(x) = f(x + v).
  void translateArguments(const double* v);
  void reset();

  imageproc::MatT A;
  imageproc::VecT b;
  double c = 0.0;
};

}  // namespace spfit
