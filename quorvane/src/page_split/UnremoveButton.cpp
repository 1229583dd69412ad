/*
 * Draws a restore button at a position asked for afresh on every paint and mouse move, and turns a
 * press on it into the click callback. The proximity update tells the interaction state how near
 * the cursor is; painting and pressing then both ask that state whether the captor leads, so the
 * open bin and an accepted press go together.
 */
#include "page_split/UnremoveButton.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include "core/IconProvider.h"
#include "interaction/InteractionState.h"

namespace page_split {

UnremoveButton::UnremoveButton(const PositionCallback& position)
    : m_positionCallback(position),
      m_clickCallback([] {}),
      m_trashPixmap(IconProvider::getInstance().getIcon("trashed").pixmap(128, 128)),
      m_untrashPixmap(IconProvider::getInstance().getIcon("untrash").pixmap(128, 128)) {
  m_captor.setProximityCursor(Qt::PointingHandCursor);
  m_captor.setProximityStatusTip(
      QCoreApplication::translate("page_split::UnremoveButton", "Restore removed page."));
}

QRectF UnremoveButton::buttonRect() const {
  QRectF rect(QPointF(), QSizeF(m_trashPixmap.size()));
  rect.moveCenter(m_positionCallback());
  return rect;
}

void UnremoveButton::onPaint(QPainter& painter, const InteractionState& interaction) {
  const QPixmap& pixmap = interaction.proximityLeader(m_captor) ? m_untrashPixmap : m_trashPixmap;
  // The button's centre is in widget coordinates, so the painter's current transform has to go
  // first.
  painter.setWorldTransform(QTransform());
  painter.drawPixmap(buttonRect().topLeft(), pixmap);
}

void UnremoveButton::onProximityUpdate(const QPointF& widgetMousePos,
                                       InteractionState& interaction) {
  const bool hovered = buttonRect().contains(widgetMousePos);
  if (hovered != m_wasHovered) {
    m_wasHovered = hovered;
    interaction.setRedrawRequested(true);
  }
  // Distance is all or nothing, 0 inside the rectangle and 1e10 outside, so a near miss doesn't
  // count.
  interaction.updateProximity(m_captor, Proximity::fromSqDist(hovered ? 0.0 : 1e10), 0);
}

void UnremoveButton::onMousePress(QMouseEvent* event, InteractionState& interaction) {
  if (interaction.captured() || !interaction.proximityLeader(m_captor)) return;
  event->accept();
  m_clickCallback();
}

}  // namespace page_split
