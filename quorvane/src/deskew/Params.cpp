/*
 * Converts a page's stored angle, and the state it was found for, to and from XML. Writing and
 * reading use the same names, so each toXml has to change together with the element constructor of
 * its type; Params nests Dependencies as a child.
 */
#include "deskew/Params.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/XmlNodeReader.h"
#include "core/XmlNodeWriter.h"
#include "core/XmlNumber.h"
#include "imaging/PolygonUtils.h"

namespace deskew {

Dependencies::Dependencies(const QDomElement& element)
    : pageOutline(XmlNodeReader::polygonF(element.namedItem("page-outline").toElement())),
      rotation(element.namedItem("rotation").toElement()) {}

// Text with 16 significant digits may not bring back exactly the same double, so outlines are
// compared with a tolerance; an exact test could reject an unchanged page after loading.
bool Dependencies::matches(const Dependencies& other) const {
  return rotation == other.rotation &&
         imageproc::PolygonUtils::fuzzyCompare(pageOutline, other.pageOutline);
}

QDomElement Dependencies::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  element.appendChild(rotation.toXml(doc, "rotation"));
  element.appendChild(XmlNodeWriter(doc).polygonF(pageOutline, "page-outline"));
  return element;
}

Params::Params(const QDomElement& element)
    : angleDegrees(xmlDoubleAttribute(element, "angle")),
      dependencies(element.namedItem("dependencies").toElement()),
      mode(element.attribute("mode") == "manual" ? AutoManualMode::MODE_MANUAL
                                                 : AutoManualMode::MODE_AUTO) {}

QDomElement Params::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  element.setAttribute("mode", mode == AutoManualMode::MODE_AUTO ? "auto" : "manual");
  element.setAttribute("angle", doubleToXmlString(angleDegrees));
  element.appendChild(dependencies.toXml(doc, "dependencies"));
  return element;
}

}  // namespace deskew
