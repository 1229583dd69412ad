// Base of the child windows that draw their own chrome (dialogs, pop-ups, the splash screen):
// the window type the subclass asks for, without the system frame and its shadow.
#pragma once

#include <QWidget>

class FramelessPanel : public QWidget {
  Q_OBJECT

 public:
  FramelessPanel(QWidget* parent, Qt::WindowFlags flags);
};
