#pragma once

#include <memory>

class QDomDocument;
class QDomElement;
class QString;

// One property of a zone. A class is registered in a PropertyFactory under one type name, which
// its toXml writes as the "type" attribute.
class Property {
 public:
  using Ptr = std::shared_ptr<Property>;

  virtual ~Property() = default;
  // An independent copy of the same class.
  virtual Ptr clone() const = 0;
  virtual QDomElement toXml(QDomDocument& doc, const QString& name) const = 0;
};
