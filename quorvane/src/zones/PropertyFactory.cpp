#include "zones/PropertyFactory.h"

#include <QDomElement>

void PropertyFactory::registerCreator(const QString& type, PropertyCreator creator) {
  m_creators[type] = creator;
}

Property::Ptr PropertyFactory::createProperty(const QDomElement& element) const {
  const auto it = m_creators.constFind(element.attribute("type"));
  if (it == m_creators.constEnd()) return nullptr;
  return (*it)(element);
}
