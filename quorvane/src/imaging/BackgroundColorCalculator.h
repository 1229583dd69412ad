#pragma once

#include <QColor>
#include <QImage>
#include <QPolygonF>

namespace imageproc {

// The paper colour of a page: per channel, the median of the most populated 10-level window
// among the light pixels inside the crop area.
class BackgroundColorCalculator {
 public:
  static QColor dominantBackgroundColor(const QImage& image, const QPolygonF& cropArea);
};

}  // namespace imageproc
