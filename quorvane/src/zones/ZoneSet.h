#pragma once

#include <list>

#include "zones/Zone.h"

class PropertyFactory;
class QDomDocument;
class QDomElement;
class QString;

// The zones of one page in the order they were added, which is also their XML order.
class ZoneSet {
 public:
  using const_iterator = std::list<Zone>::const_iterator;

  ZoneSet() = default;
  // Every valid "zone" child; invalid ones and other children are skipped.
  ZoneSet(const QDomElement& element, const PropertyFactory& factory);
  virtual ~ZoneSet() = default;

  void add(const Zone& zone) { m_zones.push_back(zone); }
  // Drops every zone the predicate accepts; the others keep their order.
  template <typename Predicate>
  void removeIf(Predicate predicate) {
    m_zones.remove_if(predicate);
  }
  bool empty() const { return m_zones.empty(); }
  size_t size() const { return m_zones.size(); }
  const_iterator begin() const { return m_zones.begin(); }
  const_iterator end() const { return m_zones.end(); }

  QDomElement toXml(QDomDocument& doc, const QString& name) const;

 private:
  std::list<Zone> m_zones;
};
