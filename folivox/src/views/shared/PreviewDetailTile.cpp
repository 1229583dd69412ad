/*
 * Draws the visible part of a large image from a cached, already scaled tile. paint() works out
 * the visible area in display-pixmap units, asks covers() whether the tile still serves and calls
 * rebuild() if not, then copies the tile to the screen. Areas are kept in display units, while
 * source rectangles are whole pixels of the full image, eight to a unit.
 */
#include "views/shared/PreviewDetailTile.h"

#include <QPainter>
#include <algorithm>

namespace {

// Display-pixmap rectangle of the full image's pixels that cover `area`.
QRect fullPixelsOf(const QRectF& area, const QImage& full) {
  const double k = PreviewDetailTile::kReduction;
  // Rounds outward so that partly covered pixels are included, then clips to the image: x from 1.3
  // to 1.8 is 10.4 to 14.4 in full pixels and becomes 10 to 15.
  return QRectF(area.x() * k, area.y() * k, area.width() * k, area.height() * k).toAlignedRect() &
         full.rect();
}

QRectF displayAreaOf(const QRect& fullPixels) {
  const double k = 1.0 / PreviewDetailTile::kReduction;
  return QRectF(fullPixels.x() * k, fullPixels.y() * k, fullPixels.width() * k,
                fullPixels.height() * k);
}

}  // namespace

void PreviewDetailTile::clear() {
  tile_ = QPixmap();
  area_ = QRectF();
  zoom_ = 0.0;
  imageKey_ = 0;
}

bool PreviewDetailTile::covers(const QImage& full, double zoom, qreal devicePixelRatio,
                               const QRectF& visible) const {
  // The cache key changes when the image is replaced or modified, so a tile of old content is not
  // reused.
  if (tile_.isNull() || zoom != zoom_ || devicePixelRatio != devicePixelRatio_ ||
      full.cacheKey() != imageKey_) {
    return false;
  }
  // The visible area is rounded to whole pixels just as the tile's was. Multiples of 1/8 are exact
  // in binary, so the edges compare without a tolerance.
  return area_.contains(displayAreaOf(fullPixelsOf(visible, full)));
}

void PreviewDetailTile::rebuild(const QImage& full, double zoom, qreal devicePixelRatio,
                                const QRectF& visible, const QSizeF& windowInDisplay) {
  const QRectF display(0, 0, double(full.width()) / kReduction, double(full.height()) / kReduction);
  const double marginX = windowInDisplay.width() * 0.5;
  const double marginY = windowInDisplay.height() * 0.5;
  const QRect source =
      fullPixelsOf(visible.adjusted(-marginX, -marginY, marginX, marginY) & display, full);
  // Taken from the rounded source, not the requested area, so that the tile is placed exactly
  // where its pixels belong.
  area_ = displayAreaOf(source);
  zoom_ = zoom;
  devicePixelRatio_ = devicePixelRatio;
  imageKey_ = full.cacheKey();
  ++builds_;
  // Device pixels per full-image pixel. For a window 800 wide at zoom 4 and ratio 1, the view is
  // 200 units, 400 with margins, or 3200 source pixels; at 0.5 the tile is 1600 wide.
  const double scale = zoom * devicePixelRatio / kReduction;
  const QSize size(std::max(1, qRound(source.width() * scale)),
                   std::max(1, qRound(source.height() * scale)));
  QImage tile(size, QImage::Format_ARGB32_Premultiplied);
  // The image is null if its memory could not be allocated; clearing then makes paint() return
  // false.
  if (tile.isNull()) {
    clear();
    return;
  }
  tile.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the image it draws on is moved away.
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom < kSharpZoom);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), full, QRectF(source));
  }
  tile_ = QPixmap::fromImage(std::move(tile));
  tile_.setDevicePixelRatio(devicePixelRatio);
}

bool PreviewDetailTile::paint(QPainter& painter, const QImage& full, double zoom,
                              const QPointF& panOffset, const QSize& window,
                              qreal devicePixelRatio) {
  const QRectF display(0, 0, double(full.width()) / kReduction, double(full.height()) / kReduction);
  // Maps the window back to display units, so zoom must not be zero: a pan of -100 at zoom 4 puts
  // the left edge at 25.
  const QRectF visible = QRectF(-panOffset.x() / zoom, -panOffset.y() / zoom, window.width() / zoom,
                                window.height() / zoom) &
                         display;
  if (visible.isEmpty() || fullPixelsOf(visible, full).isEmpty()) return false;
  if (!covers(full, zoom, devicePixelRatio, visible))
    rebuild(full, zoom, devicePixelRatio, visible, QSizeF(window) / zoom);
  if (tile_.isNull()) return false;
  // A whole-pixel position keeps the draw a plain copy of the tile.
  const QPointF origin = panOffset + zoom * area_.topLeft();
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawPixmap(QPoint(qRound(origin.x()), qRound(origin.y())), tile_);
  painter.restore();
  return true;
}
