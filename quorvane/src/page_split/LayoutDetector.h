#pragma once

#include <QImage>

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
  // rectangle without looking at the image; one page with offcuts cuts at the image's edges;
  // two pages (asked for, or detected for a page physically wider than tall) split at the
  // widest gap between the content columns that balances the two sides, or in the middle.
  static PageLayout detectLayout(LayoutType layoutType, const QImage& grayImage,
                                 const ImageTransformation& xform,
                                 imageproc::BinaryThreshold bwThreshold, DebugImages* debugImages);

  // 1 or 2 logical pages for the layout type; automatic detection counts the turned image's
  // physical shape.
  static int numPagesFor(LayoutType layoutType, const ImageTransformation& xform);
};

}  // namespace page_split
