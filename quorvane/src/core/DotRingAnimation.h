#pragma once

#include <QColor>

class QPainter;
class QRectF;

// A ring of dots turning one step per frame: the leading dot in the head colour, fading to the
// tail colour over the first half of the ring.
class DotRingAnimation {
 public:
  explicit DotRingAnimation(int numDots) : m_numDots(numDots) {}

  // Draws the current frame into the rectangle and steps on; false when the ring came round.
  bool nextFrame(QPainter& painter, const QRectF& rect, const QColor& head, const QColor& tail);

 private:
  int m_numDots;
  int m_frame = 0;
};
