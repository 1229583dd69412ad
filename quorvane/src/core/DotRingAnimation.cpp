#include "core/DotRingAnimation.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "imaging/BlendColors.h"

bool DotRingAnimation::nextFrame(QPainter& painter, const QRectF& rect, const QColor& head,
                                 const QColor& tail) {
  const QPointF centre = rect.center();
  const double reach = std::min(rect.width(), rect.height()) / 2;
  const double orbit = reach / (M_PI / (2 * m_numDots) + 1);
  const double diameter = 2 * (reach - orbit);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < m_numDots; ++i) {
    // Clockwise on screen; dot 0 of frame 0 at the top.
    const double angle = (m_frame - i) * 2 * M_PI / m_numDots - M_PI / 2;
    const QPointF dot = centre + orbit * QPointF(std::cos(angle), std::sin(angle));
    painter.setBrush(imageproc::blendColors(head, tail, std::min(1.0, i / (m_numDots / 2.0))));
    painter.drawEllipse(dot, diameter / 2, diameter / 2);
  }
  if (++m_frame < m_numDots) return true;
  m_frame = 0;
  return false;
}
