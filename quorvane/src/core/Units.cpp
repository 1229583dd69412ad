/*
 * Turns a unit's short name into its enum value by exact, case-sensitive comparison.
 */
#include "core/Units.h"

Units unitsFromString(const QString& text) {
  if (text == QLatin1String("px")) return PIXELS;
  if (text == QLatin1String("cm")) return CENTIMETRES;
  if (text == QLatin1String("in")) return INCHES;
  return MILLIMETRES;
}
