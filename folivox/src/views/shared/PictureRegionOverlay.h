// Regions drawn over a frame: the frame dimmed outside them, each outlined, optionally
// numbered. The paths are built once per change of regions; painting only maps them.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QTransform>
#include <QVector>

class QPainter;

class PictureRegionOverlay {
 public:
  // Keeps the polygons of more than 2 finite points with a doubled area of at least 1.
  void setRegions(const QVector<QPolygonF>& regions, const QSize& frameSize, bool numbered);
  void paint(QPainter& painter, const QTransform& imageToWidget, const QRectF& clip,
             const QColor& outline) const;

  const QVector<QPolygonF>& regions() const { return regions_; }
  QPainterPath regionsPath() const { return unionPath_; }
  bool isNumbered() const { return numbered_; }

 private:
  QVector<QPolygonF> regions_;
  QPainterPath framePath_;
  QPainterPath maskPath_;
  QPainterPath unionPath_;
  bool numbered_ = false;
};
