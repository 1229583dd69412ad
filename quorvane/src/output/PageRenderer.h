#pragma once

#include <QImage>

#include "output/Params.h"

class DebugImages;
class FilterData;
class ImageTransformation;
class TaskStatus;

namespace output {

// Renders a page into its output image by its output parameters.
class PageRenderer {
 public:
  // The source image through `xform` (which ends at the output resolution), finished by the
  // colour mode: binarized and despeckled, or in colour or grey (posterized when asked), with
  // the illumination evened out first where the options ask. Mixed pages render in colour.
  // The image carries the params' resolution. Throws std::runtime_error for a page with no
  // area.
  static QImage render(const TaskStatus& status, const FilterData& data,
                       const ImageTransformation& xform, const Params& params,
                       DebugImages* debugImages);
};

}  // namespace output
