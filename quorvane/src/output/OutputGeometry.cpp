/*
 * Rounds the transformed page and content box to whole output pixels, and clips a non-empty
 * content box to the page.
 */
#include "output/OutputGeometry.h"

namespace output {

OutputGeometry::OutputGeometry(const ImageTransformation& xform, const QPolygonF& contentPolygon)
    : m_xform(xform),
      m_outputRect(xform.resultingRect().toRect()),
      m_contentRect(xform.transform().map(contentPolygon).boundingRect().toRect()) {
  if (!m_contentRect.isEmpty()) m_contentRect = m_contentRect.intersected(m_outputRect);
}

}  // namespace output
