#pragma once

#include <QLineF>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <optional>

namespace dewarping {

// Walks from a seed inside a text-line band towards one vertical bound: it climbs the
// distance map to the band's ridge and then follows the largest second derivative along it,
// stepping towards the bound or along it but never straight back; a trace ends after at most
// twice the image's width plus height in steps.
class RidgeTracer {
 public:
  // The map and the grid cover the same width x height image.
  RidgeTracer(const uint32_t* distanceMap, int mapStride, const float* grid, int gridStride,
              QSize imageSize, const QLineF& bound, QPoint seed);

  // The next point at least minStep away from the previous one (the last may be closer);
  // none when the trace has ended.
  std::optional<QPoint> next(double minStep = 10.0);

 private:
  struct Step {
    double unitX;
    double unitY;
    QPoint offset;
    int mapOffset;
    int gridOffset;
  };

  void initDirections(int mapStride, int gridStride);

  const uint32_t* m_map;
  const float* m_grid;
  int m_mapStride;
  int m_gridStride;
  QRect m_rect;
  QLineF m_bound;
  double m_normalX;
  double m_normalY;
  QPoint m_current;
  QPoint m_lastOffset;
  int m_stepsLeft;
  Step m_steps[5];
  int m_numSteps = 0;
  bool m_done = false;
};

}  // namespace dewarping
