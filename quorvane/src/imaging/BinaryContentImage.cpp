/*
 * Renders a page in grey at 150 dpi, turns it black and white, and whitens everything outside a
 * polygon taken from the transformation before despeckling. The constructor keeps the bitmap along
 * with the transform it used and the inverse. The free function then scans such a bitmap for black
 * pixels within a given area.
 */
#include "imaging/BinaryContentImage.h"

#include <algorithm>
#include <climits>

#include "core/Dpi.h"
#include "core/ImageTransformation.h"
#include "core/TaskStatus.h"
#include "imaging/Binarize.h"
#include "imaging/Despeckle.h"
#include "imaging/PolygonRasterizer.h"
#include "imaging/Transform.h"

namespace imageproc {

BinaryContentImage::BinaryContentImage(const QImage& grayBlackOnWhite,
                                       const ImageTransformation& xform, const TaskStatus& status) {
  ImageTransformation at150(xform);
  const Dpi dpi150(150, 150);
  at150.scaleToDpi(dpi150);
  const QRect target = at150.resultingRect().toRect();
  // An empty target leaves the image null and both transforms at identity.
  if (target.isEmpty()) {
    return;
  }
  m_transform = at150.transform();
  m_inverse = at150.inverseTransform();
  const GrayImage gray = transformToGray(grayBlackOnWhite, m_transform, target,
                                         OutsideFill(OutsideFill::Color, 0xffffffffu));
  m_image = binarizeWolf(gray.toQImage(), QSize(51, 51), 50, 254, 0.3);
  // The polygon is shifted because pixel (0, 0) of the image is the target's top left corner.
  PolygonRasterizer::fillExcept(
      m_image, WHITE, at150.resultingPreCropArea().translated(-target.topLeft()), Qt::WindingFill);
  despeckleInPlace(m_image, dpi150, DespeckleLevel::medium, status);
}

QRect locateContentInArea(const BinaryImage& image, const QRect& area) {
  const QRect searched = area & image.rect();
  if (image.isNull() || searched.isEmpty()) {
    return QRect();
  }
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (int y = searched.top(); y <= searched.bottom(); ++y) {
    for (int x = searched.left(); x <= searched.right(); ++x) {
      if (image.getPixel(x, y) == BLACK) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  if (left == INT_MAX) {
    return QRect();
  }
  // A lone black pixel at (0, 0) gives (-1, -1) to (1, 1), so the box can reach outside the area
  // and the image.
  return QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-1, -1, 1, 1);
}

}  // namespace imageproc
