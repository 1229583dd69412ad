#pragma once

#include "zones/Property.h"

namespace output {

// How a picture zone changes the automatic picture mask.
class PictureLayerProperty : public Property {
 public:
  enum PictureLayer : int { None = 0, Eraser1 = 1, Painter2 = 2, Eraser3 = 3 };

  explicit PictureLayerProperty(PictureLayer layer = None) : m_layer(layer) {}
  // Attribute "layer" ("eraser1", "painter2", "eraser3"; anything else None).
  static Property::Ptr construct(const QDomElement& element);

  PictureLayer layer() const { return m_layer; }
  void setLayer(PictureLayer layer) { m_layer = layer; }

  Property::Ptr clone() const override { return std::make_shared<PictureLayerProperty>(*this); }
  // Type "PictureZoneProperty", the name older settings files use.
  QDomElement toXml(QDomDocument& doc, const QString& name) const override;

 private:
  PictureLayer m_layer;
};

}  // namespace output
