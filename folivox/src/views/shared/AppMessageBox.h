// A 360 x 180 modal panel with a title, a wrapped message and OK (and optionally cancel).
#pragma once

#include "views/shared/ModalPanel.h"

class AppMessageBox : public ModalPanel {
  Q_OBJECT

 public:
  AppMessageBox(QWidget* parent, const QString& title, const QString& text, bool showCancel);
  ~AppMessageBox() override;

  // Asks with cancel and OK; true only for OK.
  static bool question(QWidget* parent, const QString& title, const QString& text);
  // A notice with only OK.
  static void information(QWidget* parent, const QString& title, const QString& text);
};
