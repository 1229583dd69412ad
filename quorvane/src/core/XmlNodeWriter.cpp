/*
 * Builds DOM elements from Qt geometry values and strings, all created by the one document m_doc.
 * The elements are returned detached, so the caller has to append them to the tree. Real numbers
 * are formatted by doubleToXmlString, and lineF and polygonF nest elements made by pointF.
 */
#include "core/XmlNodeWriter.h"

#include "core/XmlNumber.h"

QDomElement XmlNodeWriter::pointF(const QPointF& point, const QString& name) const {
  QDomElement element = m_doc.createElement(name);
  element.setAttribute("x", doubleToXmlString(point.x()));
  element.setAttribute("y", doubleToXmlString(point.y()));
  return element;
}

QDomElement XmlNodeWriter::lineF(const QLineF& line, const QString& name) const {
  QDomElement element = m_doc.createElement(name);
  // XmlNodeReader::lineF looks the ends up by these names, so both sides must change together.
  element.appendChild(pointF(line.p1(), "p1"));
  element.appendChild(pointF(line.p2(), "p2"));
  return element;
}

QDomElement XmlNodeWriter::polygonF(const QPolygonF& polygon, const QString& name) const {
  QDomElement element = m_doc.createElement(name);
  // Document order carries the order of the points; an empty polygon gives an element without
  // children.
  for (const QPointF& point : polygon) element.appendChild(pointF(point, "point"));
  return element;
}

QDomElement XmlNodeWriter::rect(const QRect& rect, const QString& name) const {
  QDomElement element = m_doc.createElement(name);
  element.setAttribute("x", rect.x());
  element.setAttribute("y", rect.y());
  element.setAttribute("width", rect.width());
  element.setAttribute("height", rect.height());
  return element;
}

QDomElement XmlNodeWriter::rectF(const QRectF& rect, const QString& name) const {
  QDomElement element = m_doc.createElement(name);
  element.setAttribute("x", doubleToXmlString(rect.x()));
  element.setAttribute("y", doubleToXmlString(rect.y()));
  element.setAttribute("width", doubleToXmlString(rect.width()));
  element.setAttribute("height", doubleToXmlString(rect.height()));
  return element;
}

QDomElement XmlNodeWriter::size(const QSize& size, const QString& name) const {
  // isNull holds only when both sides are 0, so 0 x 5 is still written. Callers must expect a null
  // element here.
  if (size.isNull()) return QDomElement();
  QDomElement element = m_doc.createElement(name);
  element.setAttribute("width", size.width());
  element.setAttribute("height", size.height());
  return element;
}

QDomElement XmlNodeWriter::sizeF(const QSizeF& size, const QString& name) const {
  // As in size, a size of 0 x 0 gives a null element instead of one with zeros.
  if (size.isNull()) return QDomElement();
  QDomElement element = m_doc.createElement(name);
  element.setAttribute("width", doubleToXmlString(size.width()));
  element.setAttribute("height", doubleToXmlString(size.height()));
  return element;
}

QDomElement XmlNodeWriter::string(const QString& text, const QString& name) const {
  QDomElement element = m_doc.createElement(name);
  // As a text node, characters such as "<" are escaped when the document is serialised.
  element.appendChild(m_doc.createTextNode(text));
  return element;
}
