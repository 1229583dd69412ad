#pragma once

#include <QPointF>
#include <QRect>
#include <QTransform>

#include "dewarping/CylindricalMapper.h"
#include "dewarping/DistortionModel.h"

namespace dewarping {

// Maps single points between the source image and the dewarped output: the cylindrical
// mapping, the output rectangle and a post-transform. Immutable, shared by the functions the
// output stage binds to it.
class DewarpingPointMapper {
 public:
  DewarpingPointMapper(const DistortionModel& model, double depthPerception,
                       const QTransform& modelToOutput, const QRect& outputRect,
                       const QTransform& postTransform);

  QPointF warpedToDewarped(const QPointF& sourcePoint) const;
  QPointF dewarpedToWarped(const QPointF& outputPoint) const;

 private:
  CylindricalMapper m_mapper;
  double m_left = 0.0;
  double m_top = 0.0;
  double m_width = 0.0;
  double m_height = 0.0;
  double m_invWidth = 0.0;
  double m_invHeight = 0.0;
  QTransform m_postTransform;
};

}  // namespace dewarping
