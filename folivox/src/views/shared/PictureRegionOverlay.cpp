/*
 * Turns a set of polygons into a dimming mask, outlines and numbered badges over a frame.
 * setRegions() filters the polygons and builds the paths in image coordinates; paint() maps them
 * to the widget and changes no state. With an empty frame or no usable polygon nothing is painted,
 * not even the dimming.
 */
#include "views/shared/PictureRegionOverlay.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace {

// Sums the shoelace terms, which give twice the signed area; the absolute value accepts either
// winding. The triangle (0,0), (1,0), (0,1) gives 1 and just passes.
bool isDrawable(const QPolygonF& polygon) {
  if (polygon.size() <= 2) return false;
  double doubledArea = 0;
  for (int i = 0; i < polygon.size(); ++i) {
    const QPointF a = polygon[i];
    const QPointF b = polygon[(i + 1) % polygon.size()];
    if (!std::isfinite(a.x()) || !std::isfinite(a.y())) return false;
    doubledArea += a.x() * b.y() - b.x() * a.y();
  }
  return std::abs(doubledArea) >= 1.0;
}

}  // namespace

// The object is reset first, so `regions` must not be a reference to its own list. Skipped
// polygons get no number: if the second of three is dropped, the third is badged 2.
void PictureRegionOverlay::setRegions(const QVector<QPolygonF>& regions, const QSize& frameSize,
                                      bool numbered) {
  *this = PictureRegionOverlay();
  numbered_ = numbered;
  if (frameSize.isEmpty()) return;
  for (const QPolygonF& polygon : regions) {
    if (!isDrawable(polygon)) continue;
    regions_.append(polygon);
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    unionPath_ = unionPath_.united(path);
  }
  if (regions_.isEmpty()) return;
  framePath_.addRect(QRectF(QPointF(0, 0), QSizeF(frameSize)));
  maskPath_ = framePath_.subtracted(unionPath_);
}

void PictureRegionOverlay::paint(QPainter& painter, const QTransform& imageToWidget,
                                 const QRectF& clip, const QColor& outline) const {
  if (regions_.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipRect(clip);
  // Intersecting with the mapped frame cuts off outlines and badges where a region reaches beyond
  // the picture.
  painter.setClipPath(imageToWidget.map(framePath_), Qt::IntersectClip);
  painter.fillPath(imageToWidget.map(maskPath_), QColor(0, 0, 0, 85));
  if (outline.isValid()) {
    painter.setPen(QPen(outline, 2, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    for (const QPolygonF& region : regions_) painter.drawPolygon(imageToWidget.map(region));
  }
  if (numbered_) {
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    for (int i = 0; i < regions_.size(); ++i) {
      const QPolygonF mapped = imageToWidget.map(regions_[i]);
      QPointF anchor = mapped.first();
      // The badge hangs on the vertex with the smallest x + y after mapping, so it stays at the
      // upper left as seen on screen even when the transform rotates the image.
      for (const QPointF& p : mapped) {
        if (p.x() + p.y() < anchor.x() + anchor.y()) anchor = p;
      }
      const QString text = QString::number(i + 1);
      const QSizeF size(std::max(metrics.horizontalAdvance(text) + 12, 22),
                        std::max(metrics.height() + 6, 22));
      QRectF badge(anchor + QPointF(6, 6), size);
      // Kept inside the clip rectangle; one narrower than the badge keeps its left (top) edge.
      badge.moveLeft(std::max(
          clip.left(), std::min(badge.left(), std::max(clip.right() - size.width(), clip.left()))));
      badge.moveTop(std::max(
          clip.top(), std::min(badge.top(), std::max(clip.bottom() - size.height(), clip.top()))));
      painter.setPen(Qt::NoPen);
      painter.setBrush(outline);
      painter.drawRoundedRect(badge, 3, 3);
      painter.setPen(Qt::white);
      painter.drawText(badge, Qt::AlignCenter, text);
    }
  }
  painter.restore();
}
