/*
 * Stores a picture zone's category as an XML attribute and reads it back.
 */
#include "output/ZoneCategoryProperty.h"

#include <QDomDocument>
#include <QDomElement>

namespace output {

Property::Ptr ZoneCategoryProperty::construct(const QDomElement& element) {
  // The match is case-sensitive, and a missing attribute gives Manual too.
  return std::make_shared<ZoneCategoryProperty>(
      element.attribute("zoneCategory") == "auto" ? Auto : Manual);
}

QDomElement ZoneCategoryProperty::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  // Must equal the key under which PictureZonePropFactory registers construct().
  element.setAttribute("type", "ZoneCategoryProperty");
  const char* text = m_category == Manual ? "manual" : m_category == Auto ? "auto" : "";
  element.setAttribute("zoneCategory", text);
  return element;
}

}  // namespace output
