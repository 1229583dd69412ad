/*
 * Converts points between source and output through the mapper's normalised coordinates, which the
 * constructor ties to a pixel rectangle; the two methods run the same steps in opposite order.
 */
#include "dewarping/DewarpingPointMapper.h"

namespace dewarping {

DewarpingPointMapper::DewarpingPointMapper(const DistortionModel& model, double depthPerception,
                                           const QTransform& modelToOutput, const QRect& outputRect,
                                           const QTransform& postTransform)
    : m_mapper(model.topCurve().polyline(), model.bottomCurve().polyline(), depthPerception),
      m_postTransform(postTransform) {
  // Reads m_mapper, so that must be built first; toRect() rounds the domain to whole pixels.
  const QRect domain = model.modelDomain(m_mapper, modelToOutput, QRectF(outputRect)).toRect();
  m_left = domain.left();
  m_top = domain.top();
  // From the first to the last pixel column and row.
  m_width = domain.right() - domain.left();
  m_height = domain.bottom() - domain.top();
  m_invWidth = 1.0 / m_width;
  m_invHeight = 1.0 / m_height;
}

QPointF DewarpingPointMapper::warpedToDewarped(const QPointF& sourcePoint) const {
  const QPointF n = m_mapper.warpedToDewarped(sourcePoint);
  // With m_left 10 and m_width 100, n.x() = 0.5 gives 60 before the post-transform.
  return m_postTransform.map(QPointF(n.x() * m_width + m_left, n.y() * m_height + m_top));
}

QPointF DewarpingPointMapper::dewarpedToWarped(const QPointF& outputPoint) const {
  // Applied last on the way out, so undone first; Qt inverts a singular transform to the identity.
  const QPointF r = m_postTransform.inverted().map(outputPoint);
  return m_mapper.dewarpedToWarped(
      QPointF((r.x() - m_left) * m_invWidth, (r.y() - m_top) * m_invHeight));
}

}  // namespace dewarping
