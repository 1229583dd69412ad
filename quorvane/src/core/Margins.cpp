#include "core/Margins.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/XmlNumber.h"

Margins::Margins(const QDomElement& element)
    : m_top(element.attribute("top").toDouble()),
      m_bottom(element.attribute("bottom").toDouble()),
      m_left(element.attribute("left").toDouble()),
      m_right(element.attribute("right").toDouble()) {}

QDomElement Margins::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  element.setAttribute("left", doubleToXmlString(m_left));
  element.setAttribute("right", doubleToXmlString(m_right));
  element.setAttribute("top", doubleToXmlString(m_top));
  element.setAttribute("bottom", doubleToXmlString(m_bottom));
  return element;
}
