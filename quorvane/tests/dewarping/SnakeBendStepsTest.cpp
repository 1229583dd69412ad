#include <gtest/gtest.h>

#include <QPointF>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "dewarping/SnakeBendSteps.h"

namespace {

using dewarping::SnakeBendSteps;

template <class T>
bool sameBits(T a, T b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool sameChoice(const SnakeBendSteps::Choice& a, const SnakeBendSteps::Choice& b) {
  return sameBits(a.energy, b.energy) && a.predecessor == b.predecessor &&
         sameBits(a.length, b.length) && sameBits(a.unit.x(), b.unit.x()) &&
         sameBits(a.unit.y(), b.unit.y());
}

struct BendCase {
  const char* name;
  QPointF from[3];
  float energy[3];
  QPointF incoming[3];
  bool incomingLong[3];
  QPointF to[3];
  float own[3];
};

// The vector path against the plain one, and the plain one against what the cases mean.
TEST(SnakeBendSteps, VectorAndPlainChooseTheSameSteps) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const float fnan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<BendCase> cases = {
      {"along a line",
       {{20.0, 50.0}, {20.0, 51.0}, {20.0, 49.0}},
       {-3.0f, -2.5f, -2.75f},
       {{1.0, 0.0}, {0.99, 0.1}, {0.99, -0.1}},
       {true, true, true},
       {{40.0, 50.0}, {40.0, 50.5}, {40.0, 49.5}},
       {-1.0f, -1.25f, -0.5f}},
      // Steps under a pixel and of exactly one, and a state without a direction into it.
      {"short steps",
       {{10.0, 10.0}, {10.5, 10.0}, {9.0, 10.0}},
       {0.0f, 0.0f, 0.0f},
       {{1.0, 0.0}, {1.0, 0.0}, {}},
       {true, true, false},
       {{11.0, 10.0}, {10.5, 10.25}, {10.0, 10.0}},
       {0.0f, 0.0f, 0.0f}},
      // Equal totals: the first state wins.
      {"ties",
       {{0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}},
       {1.0f, 1.0f, 1.0f},
       {{1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}},
       {true, true, true},
       {{20.0, 0.0}, {20.0, 0.0}, {20.0, 0.0}},
       {0.5f, 0.5f, 0.5f}},
      // No total below FLT_MAX, NaN energies, and steps that are not finite.
      {"not finite",
       {{0.0, 0.0}, {inf, 0.0}, {0.0, nan}},
       {FLT_MAX, fnan, 0.0f},
       {{1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}},
       {true, true, true},
       {{20.0, 0.0}, {20.0, 1.0}, {nan, 1.0}},
       {0.0f, fnan, 0.0f}},
      // Only the last state's step is not finite: its length is the library's (infinite).
      {"last not finite",
       {{0.0, 0.0}, {5.0, 0.0}, {inf, nan}},
       {3.0f, 2.0f, -10000.0f},
       {{1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}},
       {true, true, true},
       {{20.0, 0.0}, {20.0, 1.0}, {30.0, 1.0}},
       {0.0f, 0.0f, 0.0f}},
      {"huge steps",
       {{0.0, 0.0}, {-1e300, 0.0}, {3e38, 3e38}},
       {0.0f, 1.0f, 2.0f},
       {{0.6, 0.8}, {1.0, 0.0}, {0.0, 1.0}},
       {true, true, true},
       {{1e30, 0.0}, {1e39, 0.0}, {17.0, -4.0}},
       {0.0f, 0.0f, 0.0f}},
  };
  for (const BendCase& c : cases) {
    SnakeBendSteps::From from;
    from.count = 3;
    for (int s = 0; s < 3; ++s) {
      from.pos[s] = c.from[s];
      from.energy[s] = c.energy[s];
      from.incoming[s] = c.incoming[s];
      from.incomingLong[s] = c.incomingLong[s];
    }
    SnakeBendSteps::Choice plain[3];
    SnakeBendSteps::plain(from, c.to, c.own, plain);
    if (SnakeBendSteps::vectorAvailable()) {
      SnakeBendSteps::Choice vector[3];
      SnakeBendSteps::vector(from, c.to, c.own, vector);
      for (int j = 0; j < 3; ++j) {
        EXPECT_TRUE(sameChoice(vector[j], plain[j])) << c.name << " step " << j;
      }
    }
    if (std::string(c.name) == "ties") {
      EXPECT_EQ(plain[0].predecessor, 0);
    }
  }
}

TEST(SnakeBendSteps, ScoresEachStepByEnergyAndBending) {
  SnakeBendSteps::From from;
  from.count = 3;
  const QPointF pos[3] = {{0.0, 0.0}, {0.0, 4.0}, {0.0, -4.0}};
  const float energy[3] = {0.0f, -1.0f, 2000.0f};
  for (int s = 0; s < 3; ++s) {
    from.pos[s] = pos[s];
    from.energy[s] = energy[s];
    from.incoming[s] = QPointF(1.0, 0.0);
    from.incomingLong[s] = s != 1;
  }
  // Straight on from state 0 costs nothing to bend; state 1 has no direction in (1000), state
  // 2 is too dear; a step of under a pixel from every state costs 1000.
  const QPointF to[3] = {{20.0, 0.0}, {0.25, 0.0}, {0.0, 0.5}};
  const float own[3] = {-2.0f, 0.0f, 0.0f};
  SnakeBendSteps::Choice choices[3];
  SnakeBendSteps::choose(from, to, own, choices);
  EXPECT_EQ(choices[0].predecessor, 0);
  EXPECT_FLOAT_EQ(choices[0].energy, -2.0f);
  EXPECT_FLOAT_EQ(choices[0].length, 20.0f);
  EXPECT_DOUBLE_EQ(choices[0].unit.x(), 1.0);
  EXPECT_EQ(choices[1].predecessor, 1);
  EXPECT_FLOAT_EQ(choices[1].energy, 999.0f);
  EXPECT_EQ(choices[2].predecessor, 1);
  // Nine states (the second node's layer) take the plain path.
  from.count = 9;
  for (int s = 3; s < 9; ++s) {
    from.pos[s] = QPointF(0.0, double(s));
    from.energy[s] = -10.0f;
    from.incoming[s] = QPointF(0.0, 1.0);
    from.incomingLong[s] = true;
  }
  SnakeBendSteps::choose(from, to, own, choices);
  EXPECT_GE(choices[0].predecessor, 3);
}

}  // namespace
