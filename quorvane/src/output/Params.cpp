/*
 * Builds the output parameters from single values or from a settings element, writes them back and
 * compares them. Reading and writing meet only in the child and attribute names, so a name changed
 * on one side alone makes that part read as absent. A new field needs a place in the constructors,
 * in toXml() and in operator==; left out of the last, a change to it would go unnoticed by the
 * comparison.
 */
#include "output/Params.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/XmlNumber.h"

namespace output {

namespace {

// Looks at the points of the two curves and at nothing else the models hold.
bool sameCurves(const dewarping::DistortionModel& a, const dewarping::DistortionModel& b) {
  return a.topCurve().polyline() == b.topCurve().polyline() &&
         a.bottomCurve().polyline() == b.bottomCurve().polyline();
}

}  // namespace

Params::Params(const Dpi& dpi, const ColorParams& colorParams,
               const SplittingOptions& splittingOptions,
               const PictureShapeOptions& pictureShapeOptions,
               const dewarping::DistortionModel& distortionModel,
               const DepthPerception& depthPerception, const DewarpingOptions& dewarpingOptions,
               double despeckleLevel)
    : dpi(dpi),
      colorParams(colorParams),
      splittingOptions(splittingOptions),
      pictureShapeOptions(pictureShapeOptions),
      distortionModel(distortionModel),
      depthPerception(depthPerception),
      dewarpingOptions(dewarpingOptions),
      despeckleLevel(despeckleLevel),
      blackOnWhite(true) {}

// namedItem() gives a null node for a missing child and toElement() makes a null element of it, so
// each part's reader runs even on incomplete settings. These initializers replace the defaults in
// the struct: without a "dpi" child the result is what Dpi makes of a null element, not 600 by
// 600.
Params::Params(const QDomElement& element)
    : dpi(element.namedItem("dpi").toElement()),
      colorParams(element.namedItem("color-params").toElement()),
      splittingOptions(element.namedItem("splitting").toElement()),
      pictureShapeOptions(element.namedItem("picture-shape-options").toElement()),
      distortionModel(element.namedItem("distortion-model").toElement()),
      depthPerception(element.attribute("depthPerception")),
      dewarpingOptions(element.namedItem("dewarping-options").toElement()),
      despeckleLevel(xmlDoubleAttribute(element, "despeckleLevel")),
      blackOnWhite(xmlBoolAttribute(element, "blackOnWhite")) {}

// The order of the children carries no meaning, since they are looked up by name when read.
QDomElement Params::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  element.appendChild(distortionModel.toXml(doc, "distortion-model"));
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

// The despeckle level is compared without tolerance, so 1.0 and 1.0001 make two params differ.
bool Params::operator==(const Params& other) const {
  return dpi == other.dpi && colorParams == other.colorParams &&
         splittingOptions == other.splittingOptions &&
         pictureShapeOptions == other.pictureShapeOptions &&
         sameCurves(distortionModel, other.distortionModel) &&
         depthPerception == other.depthPerception && dewarpingOptions == other.dewarpingOptions &&
         despeckleLevel == other.despeckleLevel && blackOnWhite == other.blackOnWhite;
}

}  // namespace output
