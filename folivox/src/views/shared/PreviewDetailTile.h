// The full-resolution detail that the image preview window shows from zoom 2 on for pages it
// displays reduced eight times. Scaling the visible part of a large page costs far more than a
// frame of dragging may, so the part around the view is scaled once into a tile at screen
// resolution, half a window larger on every side, and reused until the zoom changes or the
// view leaves it.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSize>

class QPainter;

class PreviewDetailTile {
 public:
  // The full image is kReduction times the display pixmap on each side.
  static constexpr int kReduction = 8;
  // From this zoom on the pixels are shown sharp instead of smoothed.
  static constexpr double kSharpZoom = 8.0;

  // Paints the visible part of `full` in window coordinates for a view of `window` at `zoom`
  // whose display-pixmap origin lies at `panOffset` (the painter's transform must be the
  // identity). Returns false when no part of the image is in view.
  bool paint(QPainter& painter, const QImage& full, double zoom, const QPointF& panOffset,
             const QSize& window, qreal devicePixelRatio);
  void clear();

  // Display-pixmap area the cached tile covers, and how often a tile was scaled.
  QRectF area() const { return area_; }
  int builds() const { return builds_; }

 private:
  bool covers(const QImage& full, double zoom, qreal devicePixelRatio, const QRectF& visible) const;
  void rebuild(const QImage& full, double zoom, qreal devicePixelRatio, const QRectF& visible,
               const QSizeF& windowInDisplay);

  QPixmap tile_;
  QRectF area_;
  double zoom_ = 0.0;
  qreal devicePixelRatio_ = 1.0;
  qint64 imageKey_ = 0;
  int builds_ = 0;
};
