/*
 * Checks the step search that picks, for three candidate positions of a node, the cheapest state
 * of the node before. Each case goes through the plain search, which must match a reference loop
 * built on the shared cost function, and then through the vector search, which must match the
 * plain result. A second test pins that cost function to worked distances, since the reference
 * loop relies on it.
 */
#include <gtest/gtest.h>

#include <QPointF>
#include <cfloat>
#include <cstring>
#include <limits>
#include <vector>

#include "dewarping/SnakeBendSteps.h"
#include "dewarping/SnakeSpacingSteps.h"

namespace {

using dewarping::SnakeSpacingSteps;

// Compares representations, so 0.0f and -0.0f differ, while a NaN equals another with the same
// bits.
bool sameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

struct SpacingCase {
  const char* name;
  QPointF from[3];
  float energy[3];
  QPointF to[3];
  float own[3];
  float mean;
};

TEST(SnakeSpacingSteps, VectorAndPlainChooseTheSameSteps) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const float fnan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<SpacingCase> cases = {
      {"along a line",
       {{20.0, 50.0}, {21.0, 50.1}, {19.0, 49.9}},
       {-3.0f, -2.5f, -2.75f},
       {{40.0, 50.0}, {41.0, 50.2}, {39.0, 49.8}},
       {-1.0f, -1.25f, -0.5f},
       20.0f},
      // Closer than a pixel, exactly one, and equal totals (the first state wins).
      {"short and tied",
       {{10.0, 10.0}, {10.0, 10.0}, {9.0, 10.0}},
       {0.0f, 0.0f, 0.0f},
       {{10.5, 10.0}, {11.0, 10.0}, {10.0, 10.0}},
       {0.0f, 0.0f, 0.0f},
       1.0f},
      {"not finite",
       {{0.0, 0.0}, {5.0, 0.0}, {inf, nan}},
       {3.0f, fnan, -10000.0f},
       {{20.0, 0.0}, {20.0, 1.0}, {30.0, 1.0}},
       {0.0f, 0.0f, FLT_MAX},
       20.0f},
      {"huge steps",
       {{0.0, 0.0}, {-1e300, 0.0}, {3e38, 3e38}},
       {0.0f, 1.0f, 2.0f},
       {{1e30, 0.0}, {1e39, 0.0}, {17.0, -4.0}},
       {0.0f, 0.0f, 0.0f},
       0.0f},
  };
  for (const SpacingCase& c : cases) {
    SnakeSpacingSteps::From from;
    from.count = 3;
    for (int s = 0; s < 3; ++s) {
      from.pos[s] = c.from[s];
      from.energy[s] = c.energy[s];
    }
    SnakeSpacingSteps::Choice plain[3];
    SnakeSpacingSteps::plain(from, c.to, c.own, c.mean, plain);
    for (int j = 0; j < 3; ++j) {
      // The first cheapest total, as the states are met.
      float best = FLT_MAX;
      // Stays -1 when no total is below FLT_MAX. In "not finite", the last step's own energy of
      // FLT_MAX absorbs the small additions, so it keeps -1 and FLT_MAX.
      int index = -1;
      for (int s = 0; s < 3; ++s) {
        // Float addition depends on its order, and the energies are compared to the bit, so own
        // plus previous energy comes first and the cost last.
        const float total =
            c.own[j] + c.energy[s] + SnakeSpacingSteps::cost(c.to[j], c.from[s], c.mean);
        // Strictly less keeps the earlier state on a tie and passes over NaN totals, as every
        // comparison with NaN is false.
        if (total < best) {
          best = total;
          index = s;
        }
      }
      EXPECT_EQ(plain[j].predecessor, index) << c.name << " step " << j;
      EXPECT_TRUE(sameFloat(plain[j].energy, best)) << c.name << " step " << j;
    }
    if (dewarping::SnakeBendSteps::vectorAvailable()) {
      SnakeSpacingSteps::Choice vector[3];
      SnakeSpacingSteps::vector(from, c.to, c.own, c.mean, vector);
      for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(vector[j].predecessor, plain[j].predecessor) << c.name << " step " << j;
        EXPECT_TRUE(sameFloat(vector[j].energy, plain[j].energy)) << c.name << " step " << j;
      }
    }
  }
}

TEST(SnakeSpacingSteps, CostsTheSpacingsStrayFromTheMean) {
  struct Case {
    QPointF a, b;
    float mean;
    float cost;
  };
  // The cost is a hundredth of the distance's difference from the mean, either way: 25 against 20
  // gives 0.05. Under one pixel it is 1000: (0.6, 0.6) is about 0.85 long, while exactly 1 is
  // still scored normally.
  const Case cases[] = {
      {{0, 0}, {20, 0}, 20.0f, 0.0f},  {{0, 0}, {0, 25}, 20.0f, 0.05f},
      {{0, 0}, {15, 0}, 20.0f, 0.05f}, {{0, 0}, {0.6, 0.6}, 20.0f, 1000.0f},
      {{0, 0}, {1, 0}, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(SnakeSpacingSteps::cost(c.a, c.b, c.mean), c.cost);
  }
  // A single state before (the first inner node) takes the plain path.
  SnakeSpacingSteps::From from;
  from.count = 1;
  from.pos[0] = QPointF(0, 0);
  from.energy[0] = 0.0f;
  // Distances 20, 21 and 0.5 against a mean of 20 cost 0, 0.01 and 1000.
  const QPointF to[3] = {{20, 0}, {21, 0}, {0.5, 0}};
  const float own[3] = {0.0f, -1.0f, 0.0f};
  SnakeSpacingSteps::Choice choices[3];
  SnakeSpacingSteps::choose(from, to, own, 20.0f, choices);
  EXPECT_EQ(choices[0].predecessor, 0);
  EXPECT_FLOAT_EQ(choices[0].energy, 0.0f);
  EXPECT_FLOAT_EQ(choices[1].energy, -1.0f + 0.01f);
  EXPECT_FLOAT_EQ(choices[2].energy, 1000.0f);
}

}  // namespace
