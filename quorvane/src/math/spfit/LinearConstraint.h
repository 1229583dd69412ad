#pragma once

#include <cstddef>

#include "imaging/VecT.h"

namespace spfit {

// sum of coefficients[i] x variable i + constant = 0, over the control-point displacements.
struct LinearConstraint {
  explicit LinearConstraint(size_t numVars) : coefficients(numVars) {}

  imageproc::VecT coefficients;
  double constant = 0.0;
};

}  // namespace spfit
