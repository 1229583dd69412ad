/*
 * Reads and writes a fill zone's colour as XML; name() gives #rrggbb, so no alpha is stored.
 */
#include "output/FillColorProperty.h"

#include <QDomDocument>
#include <QDomElement>

namespace output {

Property::Ptr FillColorProperty::construct(const QDomElement& element) {
  const QColor color(element.attribute("color"));
  // Black here, unlike the white of the default constructor.
  return std::make_shared<FillColorProperty>(color.isValid() ? color : QColor(Qt::black));
}

QDomElement FillColorProperty::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  element.setAttribute("type", "FillColorProperty");
  element.setAttribute("color", color().name());
  return element;
}

}  // namespace output
