/*
 * Mixes two colours by linear interpolation on QColor's floating-point channels.
 */
#include "imaging/BlendColors.h"

namespace imageproc {

QColor blendColors(const QColor& from, const QColor& to, double t) {
  if (t > 1.0) {
    t = 1.0;
  } else if (!(t > 0.0)) {
    // The negated test also catches NaN, for which t <= 0.0 would be false.
    t = 0.0;
  }
  auto mix = [t](double a, double b) { return a + (b - a) * t; };
  QColor result;
  result.setRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                 mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
  return result;
}

}  // namespace imageproc
