#pragma once

#include "core/Dpi.h"
#include "output/ColorParams.h"
#include "output/DepthPerception.h"
#include "output/DewarpingOptions.h"
#include "output/PictureShapeOptions.h"
#include "output/SplittingOptions.h"

namespace output {

// Everything the output stage renders a page by. The resolution and the dewarping options are
// plain fields the caller sets.
struct Params {
  Dpi dpi{600, 600};
  ColorParams colorParams;
  SplittingOptions splittingOptions;
  PictureShapeOptions pictureShapeOptions;
  DepthPerception depthPerception;
  DewarpingOptions dewarpingOptions{DewarpingOptions::Off, true};
  double despeckleLevel = 1.0;
  bool blackOnWhite = true;

  Params() = default;
  // Children "picture-shape-options", "dewarping-options", "dpi", "color-params",
  // "splitting", attributes "depthPerception", "despeckleLevel", "blackOnWhite"; what is absent
  // reads as its readers' empty value (a despeckle level of 0, not 1).
  explicit Params(const QDomElement& element);
  QDomElement toXml(QDomDocument& doc, const QString& name) const;
  bool operator==(const Params& other) const = default;
};

}  // namespace output
