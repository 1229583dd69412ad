/*
 * Reads dewarping options from XML attributes and writes them back, with the mode stored as a name
 * rather than a number.
 */
#include "output/DewarpingOptions.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/XmlNumber.h"

namespace output {

namespace {

// Indexed by Mode, so the order must follow the enum's values 0 to 3.
const char* const kDewarpingModeNames[] = {"off", "auto", "manual", "marginal"};

DewarpingOptions::Mode parseMode(const QString& text) {
  // Off is left out, being the fallback: "manual" matches at 2, while "Manual" matches nothing.
  for (int mode = DewarpingOptions::Auto; mode <= DewarpingOptions::Marginal; ++mode) {
    if (text == kDewarpingModeNames[mode]) return DewarpingOptions::Mode(mode);
  }
  return DewarpingOptions::Off;
}

}  // namespace

DewarpingOptions::DewarpingOptions(const QDomElement& element)
    : m_mode(parseMode(element.attribute("mode"))),
      m_postDeskew(element.attribute("postDeskew", "1") == "1"),
      m_postDeskewAngle(xmlDoubleAttribute(element, "postDeskewAngle")) {}

QDomElement DewarpingOptions::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  // The range test keeps a stray mode value from indexing past the four names.
  element.setAttribute("mode",
                       m_mode >= Off && m_mode <= Marginal ? kDewarpingModeNames[m_mode] : "");
  element.setAttribute("postDeskew", xmlBoolString(m_postDeskew));
  element.setAttribute("postDeskewAngle", doubleToXmlString(m_postDeskewAngle));
  return element;
}

}  // namespace output
