/*
 * Converts the colour and grey options to XML elements and back. The two directions share literal
 * attribute and child names, so a renamed one must change on both sides. The outer options nest
 * the posterization element as a child and leave its reading to that type's own constructor.
 */
#include "output/ColorGrayscaleOptions.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/XmlNumber.h"

namespace output {

// The struct's defaults don't apply here: a missing level reads as 0, not 4.
PosterizationOptions::PosterizationOptions(const QDomElement& element)
    : enabled(xmlBoolAttribute(element, "enabled")),
      level(element.attribute("level").toInt()),
      normalizationEnabled(xmlBoolAttribute(element, "normalizationEnabled")),
      forceBlackAndWhite(xmlBoolAttribute(element, "forceBlackAndWhite")) {}

QDomElement PosterizationOptions::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  element.setAttribute("enabled", xmlBoolString(enabled));
  element.setAttribute("level", level);
  element.setAttribute("normalizationEnabled", xmlBoolString(normalizationEnabled));
  element.setAttribute("forceBlackAndWhite", xmlBoolString(forceBlackAndWhite));
  return element;
}

// A missing child gives a null element, so posterization is still built, from absent attributes. A
// filling colour other than the exact text "white" becomes Background.
ColorGrayscaleOptions::ColorGrayscaleOptions(const QDomElement& element)
    : fillOffcut(xmlBoolAttribute(element, "fillOffcut")),
      fillMargins(xmlBoolAttribute(element, "fillMargins")),
      normalizeIlluminationColor(xmlBoolAttribute(element, "normalizeIlluminationColor")),
      fillingColor(element.attribute("fillingColor") == "white" ? White : Background),
      posterizationOptions(element.namedItem("posterization-options").toElement()) {}

QDomElement ColorGrayscaleOptions::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  element.setAttribute("fillMargins", xmlBoolString(fillMargins));
  element.setAttribute("fillOffcut", xmlBoolString(fillOffcut));
  element.setAttribute("normalizeIlluminationColor", xmlBoolString(normalizeIlluminationColor));
  element.setAttribute("fillingColor", fillingColor == White ? "white" : "background");
  element.appendChild(posterizationOptions.toXml(doc, "posterization-options"));
  return element;
}

}  // namespace output
