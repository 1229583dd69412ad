/*
 * Accumulates junk pixels and caches their distance map; a returned map reference shows new
 * contents after an add and the next request.
 */
#include "select_content/Garbage.h"

#include "imaging/RasterOp.h"

namespace select_content {

using imageproc::BinaryImage;
using imageproc::SquaredDistanceMap;

Garbage::Garbage(const BinaryImage& image, int borders) : m_image(image), m_borders(borders) {}

void Garbage::add(const BinaryImage& image, const QRect& rect) {
  using imageproc::RopDst, imageproc::RopOr, imageproc::RopSrc;
  // Or-ing keeps earlier junk, and using the same corner in both images keeps positions aligned.
  imageproc::rasterOp<RopOr<RopSrc, RopDst>>(m_image, rect, image, rect.topLeft());
  m_stale = true;
}

const SquaredDistanceMap& Garbage::distanceMap() {
  if (m_stale) {
    m_distanceMap = SquaredDistanceMap(m_image, SquaredDistanceMap::TargetBlack, m_borders);
    m_stale = false;
  }
  return m_distanceMap;
}

}  // namespace select_content
