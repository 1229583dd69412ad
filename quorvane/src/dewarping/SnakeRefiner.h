#pragma once

#include <QImage>
#include <QPointF>
#include <list>
#include <vector>

#include "core/Dpi.h"
#include "dewarping/FloatGrid.h"

class DebugImages;

namespace dewarping {

struct SnakeVertex {
  float x;
  float y;
  float halfHeight;
};

// Evenly spaced nodes whose ribs reach halfHeight up and down along each node's normal.
struct RibbedSnake {
  std::vector<SnakeVertex> vertices;
  int iterationsLeft = 0;
};

// Moves traced text lines onto the centre of their text: each becomes a ribbed snake pulled
// so that its ribs end on the line's top and bottom edges, kept evenly spaced and straight,
// and evolved by dynamic programming over small steps of every node.
class SnakeRefiner {
 public:
  // down is a unit vector towards the bottom of the text.
  SnakeRefiner(const QImage& grayImage, const Dpi& dpi, const QPointF& down);

  // Replaces every polyline by its snake's nodes.
  void refine(std::list<std::vector<QPointF>>& polylines, int iterationBudget,
              DebugImages* dbg) const;

  // Nodes about 20 px apart (none under 20 px, one from 20 px), ribs 4.0.
  static RibbedSnake makeSnake(const std::vector<QPointF>& polyline, int iterationBudget);

 private:
  struct ArcLengths {
    std::vector<float> at;
    float total = 0.0f;
    float reciprocal = 0.0f;
    float meanSpacing = 0.0f;
  };
  struct Frame {
    QPointF tangent;
    QPointF normal;
  };
  // One snake's buffers, kept over its iterations.
  struct Workspace;

  void evolve(RibbedSnake& snake, const FloatGrid& grid, bool shrinkStep, Workspace& ws) const;
  static void calcArcLengths(const std::vector<SnakeVertex>& vertices, ArcLengths& arcs);
  void calcFrames(const std::vector<SnakeVertex>& vertices, const ArcLengths& arcs,
                  std::vector<Frame>& frames) const;
  static bool adjustRibs(RibbedSnake& snake, const FloatGrid& grid, Workspace& ws, float step);
  static bool slideAlongTangents(RibbedSnake& snake, const FloatGrid& grid, Workspace& ws,
                                 float step);
  static bool moveAlongNormals(RibbedSnake& snake, const FloatGrid& grid, Workspace& ws,
                               float step);
  QImage drawSnakesImage(const std::vector<RibbedSnake>& snakes, const FloatGrid* grid) const;

  QImage m_image;
  Dpi m_dpi;
  QPointF m_down;
};

}  // namespace dewarping
