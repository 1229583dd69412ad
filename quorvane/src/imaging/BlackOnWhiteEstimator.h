#pragma once

#include <QImage>
#include <QPolygonF>

class DebugImages;
class ImageTransformation;
class TaskStatus;

namespace imageproc {

// Whether a grey page is dark ink on light paper (the normal case) or light on dark.
class BlackOnWhiteEstimator {
 public:
  // The quick test on the pre-crop area; when it is not sure, the detailed test decides.
  static bool isBlackOnWhite(const QImage& image, const ImageTransformation& xform,
                             const TaskStatus& status, DebugImages* dbg = nullptr);
  // Dark pixels cover at most half of the crop area.
  static bool quickTest(const QImage& image, const QPolygonF& cropArea);
  // The same judgement over the content regions only, at 150 dpi.
  static bool detailedTest(const QImage& image, const ImageTransformation& xform,
                           const TaskStatus& status, DebugImages* dbg = nullptr);
};

}  // namespace imageproc
