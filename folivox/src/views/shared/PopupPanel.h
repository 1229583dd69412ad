// A small rounded tool window that opens above a point and hides itself on a click elsewhere,
// when the focus leaves it, or on Escape.
#pragma once

#include "views/shared/FramelessPanel.h"

class PopupPanel : public FramelessPanel {
  Q_OBJECT

 public:
  explicit PopupPanel(QWidget* parent = nullptr);
  ~PopupPanel() override;

  // Bottom edge at globalPos.y(), centred on globalPos.x(); then shown with the focus.
  virtual void showAt(const QPoint& globalPos);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

  // Set while the pop-up runs a dialog of its own, so that it stays open meanwhile.
  bool suppressAutoHide = false;

 private:
  // True when the pop-up is `object` or one of its QObject ancestors.
  bool contains(const QObject* object) const;
  void hideUnlessFocusInside();
};
