#pragma once

#include <QObject>
#include <list>
#include <unordered_map>

#include "zones/EditableSpline.h"
#include "zones/PropertySet.h"

// The zones a zone editor edits, in the order they were added. Each spline occurs once and is
// found by its identity. The interactions call commit() when an edit is finished.
class EditableZoneSet : public QObject {
  Q_OBJECT

  struct Entry {
    EditableSpline::Ptr spline;
    PropertySet::Ptr properties;
  };
  using EntryList = std::list<Entry>;

 public:
  // A handle to one entry; copies share the entry's spline and properties, which stay valid
  // after the entry is removed.
  class Zone {
   public:
    const EditableSpline::Ptr& spline() const { return m_entry.spline; }
    const PropertySet::Ptr& properties() const { return m_entry.properties; }

   private:
    friend class EditableZoneSet;
    explicit Zone(const Entry& entry) : m_entry(entry) {}
    Entry m_entry;
  };

  class const_iterator {
   public:
    explicit const_iterator(EntryList::const_iterator it) : m_it(it) {}
    Zone operator*() const { return Zone(*m_it); }
    const_iterator& operator++() {
      ++m_it;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return m_it == other.m_it; }
    bool operator!=(const const_iterator& other) const { return m_it != other.m_it; }

   private:
    EntryList::const_iterator m_it;
  };

  EditableZoneSet() = default;

  // New zones get a copy of the default properties; an already present spline keeps its own.
  void addZone(const EditableSpline::Ptr& spline);
  void addZone(const EditableSpline::Ptr& spline, const PropertySet& properties);
  void removeZone(const EditableSpline::Ptr& spline);
  // Null for a spline that is not here.
  PropertySet::Ptr propertiesFor(const EditableSpline::Ptr& spline) const;
  void setDefaultProperties(const PropertySet& properties) { m_defaultProps = properties; }
  const PropertySet& defaultProperties() const { return m_defaultProps; }
  void commit() { emit committed(); }

  bool empty() const { return m_entries.empty(); }
  size_t size() const { return m_entries.size(); }
  const_iterator begin() const { return const_iterator(m_entries.begin()); }
  const_iterator end() const { return const_iterator(m_entries.end()); }

 signals:
  void committed();

 private:
  EntryList m_entries;
  std::unordered_map<const EditableSpline*, EntryList::iterator> m_index;
  PropertySet m_defaultProps;
};
