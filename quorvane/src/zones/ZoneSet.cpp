/*
 * Reads and writes a page's zones as sibling "zone" elements in list order; the tag must be the
 * same in both directions, or saved zones are skipped on loading.
 */
#include "zones/ZoneSet.h"

#include <QDomDocument>

ZoneSet::ZoneSet(const QDomElement& element, const PropertyFactory& factory) {
  for (QDomElement child = element.firstChildElement("zone"); !child.isNull();
       child = child.nextSiblingElement("zone")) {
    Zone zone(child, factory);
    if (zone.isValid()) m_zones.push_back(std::move(zone));
  }
}

QDomElement ZoneSet::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  for (const Zone& zone : m_zones) element.appendChild(zone.toXml(doc, "zone"));
  return element;
}
