/*
 * Stores margins as four named attributes, written and read through the shared number helpers.
 */
#include "core/Margins.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/XmlNumber.h"

Margins::Margins(const QDomElement& element)
    : m_top(xmlDoubleAttribute(element, "top")),
      m_bottom(xmlDoubleAttribute(element, "bottom")),
      m_left(xmlDoubleAttribute(element, "left")),
      m_right(xmlDoubleAttribute(element, "right")) {}

// The element is created but not inserted; the caller picks its tag name and places it in the
// tree.
QDomElement Margins::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  element.setAttribute("left", doubleToXmlString(m_left));
  element.setAttribute("right", doubleToXmlString(m_right));
  element.setAttribute("top", doubleToXmlString(m_top));
  element.setAttribute("bottom", doubleToXmlString(m_bottom));
  return element;
}
