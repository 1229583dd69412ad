#pragma once

#include <QTransform>

#include "core/Dpi.h"
#include "core/Units.h"

// Converts coordinates between pixels and physical units at one resolution.
class UnitsConverter {
 public:
  explicit UnitsConverter(const Dpi& dpi) : m_dpi(dpi) {}

  // Leaves the pair unchanged when the units are equal or the resolution has a value below 2.
  void convert(double& x, double& y, Units fromUnits, Units toUnits) const;
  // The scaling that converts (1, 1).
  QTransform transform(Units fromUnits, Units toUnits) const;

 private:
  Dpi m_dpi;
};
