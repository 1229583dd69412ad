#include "output/Params.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/XmlNumber.h"

namespace output {

Params::Params(const QDomElement& element)
    : dpi(element.namedItem("dpi").toElement()),
      colorParams(element.namedItem("color-params").toElement()),
      splittingOptions(element.namedItem("splitting").toElement()),
      pictureShapeOptions(element.namedItem("picture-shape-options").toElement()),
      depthPerception(element.attribute("depthPerception")),
      dewarpingOptions(element.namedItem("dewarping-options").toElement()),
      despeckleLevel(xmlDoubleAttribute(element, "despeckleLevel")),
      blackOnWhite(xmlBoolAttribute(element, "blackOnWhite")) {}

QDomElement Params::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  element.appendChild(pictureShapeOptions.toXml(doc, "picture-shape-options"));
  element.setAttribute("depthPerception", depthPerception.toString());
  element.appendChild(dewarpingOptions.toXml(doc, "dewarping-options"));
  element.setAttribute("despeckleLevel", doubleToXmlString(despeckleLevel));
  element.appendChild(dpi.toXml(doc, "dpi"));
  element.appendChild(colorParams.toXml(doc, "color-params"));
  element.appendChild(splittingOptions.toXml(doc, "splitting"));
  element.setAttribute("blackOnWhite", xmlBoolString(blackOnWhite));
  return element;
}

}  // namespace output
