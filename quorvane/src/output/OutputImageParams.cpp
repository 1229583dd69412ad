/*
 * Captures the inputs of a rendering, carries them through XML and compares two such records. The
 * first constructor reduces the page's transformation to four coefficients, toXml() and the second
 * constructor write and read the same names, and matches() compares field by field. Options
 * without effect in the current colour or dewarping mode are left out of the comparison, so
 * changing them does not make a stored output stale.
 */
#include "output/OutputImageParams.h"

#include <QDomDocument>
#include <QDomElement>
#include <cmath>

#include "core/ImageTransformation.h"
#include "core/XmlNodeReader.h"
#include "core/XmlNodeWriter.h"
#include "core/XmlNumber.h"

namespace output {

namespace {

// Coefficients closer than this describe the same page geometry.
constexpr double kCoefficientTolerance = 0.0001;

// Reads one coefficient; a missing element has empty text, which fails to parse and gives 0.
double coefficientOf(const QDomElement& parent, const QString& name) {
  bool ok = false;
  const double value = parent.namedItem(name).toElement().text().toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0.0;
}

QDomElement coefficientElement(QDomDocument& doc, const QString& name, double value) {
  QDomElement element = doc.createElement(name);
  element.appendChild(doc.createTextNode(doubleToXmlString(value)));
  return element;
}

// Coefficients that were recomputed or read back from text need not be equal to the last bit. With
// the limit at 0.0001, 0.70711 and 0.70715 are near, while 0.7071 and 0.7073 are not.
bool near(double a, double b) { return std::abs(a - b) < kCoefficientTolerance; }

}  // namespace

// The crop area is taken in the initializer list, before the body changes `xform`. That is a
// by-value copy, so the caller's transformation keeps its content area.
OutputImageParams::OutputImageParams(const QSize& outputImageSize, const QRect& contentRect,
                                     ImageTransformation xform, const Dpi& dpi,
                                     const ColorParams& colorParams,
                                     const SplittingOptions& splittingOptions,
                                     const DewarpingOptions& dewarpingOptions,
                                     const dewarping::DistortionModel& distortionModel,
                                     const DepthPerception& depthPerception, double despeckleLevel,
                                     const PictureShapeOptions& pictureShapeOptions,
                                     const ProcessingParams& processingParams, bool blackOnWhite)
    : m_outputImageSize(outputImageSize),
      m_contentRect(contentRect),
      m_cropArea(xform.resultingPreCropArea()),
      m_dpi(dpi),
      m_colorParams(colorParams),
      m_splittingOptions(splittingOptions),
      m_pictureShapeOptions(pictureShapeOptions),
      m_distortionModel(distortionModel),
      m_depthPerception(depthPerception),
      m_dewarpingOptions(dewarpingOptions),
      m_despeckleLevel(despeckleLevel),
      m_processingParams(processingParams),
      m_blackOnWhite(blackOnWhite) {
  // Without the content crop and the output scaling only the pre-scale, the turns and the
  // page crop remain; the output scaling is what `dpi` records.
  xform.setContentArea(QPolygonF());
  // Read only after the content area has been cleared, since the coefficients must describe the
  // transformation without the output scaling. The translation parts m31 and m32 are not recorded.
  // A bare quarter turn gives 0, 1, -1, 0.
  const QTransform& t = xform.transform();
  m_coefficients = {t.m11(), t.m12(), t.m21(), t.m22()};
}

// The names must stay the same as in toXml(): a name changed on one side only reads as absent, and
// the stored record then loses that value.
OutputImageParams::OutputImageParams(const QDomElement& element)
    : m_outputImageSize(XmlNodeReader::size(element.namedItem("size").toElement())),
      m_contentRect(XmlNodeReader::rect(element.namedItem("content-rect").toElement())),
      m_cropArea(XmlNodeReader::polygonF(element.namedItem("crop-area").toElement())),
      m_dpi(element.namedItem("dpi").toElement()),
      m_colorParams(element.namedItem("color-params").toElement()),
      m_splittingOptions(element.namedItem("splitting").toElement()),
      m_pictureShapeOptions(element.namedItem("picture-shape-options").toElement()),
      m_distortionModel(element.namedItem("distortion-model").toElement()),
      m_depthPerception(element.attribute("depthPerception")),
      m_dewarpingOptions(element.namedItem("dewarping-options").toElement()),
      m_despeckleLevel(xmlDoubleAttribute(element, "despeckleLevel")),
      m_processingParams(element.namedItem("processing-params").toElement()),
      m_blackOnWhite(xmlBoolAttribute(element, "blackOnWhite")) {
  // Without this element all four coefficients are 0, which does not match even an untransformed
  // page with 1, 0, 0, 1.
  const QDomElement xform = element.namedItem("partial-xform").toElement();
  m_coefficients = {coefficientOf(xform, "m11"), coefficientOf(xform, "m12"),
                    coefficientOf(xform, "m21"), coefficientOf(xform, "m22")};
}

QDomElement OutputImageParams::toXml(QDomDocument& doc, const QString& name) const {
  const XmlNodeWriter writer(doc);
  QDomElement element = doc.createElement(name);
  element.appendChild(writer.size(m_outputImageSize, "size"));
  element.appendChild(writer.rect(m_contentRect, "content-rect"));
  element.appendChild(writer.polygonF(m_cropArea, "crop-area"));
  QDomElement xform = doc.createElement("partial-xform");
  xform.appendChild(coefficientElement(doc, "m11", m_coefficients.m11));
  xform.appendChild(coefficientElement(doc, "m12", m_coefficients.m12));
  xform.appendChild(coefficientElement(doc, "m21", m_coefficients.m21));
  xform.appendChild(coefficientElement(doc, "m22", m_coefficients.m22));
  element.appendChild(xform);
  element.appendChild(m_dpi.toXml(doc, "dpi"));
  element.appendChild(m_colorParams.toXml(doc, "color-params"));
  element.appendChild(m_splittingOptions.toXml(doc, "splitting"));
  element.appendChild(m_pictureShapeOptions.toXml(doc, "picture-shape-options"));
  element.appendChild(m_distortionModel.toXml(doc, "distortion-model"));
  // Depth perception, despeckle level and polarity are attributes of the element itself, while the
  // other values are children.
  element.setAttribute("depthPerception", m_depthPerception.toString());
  element.appendChild(m_dewarpingOptions.toXml(doc, "dewarping-options"));
  element.setAttribute("despeckleLevel", doubleToXmlString(m_despeckleLevel));
  element.appendChild(m_processingParams.toXml(doc, "processing-params"));
  element.setAttribute("blackOnWhite", xmlBoolString(m_blackOnWhite));
  return element;
}

// Compares the colour settings that count in the shared colour mode; two different modes do not
// match whatever the rest holds.
bool OutputImageParams::colorOptionsMatch(const OutputImageParams& candidate) const {
  const ColorParams& a = m_colorParams;
  const ColorParams& b = candidate.m_colorParams;
  if (a.colorMode != b.colorMode) return false;
  const bool grayOptions = a.colorGrayscaleOptions == b.colorGrayscaleOptions;
  // The despeckle level belongs to the black and white options and is compared exactly, so a
  // stored level has to read back as the same double.
  const bool bwOptions =
      a.blackWhiteOptions == b.blackWhiteOptions && m_despeckleLevel == candidate.m_despeckleLevel;
  // Going from despeckle level 1 to 2 makes a BlackWhite or Mixed record stale, but not a
  // ColorOrGray one. The splitting options count in Mixed only.
  switch (a.colorMode) {
    case ColorParams::BlackWhite:
      return bwOptions && grayOptions;
    case ColorParams::ColorOrGray:
      return grayOptions;
    case ColorParams::Mixed:
      return m_splittingOptions == candidate.m_splittingOptions && bwOptions && grayOptions;
  }
  return true;
}

bool OutputImageParams::matches(const OutputImageParams& candidate) const {
  const OutputImageParams& c = candidate;
  if (m_outputImageSize != c.m_outputImageSize || m_contentRect != c.m_contentRect ||
      m_cropArea != c.m_cropArea) {
    return false;
  }
  // A difference in one coefficient is enough to reject the record, for instance after the page
  // was turned.
  if (!near(m_coefficients.m11, c.m_coefficients.m11) ||
      !near(m_coefficients.m12, c.m_coefficients.m12) ||
      !near(m_coefficients.m21, c.m_coefficients.m21) ||
      !near(m_coefficients.m22, c.m_coefficients.m22)) {
    return false;
  }
  if (!(m_dpi == c.m_dpi) || !colorOptionsMatch(c)) return false;
  if (!(m_pictureShapeOptions == c.m_pictureShapeOptions) ||
      !(m_dewarpingOptions == c.m_dewarpingOptions)) {
    return false;
  }
  // The dewarping options have just compared equal, so this record's mode stands for both. With
  // dewarping off, a changed distortion model or depth perception still lets the stored output
  // match.
  if (m_dewarpingOptions.dewarpingMode() != DewarpingOptions::Off &&
      (!m_distortionModel.matches(c.m_distortionModel) ||
       m_depthPerception.value() != c.m_depthPerception.value())) {
    return false;
  }
  // These two count in all colour and dewarping modes.
  return m_processingParams == c.m_processingParams && m_blackOnWhite == c.m_blackOnWhite;
}

}  // namespace output
