/*
 * Rebuilds Qt geometry values and strings from DOM elements. lineF and polygonF are composed from
 * pointF, applied to child elements. Real attributes go through xmlDoubleAttribute, whole ones
 * through QString's toInt.
 */
#include "core/XmlNodeReader.h"

#include "core/XmlNumber.h"

namespace {

double doubleOf(const QDomElement& element, const char* name) {
  return xmlDoubleAttribute(element, name);
}

// toInt accepts whole numbers only, so "12.5" reads as 0, not 12.
int intOf(const QDomElement& element, const char* name) { return element.attribute(name).toInt(); }

}  // namespace

QPointF XmlNodeReader::pointF(const QDomElement& element) {
  return QPointF(doubleOf(element, "x"), doubleOf(element, "y"));
}

QLineF XmlNodeReader::lineF(const QDomElement& element) {
  return QLineF(pointF(element.firstChildElement("p1")), pointF(element.firstChildElement("p2")));
}

QPolygonF XmlNodeReader::polygonF(const QDomElement& element) {
  QPolygonF polygon;
  // An element without points gives an empty polygon.
  for (QDomElement point = element.firstChildElement("point"); !point.isNull();
       point = point.nextSiblingElement("point")) {
    polygon.append(pointF(point));
  }
  return polygon;
}

QRect XmlNodeReader::rect(const QDomElement& element) {
  return QRect(intOf(element, "x"), intOf(element, "y"), intOf(element, "width"),
               intOf(element, "height"));
}

QRectF XmlNodeReader::rectF(const QDomElement& element) {
  return QRectF(doubleOf(element, "x"), doubleOf(element, "y"), doubleOf(element, "width"),
                doubleOf(element, "height"));
}

// A null element reads as 0 x 0, which matches XmlNodeWriter::size returning one for a null size.
QSize XmlNodeReader::size(const QDomElement& element) {
  return QSize(intOf(element, "width"), intOf(element, "height"));
}

QSizeF XmlNodeReader::sizeF(const QDomElement& element) {
  return QSizeF(doubleOf(element, "width"), doubleOf(element, "height"));
}

QString XmlNodeReader::string(const QDomElement& element) { return element.text(); }
