/*
 * Draws the widget as one filled bubble: the setters store the pointer's state and schedule a
 * repaint, and paintEvent fills the path that bubblePath computes from it. setContentWidget and
 * bubblePath each derive the same card rectangle from the fixed size, so a change to the margin or
 * the pointer height must suit both.
 */
#include "views/shared/ArrowWidget.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "views/ThemeManager.h"

namespace {
constexpr int kMargin = 15;
constexpr int kCornerRadius = 8;
}  // namespace

ArrowWidget::ArrowWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(360, 200);
}

void ArrowWidget::setContentWidget(QWidget* content) {
  auto* layout = new QHBoxLayout(this);
  layout->setSpacing(0);
  layout->setContentsMargins(kMargin, arrowHeight_ + kMargin, kMargin, kMargin);
  content->setFixedSize(width() - 2 * kMargin, height() - arrowHeight_ - 2 * kMargin);
  layout->addWidget(content);
}

void ArrowWidget::setArrowPosition(int position) {
  arrowPosition_ = position;
  update();
}

void ArrowWidget::setDirection(int direction) {
  direction_ = direction;
  update();
}

QPainterPath ArrowWidget::bubblePath() const {
  const int w = width();
  const int h = height();
  const int p = arrowPosition_;
  const int aw = arrowWidth_;
  const int ah = arrowHeight_;
  // At 360 x 200, with margin 15 and pointer height 10, the card is 330 x 160 at (15, 25) and ends
  // at x 345 and y 185.
  QPainterPath path;
  // The room for a pointer is kept at the top whatever the direction.
  path.addRoundedRect(QRect(kMargin, ah + kMargin, w - 2 * kMargin, h - ah - 2 * kMargin),
                      kCornerRadius, kCornerRadius);
  QPolygonF pointer;
  switch (direction_) {
    // Position 50 and width 20 give the points (50, 25), (60, 15) and (70, 25).
    case Top:
      pointer << QPointF(p, ah + kMargin) << QPointF(p + aw / 2, kMargin)
              << QPointF(p + aw, ah + kMargin);
      break;
    // For the left and right sides the position counts down from the widget's top edge. The tip
    // lies in the margin, here at x 355 of 360.
    case Right:
      pointer << QPointF(w - kMargin, p) << QPointF(w - kMargin + ah, p + aw / 2)
              << QPointF(w - kMargin, p + aw);
      break;
    case Bottom:
      pointer << QPointF(p, h - kMargin) << QPointF(p + aw / 2, h - kMargin + ah)
              << QPointF(p + aw, h - kMargin);
      break;
    case Left:
      pointer << QPointF(kMargin, p) << QPointF(kMargin - ah, p + aw / 2)
              << QPointF(kMargin, p + aw);
      break;
    default:
      return path;
  }
  path.addPolygon(pointer);
  path.setFillRule(Qt::WindingFill);  // card and pointer overlap on the edge: one shape
  return path;
}

void ArrowWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ThemeManager::bgCardColor());
  painter.drawPath(bubblePath());
}
