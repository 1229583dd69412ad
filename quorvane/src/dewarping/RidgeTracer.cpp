/*
 * Walks pixel by pixel from the seed until a step would cross the bound, the step budget runs out
 * or no neighbour has a distance above 0. The constructor points the normal from the seed to the
 * bound and keeps the five steps nearest to it. Each next goes on from the last point, and the
 * last step and the budget carry over between calls, so an ended trace stays ended.
 */
#include "dewarping/RidgeTracer.h"

#include <algorithm>
#include <cmath>

#include "math/LineGeometry.h"

namespace dewarping {

RidgeTracer::RidgeTracer(const uint32_t* distanceMap, int mapStride, const float* grid,
                         int gridStride, QSize imageSize, const QLineF& bound, QPoint seed)
    : m_map(distanceMap),
      m_grid(grid),
      m_mapStride(mapStride),
      m_gridStride(gridStride),
      m_rect(QPoint(0, 0), imageSize),
      m_bound(bound),
      m_normalX(bound.p2().y() - bound.p1().y()),
      m_normalY(-(bound.p2().x() - bound.p1().x())),
      m_current(seed),
      // Steps along the bound need not approach it: the walk is bounded by its length instead.
      m_stepsLeft(2 * (imageSize.width() + imageSize.height())) {
  if (sideProduct(bound, QPointF(seed), bound.p1() + QPointF(m_normalX, m_normalY)) > 0) {
    m_normalX = -m_normalX;
    m_normalY = -m_normalY;
  }
  initDirections(mapStride, gridStride);
}

void RidgeTracer::initDirections(int mapStride, int gridStride) {
  static constexpr int kOffsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0},
                                         {1, 1},   {0, 1},  {-1, 1}, {-1, 0}};
  Step all[8];
  for (int i = 0; i < 8; ++i) {
    const int dx = kOffsets[i][0];
    const int dy = kOffsets[i][1];
    const double len = std::hypot(double(dx), double(dy));
    all[i] = Step{dx / len, dy / len, QPoint(dx, dy), dy * mapStride + dx, dy * gridStride + dx};
  }
  // Only the order counts, so the normal needs no unit length, and ties keep the table's order. A
  // normal of (1, 0) keeps (1, 0), (1, -1), (1, 1), (0, -1) and (0, 1).
  std::stable_sort(all, all + 8, [this](const Step& a, const Step& b) {
    return a.unitX * m_normalX + a.unitY * m_normalY > b.unitX * m_normalX + b.unitY * m_normalY;
  });
  // The three steps towards the bound and both steps along it, whichever way the bound leans
  // by a hair: a line end turning steeper than 45 degrees is followed up as well as down.
  std::copy(all, all + 5, m_steps);
  m_numSteps = 5;
}

std::optional<QPoint> RidgeTracer::next(double minStep) {
  if (m_done) {
    return std::nullopt;
  }
  // The test against this is strict: with the default of 10, a straight walk of 10 pixels gives
  // 100 and goes on, and the 11th gives 121 and is returned.
  const int minDistance2 = int(std::lround(minStep * minStep));
  const QPoint start = m_current;
  QPoint walker = start;
  for (;;) {
    const uint32_t* mapHere = m_map + walker.y() * m_mapStride + walker.x();
    const float* gridHere = m_grid + walker.y() * m_gridStride + walker.x();
    const Step* climb = nullptr;
    uint32_t climbValue = 0;
    const Step* ridge = nullptr;
    float ridgeValue = 0.0f;
    for (int i = 0; i < m_numSteps; ++i) {
      const Step& step = m_steps[i];
      // Never straight back along the bound.
      if (step.offset == -m_lastOffset || !m_rect.contains(walker + step.offset)) {
        continue;
      }
      const uint32_t distance = mapHere[step.mapOffset];
      if (distance > climbValue) {
        climbValue = distance;
        climb = &step;
      }
      const float value = gridHere[step.gridOffset];
      if (!ridge || value > ridgeValue) {
        ridgeValue = value;
        ridge = &step;
      }
    }
    // Whatever step sets climb has also been through the grid test, so ridge is not null past this
    // point.
    if (!climb || m_stepsLeft-- <= 0) {
      break;
    }
    // Uphill while a neighbour is higher than here; on the ridge or a plateau the grid decides.
    const Step* chosen = climbValue > *mapHere ? climb : ridge;
    const QPoint candidate = walker + chosen->offset;
    if (sideProduct(m_bound, QPointF(candidate), QPointF(start)) < 0) {
      break;
    }
    walker = candidate;
    m_lastOffset = chosen->offset;
    const QPoint moved = walker - start;
    if (moved.x() * moved.x() + moved.y() * moved.y() > minDistance2) {
      m_current = walker;
      return walker;
    }
  }
  m_done = true;
  if (walker == start) {
    return std::nullopt;
  }
  m_current = walker;
  return walker;
}

}  // namespace dewarping
