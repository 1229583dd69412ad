#pragma once

#include <QPolygonF>
#include <QRect>

#include "core/ImageTransformation.h"

namespace output {

// Where a page lands in its output image: the page's transformation (already scaled to the
// output resolution), the output rectangle and the content box in output coordinates.
class OutputGeometry {
 public:
  // `contentPolygon` in source pixels; an empty one gives an empty content box.
  OutputGeometry(const ImageTransformation& xform, const QPolygonF& contentPolygon);

  const ImageTransformation& xform() const { return m_xform; }
  const QRect& outputRect() const { return m_outputRect; }
  const QRect& contentRect() const { return m_contentRect; }
  QSize outputSize() const { return m_outputRect.size(); }

 private:
  ImageTransformation m_xform;
  QRect m_outputRect;
  QRect m_contentRect;
};

}  // namespace output
