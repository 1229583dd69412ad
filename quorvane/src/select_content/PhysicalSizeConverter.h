#pragma once

#include <QRectF>
#include <QSizeF>
#include <QTransform>

class ImageTransformation;

namespace select_content {

// Physical sizes of boxes in a page's stage coordinates: millimetres on the source image at its
// own resolution (source pixels when it has none).
class PhysicalSizeConverter {
 public:
  PhysicalSizeConverter() = default;
  explicit PhysicalSizeConverter(const ImageTransformation& xform);

  // The lengths of the mapped box's sides, which a deskewed page turns into a rotated
  // quadrilateral; 0 x 0 for a null rect.
  QSizeF sizeMM(const QRectF& rect) const;

 private:
  QTransform m_toMM;
};

}  // namespace select_content
