#pragma once

#include <QHash>
#include <QString>

#include "zones/Property.h"

class QDomElement;

// Rebuilds zone properties from their "property" elements by type name; derived factories
// register their creators when constructed.
class PropertyFactory {
 public:
  using PropertyCreator = Property::Ptr (*)(const QDomElement& element);

  virtual ~PropertyFactory() = default;

  void registerCreator(const QString& type, PropertyCreator creator);
  // Null for an unknown or absent "type".
  Property::Ptr createProperty(const QDomElement& element) const;

 private:
  QHash<QString, PropertyCreator> m_creators;
};
