/*
 * Stores the colour mode as a word and nests both option groups as child elements, whichever mode
 * is chosen, so the settings of the unused group are kept too.
 */
#include "output/ColorParams.h"

#include <QDomDocument>
#include <QDomElement>

namespace output {

namespace {

// Indexed by the ColorMode value, so the order must follow the enum.
const char* const kColorModeNames[] = {"bw", "colorOrGray", "mixed"};

ColorParams::ColorMode parseColorMode(const QString& text) {
  if (text == "colorOrGray") return ColorParams::ColorOrGray;
  if (text == "mixed") return ColorParams::Mixed;
  return ColorParams::BlackWhite;
}

}  // namespace

ColorParams::ColorParams(const QDomElement& element)
    : colorMode(parseColorMode(element.attribute("colorMode"))),
      colorGrayscaleOptions(element.namedItem("color-or-grayscale").toElement()),
      blackWhiteOptions(element.namedItem("bw").toElement()) {}

QDomElement ColorParams::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  // The range check keeps a value outside the enum from indexing past the names.
  element.setAttribute(
      "colorMode", colorMode >= BlackWhite && colorMode <= Mixed ? kColorModeNames[colorMode] : "");
  element.appendChild(colorGrayscaleOptions.toXml(doc, "color-or-grayscale"));
  element.appendChild(blackWhiteOptions.toXml(doc, "bw"));
  return element;
}

}  // namespace output
