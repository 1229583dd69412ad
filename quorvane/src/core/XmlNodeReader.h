#pragma once

#include <QDomElement>
#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

// Reads back what XmlNodeWriter writes; absent or malformed numbers read as 0.
class XmlNodeReader {
 public:
  static QPointF pointF(const QDomElement& element);
  // A missing "p1" or "p2" child gives the point (0, 0).
  static QLineF lineF(const QDomElement& element);
  // Every "point" child in document order; other children are skipped.
  static QPolygonF polygonF(const QDomElement& element);
  static QRect rect(const QDomElement& element);
  static QRectF rectF(const QDomElement& element);
  static QSize size(const QDomElement& element);
  static QSizeF sizeF(const QDomElement& element);
  static QString string(const QDomElement& element);
};
