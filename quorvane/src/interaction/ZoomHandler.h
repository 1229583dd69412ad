#pragma once

#include <QPointF>

#include "interaction/InteractionHandler.h"
#include "interaction/InteractionPermitter.h"

class ImageViewBase;
class QShortcut;

// Zooms the view with the wheel and the "+" and "-" keys, about the cursor or the view's
// centre; never below the fit.
class ZoomHandler : public InteractionHandler {
 public:
  enum Focus { CENTER = 0, CURSOR = 1 };

  explicit ZoomHandler(ImageViewBase& view);
  ZoomHandler(ImageViewBase& view, const InteractionPermitter& permitter);
  ~ZoomHandler() override;

  Focus focus() const { return m_focus; }
  void setFocus(Focus focus) { m_focus = focus; }
  void zoom(double factor);

 protected:
  void onMouseMove(QMouseEvent* event, InteractionState& interaction) override;
  void onWheel(QWheelEvent* event, InteractionState& interaction) override;

 private:
  void zoomAbout(const QPointF& focusPoint, double factor);

  ImageViewBase& m_view;
  InteractionPermitter m_permitter;
  Focus m_focus = CURSOR;
  QPointF m_lastMousePos;
  QShortcut* m_zoomInShortcut;
  QShortcut* m_zoomOutShortcut;
};
