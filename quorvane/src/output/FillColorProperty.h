#pragma once

#include <QColor>

#include "zones/Property.h"

namespace output {

// The colour a fill zone paints into the output; always opaque.
class FillColorProperty : public Property {
 public:
  // White: what a fill zone without a colour of its own paints.
  FillColorProperty() : FillColorProperty(Qt::white) {}
  explicit FillColorProperty(const QColor& color) : m_rgb(color.rgb()) {}
  // Attribute "color" as QColor reads it; absent or unreadable gives opaque black.
  static Property::Ptr construct(const QDomElement& element);

  QColor color() const { return QColor::fromRgb(m_rgb); }
  void setColor(const QColor& color) { m_rgb = color.rgb(); }

  Property::Ptr clone() const override { return std::make_shared<FillColorProperty>(*this); }
  QDomElement toXml(QDomDocument& doc, const QString& name) const override;

 private:
  QRgb m_rgb;
};

}  // namespace output
