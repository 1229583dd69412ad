#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "zones/Property.h"

class PropertyFactory;
class QDomDocument;
class QDomElement;
class QString;

// At most one property of each class; copies are deep.
class PropertySet {
 public:
  using Ptr = std::shared_ptr<PropertySet>;

  PropertySet() = default;
  // Every "property" child the factory knows; a later one replaces one of the same class.
  PropertySet(const QDomElement& element, const PropertyFactory& factory);
  PropertySet(const PropertySet& other);
  // Leaves this set as it was if copying fails.
  PropertySet& operator=(const PropertySet& other);
  virtual ~PropertySet() = default;

  void swap(PropertySet& other) { m_props.swap(other.m_props); }
  bool empty() const { return m_props.empty(); }

  QDomElement toXml(QDomDocument& doc, const QString& name) const;

  template <typename T>
  std::shared_ptr<T> find() const {
    const auto it = m_props.find(std::type_index(typeid(T)));
    return it == m_props.end() ? nullptr : std::static_pointer_cast<T>(it->second);
  }
  // The stored one, or a default that is not stored.
  template <typename T>
  std::shared_ptr<T> findOrDefault() const {
    if (std::shared_ptr<T> found = find<T>()) return found;
    return std::make_shared<T>();
  }
  // The stored one, or a default that is stored first.
  template <typename T>
  std::shared_ptr<T> locateOrCreate() {
    if (std::shared_ptr<T> found = find<T>()) return found;
    auto made = std::make_shared<T>();
    m_props[std::type_index(typeid(T))] = made;
    return made;
  }
  // Stored under its dynamic class, replacing one of the same class.
  void locateOrReplace(const Property::Ptr& property);

 private:
  std::unordered_map<std::type_index, Property::Ptr> m_props;
};
