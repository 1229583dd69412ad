#pragma once

#include <QPixmap>
#include <QPointF>
#include <boost/function.hpp>

#include "interaction/InteractionCaptor.h"
#include "interaction/InteractionHandler.h"

namespace page_split {

// The bin over a removed half of a spread; a click on it restores the page. It shows the bin
// giving the page back while the cursor is over it.
class UnremoveButton : public InteractionHandler {
 public:
  using PositionCallback = boost::function<QPointF()>;
  using ClickCallback = boost::function<void()>;

  // The callback gives the button's centre in widget coordinates.
  explicit UnremoveButton(const PositionCallback& position);

  void setClickCallback(const ClickCallback& callback) { m_clickCallback = callback; }

 protected:
  void onPaint(QPainter& painter, const InteractionState& interaction) override;
  void onProximityUpdate(const QPointF& widgetMousePos, InteractionState& interaction) override;
  void onMousePress(QMouseEvent* event, InteractionState& interaction) override;

 private:
  QRectF buttonRect() const;

  PositionCallback m_positionCallback;
  ClickCallback m_clickCallback;
  InteractionCaptor m_captor;
  QPixmap m_trashPixmap;
  QPixmap m_untrashPixmap;
  bool m_wasHovered = false;
};

}  // namespace page_split
