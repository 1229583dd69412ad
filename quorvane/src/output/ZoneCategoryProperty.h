#pragma once

#include "zones/Property.h"

namespace output {

// Tells picture zones the rendering found from zones the user drew.
class ZoneCategoryProperty : public Property {
 public:
  enum ZoneCategory : int { Manual = 0, Auto = 1 };

  explicit ZoneCategoryProperty(ZoneCategory category = Manual) : m_category(category) {}
  // Attribute "zoneCategory": "auto" gives Auto, anything else Manual.
  static Property::Ptr construct(const QDomElement& element);

  ZoneCategory zoneCategory() const { return m_category; }

  Property::Ptr clone() const override { return std::make_shared<ZoneCategoryProperty>(*this); }
  QDomElement toXml(QDomDocument& doc, const QString& name) const override;

 private:
  ZoneCategory m_category;
};

}  // namespace output
