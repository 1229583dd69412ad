#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "dewarping/FloatGrid.h"
#include "dewarping/SnakeRibSums.h"

namespace {

using dewarping::FloatGrid;
using dewarping::SnakeGridView;
using dewarping::SnakeRibSums;
using dewarping::SnakeVertex;

uint32_t bitsOf(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof(bits));
  return bits;
}

// Signed values of both kinds, so that both the upper and the lower rib end count.
FloatGrid speckledGrid(int width, int height) {
  FloatGrid grid(width, height);
  uint32_t seed = 7;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      seed = seed * 1103515245u + 12345u;
      grid.at(x, y) = float(int(seed >> 20) - 2048) / 97.0f;
    }
  }
  return grid;
}

struct RibSumsCase {
  const char* name;
  int width;
  int height;
  std::vector<SnakeVertex> vertices;
  std::vector<float> normalX;
  std::vector<float> normalY;
  float spacing;  // 0: every node's rib is the pair's first
};

// Every pair's sum adds each node's energy in node order, as the one-pair-at-a-time search.
std::vector<float> sumsOneByOne(const SnakeGridView& view, const SnakeRibSums::Nodes& nodes,
                                const float* first, const float* last) {
  std::vector<float> sums(SnakeRibSums::kPairs, 0.0f);
  for (int c = 0; c < SnakeRibSums::kPairs; ++c) {
    for (size_t k = 0; k < nodes.count; ++k) {
      const float rib = first[c] + (last[c] - first[c]) * nodes.arcs[k] * nodes.reciprocal;
      sums[size_t(c)] += view.externalEnergy(nodes.vertices[k].x, nodes.vertices[k].y, rib,
                                             nodes.normalX[k], nodes.normalY[k]);
    }
  }
  return sums;
}

TEST(SnakeRibSums, VectorAndPlainGiveTheSumsOfOnePairAtATime) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<RibSumsCase> cases = {
      {"inside",
       37,
       23,
       {{5.3f, 7.7f, 4}, {12.9f, 8.1f, 4}, {20.5f, 9.6f, 4}, {28.25f, 11.0f, 4}},
       {-0.1f, -0.05f, 0.0f, 0.2f},
       {0.99f, 0.998f, 1.0f, 0.98f},
       7.3f},
      // Ribs of 3 (the first two pairs) ending on the first column and row, on the last ones
      // that still have neighbours, on the ones past them, and off every side.
      {"edges",
       9,
       7,
       {{3.0f, 3.0f, 2},
        {4.0f, 3.0f, 2},
        {4.9999f, 3.0f, 2},
        {5.0f, 3.0f, 2},
        {2.75f, 3.0f, 2},
        {4.0f, 2.9999f, 2},
        {4.0f, 3.0f, 2},
        {4.0f, 3.5f, 2},
        {40.0f, -30.0f, 2}},
       {1, 0, 1, 1, 1, 0, 0, 0, 1},
       {0, 1, 0, 0, 0, 1, 1, 1, 0},
       0.0f},
      {"not finite",
       11,
       13,
       {{nan, 4.0f, 3}, {5.0f, inf, 3}, {5.0f, 6.0f, 3}, {-inf, 6.0f, 3}},
       {0.0f, 0.0f, nan, 0.0f},
       {1.0f, 1.0f, 1.0f, 1.0f},
       7.3f},
      {"one node", 2, 2, {{0.25f, 0.5f, 1}}, {0.0f}, {0.5f}, 7.3f},
      {"no node", 5, 5, {}, {}, {}, 7.3f},
  };
  // Pairs around ribs of 3 and 4, one of them below zero; one first rib is huge.
  const float first[SnakeRibSums::kPairs] = {3.0f, 3.0f, 3.5f, 3.5f, 3.5f, 2.5f, -0.5f, 1e30f};
  const float last[SnakeRibSums::kPairs] = {4.5f, 3.5f, 4.0f, 4.5f, 3.5f, 4.0f, 4.5f, 3.5f};
  for (const RibSumsCase& c : cases) {
    const FloatGrid grid = speckledGrid(c.width, c.height);
    const SnakeGridView view(grid);
    std::vector<float> arcs;
    float total = 0.0f;
    for (size_t k = 0; k < c.vertices.size(); ++k) {
      arcs.push_back(total);
      total += c.spacing;
    }
    const SnakeRibSums::Nodes nodes{c.vertices.data(), arcs.data(),
                                    c.normalX.data(),  c.normalY.data(),
                                    c.vertices.size(), total > 0 ? 1.0f / total : 0.0f};
    const std::vector<float> expected = sumsOneByOne(view, nodes, first, last);
    float plain[SnakeRibSums::kPairs];
    SnakeRibSums::plain(view, nodes, first, last, plain);
    float vector[SnakeRibSums::kPairs];
    const bool vectorRuns = SnakeRibSums::vectorAvailable(view);
    if (vectorRuns) {
      SnakeRibSums::vector(view, nodes, first, last, vector);
    }
    for (int p = 0; p < SnakeRibSums::kPairs; ++p) {
      EXPECT_EQ(bitsOf(plain[p]), bitsOf(expected[size_t(p)])) << c.name << " pair " << p;
      if (vectorRuns) {
        EXPECT_EQ(bitsOf(vector[p]), bitsOf(expected[size_t(p)])) << c.name << " pair " << p;
      }
    }
  }
}

}  // namespace
