#pragma once

#include "output/BlackWhiteOptions.h"
#include "output/ColorGrayscaleOptions.h"

namespace output {

// The colour mode of a page's output and the options of its two renderings.
struct ColorParams {
  enum ColorMode : int { BlackWhite = 0, ColorOrGray = 1, Mixed = 2 };

  ColorMode colorMode = BlackWhite;
  ColorGrayscaleOptions colorGrayscaleOptions;
  BlackWhiteOptions blackWhiteOptions;

  ColorParams() = default;
  // Attribute "colorMode" ("bw", "colorOrGray", "mixed"; anything else black and white),
  // children "color-or-grayscale" and "bw".
  explicit ColorParams(const QDomElement& element);
  QDomElement toXml(QDomDocument& doc, const QString& name) const;
  bool operator==(const ColorParams& other) const = default;
};

}  // namespace output
