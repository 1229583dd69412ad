/*
 * Draws an SVG at any requested size for QIcon. Direct painting and pixmap requests both end in
 * render(), which sets the optional clip before the drawing and restores the painter afterwards.
 */
#include "views/ThemedSvgEngine.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

ThemedSvgEngine::ThemedSvgEngine(const QByteArray& svg, const QRectF& cutOut)
    : svg_(svg), renderer_(svg), cutOut_(cutOut) {}

ThemedSvgEngine::~ThemedSvgEngine() = default;

void ThemedSvgEngine::render(QPainter* painter, const QRectF& target) {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  if (!cutOut_.isEmpty()) {
    QPainterPath clip;
    // With odd-even filling, the ellipse inside the rectangle counts as outside, which makes the
    // hole. A cut-out of (0.5, 0.5, 0.5, 0.5) on a 32 pixel icon starts at (16, 16) and is 16
    // wide.
    clip.setFillRule(Qt::OddEvenFill);
    clip.addRect(target);
    clip.addEllipse(QRectF(target.x() + target.width() * cutOut_.x(),
                           target.y() + target.height() * cutOut_.y(),
                           target.width() * cutOut_.width(), target.height() * cutOut_.height()));
    painter->setClipPath(clip, Qt::IntersectClip);
  }
  renderer_.render(painter, target);
  painter->restore();
}

void ThemedSvgEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) {
  render(painter, rect);
}

QPixmap ThemedSvgEngine::pixmap(const QSize& size, QIcon::Mode, QIcon::State) {
  QPixmap pixmap(size);
  // A new pixmap has undefined content, so it is cleared first.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  render(&painter, QRectF(0, 0, size.width(), size.height()));
  return pixmap;
}

QIconEngine* ThemedSvgEngine::clone() const { return new ThemedSvgEngine(svg_, cutOut_); }
