#pragma once

#include <QColor>
#include <QPen>
#include <QPointF>
#include <QTransform>

#include "zones/EditableSpline.h"

class EditableZoneSet;
class QPainter;

// The colours and strokes every zone interaction draws zones with.
class BasicSplineVisualizer {
 public:
  BasicSplineVisualizer();
  virtual ~BasicSplineVisualizer() = default;

  QColor solidColor() const { return QColor::fromRgb(m_solidColor); }
  QColor highlightBrightColor() const { return QColor::fromRgb(m_highlightBrightColor); }
  QColor highlightDarkColor() const { return QColor::fromRgb(m_highlightDarkColor); }
  const QPen& solidStroke() const { return m_solidStroke; }

  // The closed outline, filled by the winding rule with whatever prepareForSpline chose.
  virtual void drawSpline(QPainter& painter, const QTransform& toWidget,
                          const EditableSpline::Ptr& spline);
  virtual void prepareForSpline(QPainter& painter, const EditableSpline::Ptr& spline);
  void drawSplines(QPainter& painter, const QTransform& toWidget, const EditableZoneSet& zones);
  // A 4 x 4 dot.
  void drawVertex(QPainter& painter, const QPointF& widgetPoint, const QColor& color);

 private:
  QRgb m_solidColor = 0xffcc1420;
  QRgb m_highlightBrightColor = 0xfffffe00;
  QRgb m_highlightDarkColor = 0xffffa90e;
  QPen m_solidStroke;
};
