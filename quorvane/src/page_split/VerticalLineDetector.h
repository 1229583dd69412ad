#pragma once

#include <QImage>
#include <QLineF>
#include <vector>

#include "core/ImageTransformation.h"

class DebugImages;

namespace page_split {

// Long, nearly vertical dark lines (a gutter, the edge of a neighbouring sheet) as candidate
// split lines and cutters.
class VerticalLineDetector {
 public:
  // At most maxLines lines within 7 degrees of vertical, spanning the image's height, in the
  // transformation's result coordinates, strongest group first. Lines whose horizontal extents
  // touch count once; lines in the outer 3.5 mm of either side and strokes shorter than about
  // 5 mm are not found.
  static std::vector<QLineF> findLines(const QImage& grayImage, const ImageTransformation& xform,
                                       int maxLines, DebugImages* debugImages);
};

}  // namespace page_split
