/*
 * Reads and writes the splitting choices as attributes of one XML element, using the same names
 * and mode words both ways.
 */
#include "output/SplittingOptions.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/XmlNumber.h"

namespace output {

SplittingOptions::SplittingOptions(const QDomElement& element)
    : splitOutput(xmlBoolAttribute(element, "splitOutput")),
      splittingMode(element.attribute("splittingMode") == "color" ? Color : BlackWhite),
      originalBackground(xmlBoolAttribute(element, "originalBackground")) {}

// The element is created but not inserted; the caller appends it to the document.
QDomElement SplittingOptions::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  element.setAttribute("splitOutput", xmlBoolString(splitOutput));
  element.setAttribute("splittingMode", splittingMode == Color ? "color" : "bw");
  element.setAttribute("originalBackground", xmlBoolString(originalBackground));
  return element;
}

}  // namespace output
