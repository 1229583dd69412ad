#pragma once

#include <QColor>
#include <QWidget>

#include "core/DotRingAnimation.h"

// A busy indicator: a turning ring of dots, 80 x 80 in the middle, over a faded background,
// one frame per 180 ms while shown. A restart flashes the head colour to the tail colour and
// back.
class ProcessingIndicationWidget : public QWidget {
  Q_OBJECT

 public:
  explicit ProcessingIndicationWidget(QWidget* parent = nullptr);

  // Back to the state after construction.
  void resetIndication();
  // The head fades to the tail colour over three frames, then returns in steps of 0.2.
  void flashRestart();

  // How far the drawn head colour is from the tail colour, 0 to 1, for the next frame.
  double distinction() const { return m_distinction; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  QRect animationRect() const;

  DotRingAnimation m_animation{10};
  QColor m_headColor;
  QColor m_tailColor;
  double m_distinction = 1.0;
  double m_distinctionDelta = 0.2;
  int m_timerId = 0;
};
