#pragma once

#include <QList>

#include "core/Dpi.h"
#include "core/Units.h"

class UnitsListener;

// The process-wide current unit, read once from the settings, and who shows it.
class UnitsProvider {
 public:
  static UnitsProvider& getInstance();

  Units getUnits() const { return m_units; }
  // Tells every listener, in registration order, when the units change.
  void setUnits(Units units);
  const QList<UnitsListener*>& listeners() const { return m_listeners; }

  void addListener(UnitsListener* listener);
  // Removes every entry of the listener.
  void removeListener(UnitsListener* listener);

  // From the given units to the current ones, in place.
  void convertFrom(double& x, double& y, Units fromUnits, const Dpi& dpi) const;
  // From the current units to the given ones, in place.
  void convertTo(double& x, double& y, Units toUnits, const Dpi& dpi) const;

 private:
  UnitsProvider();

  QList<UnitsListener*> m_listeners;  // registration order; GUI thread only
  Units m_units;
};
