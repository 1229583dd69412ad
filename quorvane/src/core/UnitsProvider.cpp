/*
 * Holds the current unit and passes changes on to listeners it doesn't own. The unit comes from
 * the settings when getInstance first builds the instance; setUnits changes it in memory only. The
 * conversions build a UnitsConverter for the resolution given with each call.
 */
#include "core/UnitsProvider.h"

#include "core/ApplicationSettings.h"
#include "core/UnitsConverter.h"
#include "core/UnitsListener.h"

UnitsProvider& UnitsProvider::getInstance() {
  static UnitsProvider instance;
  return instance;
}

UnitsProvider::UnitsProvider()
    : m_units(unitsFromString(ApplicationSettings::getInstance().getUnits())) {}

void UnitsProvider::setUnits(Units units) {
  if (units == m_units) return;
  // Stored before anyone is told, so a listener that converts during updateUnits already gets the
  // new unit.
  m_units = units;
  // A copy: a listener may go away while it is told.
  const QList<UnitsListener*> listeners = m_listeners;
  for (UnitsListener* listener : listeners) {
    // The live list shows whether an earlier listener's update removed this one.
    if (m_listeners.contains(listener)) listener->updateUnits(units);
  }
}

void UnitsProvider::addListener(UnitsListener* listener) { m_listeners.append(listener); }

void UnitsProvider::removeListener(UnitsListener* listener) { m_listeners.removeAll(listener); }

void UnitsProvider::convertFrom(double& x, double& y, Units fromUnits, const Dpi& dpi) const {
  UnitsConverter(dpi).convert(x, y, fromUnits, m_units);
}

void UnitsProvider::convertTo(double& x, double& y, Units toUnits, const Dpi& dpi) const {
  UnitsConverter(dpi).convert(x, y, m_units, toUnits);
}
