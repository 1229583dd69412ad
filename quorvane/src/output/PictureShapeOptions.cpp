/*
 * Reads and writes the picture shape options as attributes of one element.
 */
#include "output/PictureShapeOptions.h"

#include <QDomDocument>
#include <QDomElement>

#include "core/XmlNumber.h"

namespace output {

namespace {

// Indexed by PictureShape when writing, while parseShape() spells the names out again; a renamed
// shape has to change in both.
const char* const kShapeNames[] = {"off", "free", "rectangular"};

PictureShapeOptions::PictureShape parseShape(const QString& text) {
  if (text == "rectangular") return PictureShapeOptions::Rectangular;
  if (text == "off") return PictureShapeOptions::Off;
  return PictureShapeOptions::Free;
}

}  // namespace

// toInt() gives 0 for missing or malformed text, so an element without "sensitivity" yields 0, not
// the struct's default of 100.
PictureShapeOptions::PictureShapeOptions(const QDomElement& element)
    : pictureShape(parseShape(element.attribute("pictureShape"))),
      sensitivity(element.attribute("sensitivity").toInt()),
      higherSearchSensitivity(xmlBoolAttribute(element, "higherSearchSensitivity")) {}

QDomElement PictureShapeOptions::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  // A shape outside the enum is written as empty, which parseShape() reads back as Free.
  element.setAttribute("pictureShape", pictureShape >= Off && pictureShape <= Rectangular
                                           ? kShapeNames[pictureShape]
                                           : "");
  element.setAttribute("sensitivity", sensitivity);
  element.setAttribute("higherSearchSensitivity", xmlBoolString(higherSearchSensitivity));
  return element;
}

}  // namespace output
