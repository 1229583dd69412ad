// Application-wide event filter behind DisplayScaling: fits shown windows to the work area of
// their screen, and wraps a window whose content cannot fit into a scroll area (once).
#pragma once

#include <QObject>
#include <QRect>

class QScreen;
class QWidget;

class WindowAdapter : public QObject {
  Q_OBJECT

 public:
  explicit WindowAdapter(QObject* application);

  bool eventFilter(QObject* object, QEvent* event) override;

  static bool isAdaptable(const QWidget* widget);
  // Brings the widget's minimum size and geometry inside `area` (the work area less margins).
  static void applyAvailableArea(QWidget* widget, const QRect& area);

 private:
  void watchScreen(QScreen* screen);
  void scheduleAdaptation(QWidget* widget);
  void adaptVisibleWindows();
  void fitToScreen(QWidget* widget);
};
