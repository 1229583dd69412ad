#pragma once

#include <QPointF>

namespace dewarping {

// The snake's move along its normals: each step of a node chosen against the steps of the node
// before, each scored by its own energy, the state it comes from and how much the snake bends
// there. With three states before it runs as vectors of doubles with AVX2 where the processor
// has it; both paths give the same bits.
class SnakeBendSteps {
 public:
  struct From {
    QPointF pos[9];
    float energy[9];
    QPointF incoming[9];  // the unit direction into each state, where incomingLong
    bool incomingLong[9];
    int count = 0;
  };
  struct Choice {
    float energy;  // FLT_MAX and predecessor -1 where no total is below it
    int predecessor;
    float length;  // of the step from the chosen state
    QPointF unit;  // that step over its length
  };

  // The node's three steps at once, each with its own energy.
  static void choose(const From& from, const QPointF to[3], const float own[3], Choice out[3]);

  static bool vectorAvailable();
  static void plain(const From& from, const QPointF to[3], const float own[3], Choice out[3]);
  // Only for three states.
  static void vector(const From& from, const QPointF to[3], const float own[3], Choice out[3]);
};

}  // namespace dewarping
