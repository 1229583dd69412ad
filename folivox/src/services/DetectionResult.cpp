#include "services/DetectionResult.h"

void DetectionResult::scale(double sx, double sy) {
  for (QPointF& corner : polygon) corner = QPointF(corner.x() * sx, corner.y() * sy);
  boundingRect = polygon.boundingRect();
}
