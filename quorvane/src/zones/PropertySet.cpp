#include "zones/PropertySet.h"

#include <QDomDocument>

#include "zones/PropertyFactory.h"

PropertySet::PropertySet(const QDomElement& element, const PropertyFactory& factory) {
  for (QDomElement child = element.firstChildElement("property"); !child.isNull();
       child = child.nextSiblingElement("property")) {
    if (Property::Ptr property = factory.createProperty(child)) locateOrReplace(property);
  }
}

PropertySet::PropertySet(const PropertySet& other) {
  for (const auto& [type, property] : other.m_props) m_props.emplace(type, property->clone());
}

PropertySet& PropertySet::operator=(const PropertySet& other) {
  PropertySet copy(other);
  swap(copy);
  return *this;
}

QDomElement PropertySet::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  for (const auto& entry : m_props) element.appendChild(entry.second->toXml(doc, "property"));
  return element;
}

void PropertySet::locateOrReplace(const Property::Ptr& property) {
  const Property& object = *property;
  m_props[std::type_index(typeid(object))] = property;
}
