#pragma once

// Marks a row kernel of page finishing: a loop written without branches over unaliased rows,
// which the vectoriser turns into SIMD code in AVX-512 and AVX2 copies chosen at run time and in
// the baseline one. Products and sums stay separate roundings (no fused multiply-add), so every
// copy gives the values of the plain scalar loop.

#include "core/CpuClones.h"

#define TAVISK_VECTORISED_ROW \
  TAVISK_AVX512_CLONES __attribute__((optimize("tree-vectorize", "fp-contract=off")))
