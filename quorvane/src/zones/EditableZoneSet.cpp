/*
 * Keeps the zones in a list for their order and an index from spline address to list entry for
 * lookup, so each addition or removal must change both.
 */
#include "zones/EditableZoneSet.h"

void EditableZoneSet::addZone(const EditableSpline::Ptr& spline) {
  addZone(spline, m_defaultProps);
}

void EditableZoneSet::addZone(const EditableSpline::Ptr& spline, const PropertySet& properties) {
  auto copy = std::make_shared<PropertySet>(properties);
  if (m_index.count(spline.get())) return;
  m_entries.push_back(Entry{spline, std::move(copy)});
  // List iterators survive changes to other entries, so the index can hold them. The entry's
  // shared pointer keeps the address from being reused meanwhile.
  m_index.emplace(spline.get(), std::prev(m_entries.end()));
}

void EditableZoneSet::removeZone(const EditableSpline::Ptr& spline) {
  const auto it = m_index.find(spline.get());
  if (it == m_index.end()) return;
  m_entries.erase(it->second);
  // Erased by iterator, because spline may refer to the pointer inside the entry just removed.
  m_index.erase(it);
}

PropertySet::Ptr EditableZoneSet::propertiesFor(const EditableSpline::Ptr& spline) const {
  const auto it = m_index.find(spline.get());
  return it == m_index.end() ? nullptr : it->second->properties;
}
