/*
 * Converts guides between lines, XML attributes and the stored orientation and position, so that a
 * line mapped through a transform becomes a guide again.
 */
#include "page_layout/Guide.h"

#include <QDomDocument>
#include <QDomElement>
#include <cmath>

#include "core/XmlNumber.h"

namespace page_layout {

Guide::Guide(const QLineF& line) {
  const double length = line.length();
  // The length test keeps a zero-length line from dividing by zero; such a line becomes vertical.
  if (length > 0 && std::abs(line.dx()) / length > M_SQRT1_2) {
    m_orientation = Qt::Horizontal;
    m_position = line.p1().y();
  } else {
    m_orientation = Qt::Vertical;
    m_position = line.p1().x();
  }
}

Guide::Guide(const QDomElement& element)
    : m_orientation(element.attribute("orientation") == "vertical" ? Qt::Vertical : Qt::Horizontal),
      m_position(xmlDoubleAttribute(element, "position")) {}

QLineF Guide::toLine() const {
  // The length of 1 gives the line a direction, from which Guide(const QLineF&) recovers the
  // orientation after mapping.
  return m_orientation == Qt::Horizontal ? QLineF(0, m_position, 1, m_position)
                                         : QLineF(m_position, 0, m_position, 1);
}

QDomElement Guide::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  element.setAttribute("orientation", m_orientation == Qt::Horizontal ? "horizontal" : "vertical");
  element.setAttribute("position", doubleToXmlString(m_position));
  return element;
}

}  // namespace page_layout
