/*
 * Rescales coordinate pairs between pixels and physical units, each axis at its own resolution.
 * convert works in place through convertValue. transform runs convert on (1, 1) and takes the
 * results as scale factors, which works because each conversion is a pure multiplication without
 * an offset.
 */
#include "core/UnitsConverter.h"

namespace {

// One coordinate at one axis' resolution; millimetres and centimetres reach inches through
// the rounded dots per metre, as everywhere else in the library.
double convertValue(double v, double dpm, double dpi, Units from, Units to) {
  switch (from) {
    case PIXELS:
      switch (to) {
        case MILLIMETRES:
          return v / dpm * 1000;
        case CENTIMETRES:
          return v / dpm * 100;
        case INCHES:
          return v / dpi;
        case PIXELS:
          break;
      }
      break;
    case MILLIMETRES:
      switch (to) {
        case PIXELS:
          return v / 1000 * dpm;
        case CENTIMETRES:
          return v / 10;
        case INCHES:
          // Goes by way of pixels: at 300 dpi and 11811 dots per metre, 25.4 mm are 299.9994
          // pixels and so 0.999998 inches, not exactly 1.
          return v / 1000 * dpm / dpi;
        case MILLIMETRES:
          break;
      }
      break;
    case CENTIMETRES:
      switch (to) {
        case PIXELS:
          return v / 100 * dpm;
        case MILLIMETRES:
          return v * 10;
        case INCHES:
          return v / 100 * dpm / dpi;
        case CENTIMETRES:
          break;
      }
      break;
    case INCHES:
      switch (to) {
        case PIXELS:
          return dpi * v;
        case MILLIMETRES:
          return dpi * v / dpm * 1000;
        case CENTIMETRES:
          return dpi * v / dpm * 100;
        case INCHES:
          break;
      }
      break;
  }
  return v;
}

}  // namespace

void UnitsConverter::convert(double& x, double& y, Units fromUnits, Units toUnits) const {
  // Returning early also keeps zero resolutions from becoming divisors in convertValue.
  if (m_dpi.horizontal() < 2 || m_dpi.vertical() < 2 || fromUnits == toUnits) return;
  const DotsPerMeter dpm(m_dpi);
  x = convertValue(x, dpm.horizontal(), m_dpi.horizontal(), fromUnits, toUnits);
  y = convertValue(y, dpm.vertical(), m_dpi.vertical(), fromUnits, toUnits);
}

QTransform UnitsConverter::transform(Units fromUnits, Units toUnits) const {
  double x = 1;
  double y = 1;
  convert(x, y, fromUnits, toUnits);
  return QTransform().scale(x, y);
}
