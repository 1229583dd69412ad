/*
 * Carries a stored layout, and the conditions it was found under, to and from XML, and decides
 * whether that layout can be used again. Params nests the layout and its Dependencies as child
 * elements that are looked up by name, so their order in the XML does not matter. The check for
 * reuse is called on the present conditions, with the stored ones and their mode as arguments.
 */
#include "page_split/Params.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/XmlNodeReader.h"
#include "core/XmlNodeWriter.h"

namespace page_split {

Dependencies::Dependencies(const QDomElement& element)
    : m_imageSize(XmlNodeReader::size(element.namedItem("size").toElement())),
      m_rotation(element.namedItem("rotation").toElement()),
      m_layoutType(parseLayoutType(element.namedItem("layoutType").toElement().text())) {}

bool Dependencies::compatibleWith(const Dependencies& stored, AutoManualMode storedMode) const {
  if (m_imageSize != stored.m_imageSize || !(m_rotation == stored.m_rotation)) {
    return false;
  }
  // The test is not symmetric: SINGLE_PAGE_UNCUT asked for now passes over a stored
  // AUTO_LAYOUT_TYPE, but AUTO_LAYOUT_TYPE asked for now fails over a stored SINGLE_PAGE_UNCUT.
  return m_layoutType == stored.m_layoutType || m_layoutType == SINGLE_PAGE_UNCUT ||
         (m_layoutType == TWO_PAGES && storedMode == AutoManualMode::MODE_MANUAL);
}

QDomElement Dependencies::toXml(QDomDocument& doc, const QString& name) const {
  if (m_imageSize.width() == 0 && m_imageSize.height() == 0) {
    return QDomElement();
  }
  QDomElement element = doc.createElement(name);
  element.appendChild(m_rotation.toXml(doc, "rotation"));
  const XmlNodeWriter writer(doc);
  element.appendChild(writer.size(m_imageSize, "size"));
  element.appendChild(writer.string(layoutTypeToString(m_layoutType), "layoutType"));
  return element;
}

// Mode text other than "manual", or none, reads as auto.
Params::Params(const QDomElement& element)
    : m_layout(element.namedItem("pages").toElement()),
      m_dependencies(element.namedItem("dependencies").toElement()),
      m_mode(element.attribute("mode") == "manual" ? AutoManualMode::MODE_MANUAL
                                                   : AutoManualMode::MODE_AUTO) {}

QDomElement Params::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  element.setAttribute("mode", m_mode == AutoManualMode::MODE_AUTO ? "auto" : "manual");
  element.appendChild(m_layout.toXml(doc, "pages"));
  element.appendChild(m_dependencies.toXml(doc, "dependencies"));
  return element;
}

}  // namespace page_split
