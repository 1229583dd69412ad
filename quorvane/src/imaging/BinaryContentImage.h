#pragma once

#include <QImage>
#include <QRect>
#include <QTransform>

#include "imaging/BinaryImage.h"

class ImageTransformation;
class TaskStatus;

namespace imageproc {

// The page binarized at 150 dpi in the coordinates of its current transformation, despeckled,
// for the views that look for content around a point the user picks.
class BinaryContentImage {
 public:
  // No image: nothing is ever found in it.
  BinaryContentImage() = default;
  BinaryContentImage(const QImage& grayBlackOnWhite, const ImageTransformation& xform,
                     const TaskStatus& status);

  const BinaryImage& image() const { return m_image; }
  // Source image pixels to the image's pixels, and back.
  const QTransform& transform() const { return m_transform; }
  const QTransform& inverseTransform() const { return m_inverse; }

 private:
  BinaryImage m_image;
  QTransform m_transform;
  QTransform m_inverse;
};

// The bounding box, grown by one pixel on every side, of the black pixels within `area`; null
// when there are none.
QRect locateContentInArea(const BinaryImage& image, const QRect& area);

}  // namespace imageproc
