/*
 * Reads the binarization options from XML attributes and writes them back, with the colour
 * segmenter's options as a child element. The constructors and the toXml() methods mirror each
 * other: a name changed on one side alone makes the value read back as if it were absent.
 */
#include "output/BlackWhiteOptions.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/XmlNumber.h"

namespace output {

namespace {

// Indexed by the enum value in toXml(), so the order must follow BinarizationMethod. parseMethod()
// compares with the same spellings.
const char* const kMethodNames[] = {"otsu", "sauvola", "wolf"};

// Unknown text, another letter case or a missing attribute all give Otsu.
BlackWhiteOptions::BinarizationMethod parseMethod(const QString& text) {
  if (text == "wolf") return BlackWhiteOptions::Wolf;
  if (text == "sauvola") return BlackWhiteOptions::Sauvola;
  return BlackWhiteOptions::Otsu;
}

}  // namespace

// toInt() gives 0 for a missing attribute and for text that is no integer: "12" reads as 12,
// "12.5" as 0. No range is checked here.
ColorSegmenterOptions::ColorSegmenterOptions(const QDomElement& element)
    : enabled(xmlBoolAttribute(element, "enabled")),
      noiseReduction(element.attribute("noiseReduction").toInt()),
      redThresholdAdjustment(element.attribute("redThresholdAdjustment").toInt()),
      greenThresholdAdjustment(element.attribute("greenThresholdAdjustment").toInt()),
      blueThresholdAdjustment(element.attribute("blueThresholdAdjustment").toInt()) {}

QDomElement ColorSegmenterOptions::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  element.setAttribute("enabled", xmlBoolString(enabled));
  element.setAttribute("noiseReduction", noiseReduction);
  element.setAttribute("redThresholdAdjustment", redThresholdAdjustment);
  element.setAttribute("greenThresholdAdjustment", greenThresholdAdjustment);
  element.setAttribute("blueThresholdAdjustment", blueThresholdAdjustment);
  return element;
}

// Without the child element, namedItem() yields a null node and toElement() a null element, whose
// attributes all read as empty. The segmenter's integers are then 0, and reading goes on without
// an error.
BlackWhiteOptions::BlackWhiteOptions(const QDomElement& element)
    : thresholdAdj(element.attribute("thresholdAdj").toInt()),
      savitzkyGolaySmoothing(xmlBoolAttribute(element, "savitzkyGolaySmoothing")),
      morphologicalSmoothing(xmlBoolAttribute(element, "morphologicalSmoothing")),
      normalizeIlluminationBW(xmlBoolAttribute(element, "normalizeIlluminationBW")),
      windowSize(element.attribute("windowSize").toInt()),
      sauvolaCoef(xmlDoubleAttribute(element, "sauvolaCoef")),
      wolfLowerBound(element.attribute("wolfLowerBound").toInt()),
      wolfUpperBound(element.attribute("wolfUpperBound").toInt()),
      wolfCoef(xmlDoubleAttribute(element, "wolfCoef")),
      binarizationMethod(parseMethod(element.attribute("binarizationMethod"))),
      colorSegmenterOptions(element.namedItem("color-segmenter-options").toElement()) {}

QDomElement BlackWhiteOptions::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  element.setAttribute("thresholdAdj", thresholdAdj);
  element.setAttribute("savitzkyGolaySmoothing", xmlBoolString(savitzkyGolaySmoothing));
  element.setAttribute("morphologicalSmoothing", xmlBoolString(morphologicalSmoothing));
  element.setAttribute("normalizeIlluminationBW", xmlBoolString(normalizeIlluminationBW));
  element.setAttribute("windowSize", windowSize);
  // Coefficients are written by doubleToXmlString() and read by xmlDoubleAttribute(); the two have
  // to agree on the number format.
  element.setAttribute("sauvolaCoef", doubleToXmlString(sauvolaCoef));
  element.setAttribute("wolfLowerBound", wolfLowerBound);
  element.setAttribute("wolfUpperBound", wolfUpperBound);
  element.setAttribute("wolfCoef", doubleToXmlString(wolfCoef));
  // The range test guards the array index. A value outside the enum is written as empty text,
  // which parseMethod() reads back as Otsu.
  element.setAttribute("binarizationMethod",
                       binarizationMethod >= Otsu && binarizationMethod <= Wolf
                           ? kMethodNames[binarizationMethod]
                           : "");
  // The tag must be the one the constructor looks up.
  element.appendChild(colorSegmenterOptions.toXml(doc, "color-segmenter-options"));
  return element;
}

}  // namespace output
