// Detected page geometries of small book photos for the geometry review's tests: straight
// page edges sampled evenly, spine-side edges given as the inner edges too.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include "services/BookScanService.h"

namespace folivox::testing {

inline QPolygonF sampledEdge(const QPointF& from, const QPointF& to, int points = 17) {
  QPolygonF edge;
  for (int i = 0; i < points; ++i) edge.append(from + (to - from) * (i / double(points - 1)));
  return edge;
}

// Page `page` with the corners top-left, top-right, bottom-right, bottom-left and the spine on
// boundary `innerEdge` (-1 none).
inline void setDetectedPage(BookScanService::PageSplitResult& geometry, int page,
                            const QPolygonF& quad, int innerEdge, const QSize& outputSize) {
  geometry.quads[page] = quad;
  geometry.boundaries[page].clear();
  geometry.outlines[page].clear();
  for (int edge = 0; edge < 4; ++edge) {
    const QPolygonF curve = sampledEdge(quad[edge], quad[(edge + 1) % 4]);
    geometry.boundaries[page].append(curve);
    geometry.outlines[page] += curve.mid(0, curve.size() - 1);
  }
  geometry.innerEdges[page] = innerEdge;
  geometry.innerBoundaries[page] =
      innerEdge >= 0 ? geometry.boundaries[page][innerEdge] : QPolygonF();
  geometry.outputSizes[page] = outputSize;
}

// A 400 x 300 photo of an upright spread split at x = 200.
inline BookScanService::PageSplitResult detectedSpread() {
  BookScanService::PageSplitResult geometry;
  geometry.pageCount = 2;
  geometry.valid = true;
  geometry.sourceSize = QSize(400, 300);
  setDetectedPage(geometry, 0, QPolygonF({{20, 20}, {200, 20}, {200, 280}, {20, 280}}), 1,
                  QSize(180, 260));
  setDetectedPage(geometry, 1, QPolygonF({{200, 20}, {380, 20}, {380, 280}, {200, 280}}), 3,
                  QSize(181, 261));
  geometry.spine = sampledEdge({200, 20}, {200, 280});
  geometry.spineLine = QLineF(200, 20, 200, 280);
  geometry.method = QStringLiteral("onnx-paper-spine-partition");
  return geometry;
}

// A 300 x 400 photo of a spread lying sideways: page 0 above the spine, page 1 below it.
inline BookScanService::PageSplitResult sidewaysSpread() {
  BookScanService::PageSplitResult geometry;
  geometry.pageCount = 2;
  geometry.valid = true;
  geometry.sourceSize = QSize(300, 400);
  setDetectedPage(geometry, 0, QPolygonF({{20, 20}, {280, 20}, {280, 200}, {20, 200}}), 2,
                  QSize(260, 180));
  setDetectedPage(geometry, 1, QPolygonF({{20, 200}, {280, 200}, {280, 380}, {20, 380}}), 0,
                  QSize(262, 182));
  geometry.spine = sampledEdge({280, 200}, {20, 200});
  return geometry;
}

// One 400 x 300 page from (100, 60) to (300, 240).
inline BookScanService::PageSplitResult detectedPage() {
  BookScanService::PageSplitResult geometry;
  geometry.valid = true;
  geometry.sourceSize = QSize(400, 300);
  setDetectedPage(geometry, 0, QPolygonF({{100, 60}, {300, 60}, {300, 240}, {100, 240}}), -1,
                  QSize(200, 180));
  geometry.method = QStringLiteral("onnx-dominant-page");
  return geometry;
}

inline QPolygonF pictureBox(double x, double y, double w, double h) {
  return QPolygonF({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

// A desk with a light page area where the geometry puts the pages.
inline QImage bookPhoto(const BookScanService::PageSplitResult& geometry) {
  QImage photo(geometry.sourceSize, QImage::Format_RGB32);
  photo.fill(QColor(90, 70, 50));
  QPainter painter(&photo);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(235, 230, 220));
  for (int page = 0; page < geometry.pageCount; ++page) painter.drawPolygon(geometry.quads[page]);
  painter.setBrush(QColor(40, 40, 40));
  for (int page = 0; page < geometry.pageCount; ++page) {
    const QRectF box = geometry.quads[page].boundingRect().adjusted(20, 20, -20, -20);
    for (double y = box.top(); y < box.bottom(); y += 14) {
      painter.drawRect(QRectF(box.left(), y, box.width(), 5));
    }
  }
  return photo;
}

}  // namespace folivox::testing
