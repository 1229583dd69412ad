/*
 * Draws zone outlines and vertex dots. drawSplines sends each zone through the virtual drawSpline,
 * which lets prepareForSpline set the pen and brush just before drawing, so a subclass can change
 * the look by overriding that step alone.
 */
#include "zones/BasicSplineVisualizer.h"

#include <QPainter>

#include "zones/EditableZoneSet.h"

// m_solidColor is declared before m_solidStroke, so it is already set when solidColor() reads it
// here. The cosmetic pen keeps its width whatever the painter's scale.
BasicSplineVisualizer::BasicSplineVisualizer() : m_solidStroke(solidColor()) {
  m_solidStroke.setCosmetic(true);
  m_solidStroke.setWidthF(1.5);
}

void BasicSplineVisualizer::drawSpline(QPainter& painter, const QTransform& toWidget,
                                       const EditableSpline::Ptr& spline) {
  prepareForSpline(painter, spline);
  painter.drawPolygon(toWidget.map(spline->toPolygon()), Qt::WindingFill);
}

void BasicSplineVisualizer::prepareForSpline(QPainter& painter, const EditableSpline::Ptr&) {
  painter.setPen(m_solidStroke);
  painter.setBrush(Qt::NoBrush);
}

void BasicSplineVisualizer::drawSplines(QPainter& painter, const QTransform& toWidget,
                                        const EditableZoneSet& zones) {
  for (const EditableZoneSet::Zone& zone : zones) drawSpline(painter, toWidget, zone.spline());
}

void BasicSplineVisualizer::drawVertex(QPainter& painter, const QPointF& widgetPoint,
                                       const QColor& color) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  // Shifted by 2 to centre the dot on the point.
  painter.drawEllipse(QRectF(widgetPoint - QPointF(2, 2), QSizeF(4, 4)));
}
