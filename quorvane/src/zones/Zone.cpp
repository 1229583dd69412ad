#include "zones/Zone.h"

#include <QDomDocument>

Zone::Zone(const QDomElement& element, const PropertyFactory& factory)
    : m_spline(element.firstChildElement("spline")),
      m_properties(element.firstChildElement("properties"), factory) {}

bool Zone::isValid() const {
  const QPolygonF& polygon = m_spline.toPolygon();
  switch (polygon.size()) {
    case 0:
    case 1:
    case 2:
      return false;
    case 3:
      return polygon.front() != polygon.back();
    default:
      return true;
  }
}

QDomElement Zone::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  element.appendChild(m_spline.toXml(doc, "spline"));
  element.appendChild(m_properties.toXml(doc, "properties"));
  return element;
}
