#pragma once

#include <QImage>
#include <optional>

#include "core/ImageTransformation.h"
#include "imaging/BinaryThreshold.h"
#include "page_split/LayoutType.h"
#include "page_split/PageLayout.h"

class DebugImages;

namespace page_split {

// Finds how an image divides into pages. Stateless; runs on the calling thread.
class LayoutDetector {
 public:
  // The layout in the transformation's result coordinates. One page uncut is the resulting
  // rectangle without looking at the image. Otherwise long vertical lines decide when they
  // can (a gutter line, the edge of a neighbouring sheet); failing that the content columns
  // at 150 dpi decide, with black edge strips marking offcuts.
  static PageLayout detectLayout(LayoutType layoutType, const QImage& grayImage,
                                 const ImageTransformation& xform,
                                 imageproc::BinaryThreshold bwThreshold, DebugImages* debugImages);

  // 1 or 2 logical pages for the layout type (0 for an unknown one); automatic detection
  // counts the turned image's physical shape.
  static int numPagesFor(LayoutType layoutType, const ImageTransformation& xform);

 private:
  static std::optional<PageLayout> detectFromLines(LayoutType layoutType, const QImage& grayImage,
                                                   const ImageTransformation& xform,
                                                   DebugImages* debugImages);
  static PageLayout detectFromContent(LayoutType layoutType, const QImage& grayImage,
                                      const ImageTransformation& xform,
                                      imageproc::BinaryThreshold bwThreshold,
                                      DebugImages* debugImages);
};

}  // namespace page_split
