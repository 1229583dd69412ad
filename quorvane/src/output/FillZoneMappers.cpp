/*
 * Turns a page's params and transformation into two point functions, source to output and back.
 * The plain transformation serves pages without dewarping; otherwise both functions share one
 * dewarping mapper and keep the transformation for points it fails on.
 */
#include "output/FillZoneMappers.h"

#include <cmath>
#include <memory>

#include "core/ImageTransformation.h"
#include "dewarping/DewarpingPointMapper.h"
#include "output/Params.h"
#include "output/RotationAboutCenter.h"

namespace output {

namespace {

// An exception, a NaN or an infinite coordinate leads to the fallback; a finite result is returned
// unchanged.
template <typename Mapping>
QPointF mappedOr(const Mapping& mapping, const QTransform& fallback, const QPointF& point) {
  try {
    const QPointF mapped = mapping(point);
    if (std::isfinite(mapped.x()) && std::isfinite(mapped.y())) return mapped;
  } catch (const std::exception&) {
  }
  return fallback.map(point);
}

}  // namespace

FillZoneMappers FillZoneMappers::forPage(const Params& params, const ImageTransformation& xform,
                                         const QRect& contentRect) {
  const QTransform forward = xform.transform();
  const QTransform inverse = xform.inverseTransform();
  if (params.dewarpingOptions.dewarpingMode() == DewarpingOptions::Off ||
      !params.distortionModel.isValid()) {
    // The transforms are captured by value, so the functions do not depend on xform's lifetime.
    return {[forward](const QPointF& p) { return forward.map(p); },
            [inverse](const QPointF& p) { return inverse.map(p); }};
  }
  // Shared by both lambdas, so the mapper lives as long as either function.
  const auto mapper = std::make_shared<dewarping::DewarpingPointMapper>(
      params.distortionModel, params.depthPerception.value(), forward, contentRect,
      rotationAboutCenter(QRectF(xform.resultingRect().toRect()),
                          params.dewarpingOptions.postDeskewAngle()));
  return {
      [mapper, forward](const QPointF& p) {
        return mappedOr([&](const QPointF& q) { return mapper->warpedToDewarped(q); }, forward, p);
      },
      [mapper, inverse](const QPointF& p) {
        return mappedOr([&](const QPointF& q) { return mapper->dewarpedToWarped(q); }, inverse, p);
      }};
}

}  // namespace output
