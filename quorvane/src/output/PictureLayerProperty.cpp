/*
 * Turns the layer of a picture zone into a settings word and back, with one name table serving
 * both directions.
 */
#include "output/PictureLayerProperty.h"

#include <QDomDocument>
#include <QDomElement>

namespace output {

namespace {

// Indexed by PictureLayer, so the order must follow the enum's values: Painter2 is 2 and finds
// "painter2".
const char* const kPictureLayerNames[] = {"", "eraser1", "painter2", "eraser3"};

}  // namespace

Property::Ptr PictureLayerProperty::construct(const QDomElement& element) {
  const QString text = element.attribute("layer");
  for (int layer = Eraser1; layer <= Eraser3; ++layer) {
    if (text == kPictureLayerNames[layer]) {
      return std::make_shared<PictureLayerProperty>(PictureLayer(layer));
    }
  }
  return std::make_shared<PictureLayerProperty>(None);
}

QDomElement PictureLayerProperty::toXml(QDomDocument& doc, const QString& name) const {
  QDomElement element = doc.createElement(name);
  element.setAttribute("type", "PictureZoneProperty");
  // A value cast from outside the enum would index past the table; written as empty, it reads back
  // as None.
  element.setAttribute("layer",
                       m_layer >= None && m_layer <= Eraser3 ? kPictureLayerNames[m_layer] : "");
  return element;
}

}  // namespace output
