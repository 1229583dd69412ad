#pragma once

#include <cstddef>

#include "dewarping/SnakeGridView.h"
#include "dewarping/SnakeRefiner.h"

namespace dewarping {

// A snake's external energy summed over its nodes under eight pairs of end ribs at once: the
// rib search's candidates other than the ribs as they stand. Pair c gives node k the rib
// first[c] + ((last[c] - first[c]) * arcs[k]) * reciprocal, and its sum adds the nodes in
// order, as a search over the pairs one by one does.
class SnakeRibSums {
 public:
  struct Nodes {
    const SnakeVertex* vertices;
    const float* arcs;     // arc length at each node
    const float* normalX;  // unit normals towards the bottom of the text
    const float* normalY;
    size_t count;
    float reciprocal;  // of the total arc length
  };
  static constexpr int kPairs = 8;

  // The vector path where the processor has AVX2 and the grid indexes in 32 bits, else the
  // plain one; both give the same bits.
  static void sum(const SnakeGridView& grid, const Nodes& nodes, const float first[kPairs],
                  const float last[kPairs], float sums[kPairs]);

  static bool vectorAvailable(const SnakeGridView& grid);
  static void plain(const SnakeGridView& grid, const Nodes& nodes, const float first[kPairs],
                    const float last[kPairs], float sums[kPairs]);
  static void vector(const SnakeGridView& grid, const Nodes& nodes, const float first[kPairs],
                     const float last[kPairs], float sums[kPairs]);
};

}  // namespace dewarping
