/*
 * Stores the two per-page processing flags as attributes and reads them back.
 */
#include "output/ProcessingParams.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/XmlNumber.h"

namespace output {

ProcessingParams::ProcessingParams(const QDomElement& element)
    : autoZonesFound(xmlBoolAttribute(element, "autoZonesFound")),
      blackOnWhiteSetManually(xmlBoolAttribute(element, "blackOnWhiteSetManually")) {}

// The attribute names must match those in the constructor; a mismatch would read as false, and a
// black-on-white choice made by the user would lose its mark.
QDomElement ProcessingParams::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  element.setAttribute("autoZonesFound", xmlBoolString(autoZonesFound));
  element.setAttribute("blackOnWhiteSetManually", xmlBoolString(blackOnWhiteSetManually));
  return element;
}

}  // namespace output
