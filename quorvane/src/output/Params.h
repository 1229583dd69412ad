#pragma once

#include "core/Dpi.h"
#include "dewarping/DistortionModel.h"
#include "output/ColorParams.h"
#include "output/DepthPerception.h"
#include "output/DewarpingOptions.h"
#include "output/PictureShapeOptions.h"
#include "output/SplittingOptions.h"

namespace output {

// Everything the output stage renders a page by.
struct Params {
  Dpi dpi{600, 600};
  ColorParams colorParams;
  SplittingOptions splittingOptions;
  PictureShapeOptions pictureShapeOptions;
  dewarping::DistortionModel distortionModel;
  DepthPerception depthPerception;
  DewarpingOptions dewarpingOptions{DewarpingOptions::Off, true};
  double despeckleLevel = 1.0;
  bool blackOnWhite = true;

  Params() = default;
  // A default-parameter profile's output section; the page counts as black on white.
  Params(const Dpi& dpi, const ColorParams& colorParams, const SplittingOptions& splittingOptions,
         const PictureShapeOptions& pictureShapeOptions,
         const dewarping::DistortionModel& distortionModel, const DepthPerception& depthPerception,
         const DewarpingOptions& dewarpingOptions, double despeckleLevel);
  // Children "distortion-model", "picture-shape-options", "dewarping-options", "dpi",
  // "color-params", "splitting", attributes "depthPerception", "despeckleLevel",
  // "blackOnWhite"; what is absent reads as its readers' empty value (a despeckle level of 0,
  // not 1).
  explicit Params(const QDomElement& element);
  QDomElement toXml(QDomDocument& doc, const QString& name) const;
  // Field by field; the distortion models by their polylines, exactly.
  bool operator==(const Params& other) const;
};

}  // namespace output
