#pragma once

#include "zones/PropertySet.h"
#include "zones/ZoneSpline.h"

class PropertyFactory;

// A stored zone: its outline and its properties, by value.
class Zone {
 public:
  Zone(const ZoneSpline& spline, const PropertySet& properties = PropertySet())
      : m_spline(spline), m_properties(properties) {}
  // The first "spline" and "properties" children; a missing one reads as empty.
  Zone(const QDomElement& element, const PropertyFactory& factory);

  const ZoneSpline& spline() const { return m_spline; }
  const PropertySet& properties() const { return m_properties; }
  PropertySet& properties() { return m_properties; }
  // Three points at least, or four when the first three end where they start.
  bool isValid() const;
  QDomElement toXml(QDomDocument& doc, const QString& name) const;

 private:
  ZoneSpline m_spline;
  PropertySet m_properties;
};
