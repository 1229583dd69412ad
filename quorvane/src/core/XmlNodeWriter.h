#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

// Writes geometric values as elements of the library's XML vocabulary ("x", "y", "width",
// "height", "point" children, "p1" and "p2"). The elements are not attached to a parent.
class XmlNodeWriter {
 public:
  explicit XmlNodeWriter(QDomDocument& doc) : m_doc(doc) {}

  QDomElement pointF(const QPointF& point, const QString& name) const;
  QDomElement lineF(const QLineF& line, const QString& name) const;
  QDomElement polygonF(const QPolygonF& polygon, const QString& name) const;
  QDomElement rect(const QRect& rect, const QString& name) const;
  QDomElement rectF(const QRectF& rect, const QString& name) const;
  // A null size (both dimensions zero) gives a null element.
  QDomElement size(const QSize& size, const QString& name) const;
  QDomElement sizeF(const QSizeF& size, const QString& name) const;
  QDomElement string(const QString& text, const QString& name) const;

 private:
  QDomDocument& m_doc;
};
