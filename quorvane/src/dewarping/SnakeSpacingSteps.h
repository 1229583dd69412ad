#pragma once

#include <QPointF>

namespace dewarping {

// The snake's slide along its tangents: each step of a node chosen against the states of the
// node before, each scored by its own energy, the state it comes from and how far the spacing
// strays from the mean. With three states before it runs as vectors with AVX2 where the
// processor has it; both paths give the same bits.
class SnakeSpacingSteps {
 public:
  struct From {
    QPointF pos[3];
    float energy[3];
    int count = 0;
  };
  struct Choice {
    float energy;  // FLT_MAX and predecessor -1 where no total is below it
    int predecessor;
  };

  // The spacing's cost between two nodes: 1000 closer than a pixel.
  static float cost(const QPointF& a, const QPointF& b, float mean);

  // The node's three steps at once, each with its own energy.
  static void choose(const From& from, const QPointF to[3], const float own[3], float mean,
                     Choice out[3]);

  static void plain(const From& from, const QPointF to[3], const float own[3], float mean,
                    Choice out[3]);
  // Only for three states, where SnakeBendSteps::vectorAvailable.
  static void vector(const From& from, const QPointF to[3], const float own[3], float mean,
                     Choice out[3]);
};

}  // namespace dewarping
