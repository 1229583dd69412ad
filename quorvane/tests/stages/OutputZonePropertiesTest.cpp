/*
 * Checks how zone properties travel through XML, and how sets of zones are compared and cleared of
 * automatic zones. Properties are written with toXml and read back through a factory, with one
 * factory for picture zones and another for fill zones. In the cases here, a missing or unknown
 * value gives a property with a fallback value instead of no property. Two small helpers supply
 * the parsed elements and the zones.
 */
#include <gtest/gtest.h>

#include <QDomDocument>

#include "output/FillColorProperty.h"
#include "output/PictureLayerProperty.h"
#include "output/PictureZones.h"
#include "output/ZoneCategoryProperty.h"
#include "output/ZonePropFactories.h"
#include "output/ZoneSetComparison.h"
#include "zones/ZoneSet.h"

namespace {

// Each call reloads the one shared document, so an element is meant to be used before the next
// call. The tests pass it straight to a factory.
QDomElement zonePropertyElement(const QString& xml) {
  static QDomDocument doc;  // keeps the returned elements alive
  doc.setContent(xml);
  return doc.documentElement();
}

// Without a property the zone gets an empty set, not a null entry. The comparison tests rely on
// the difference between no property and a property holding its default.
Zone zoneWith(const QPolygonF& polygon, const Property::Ptr& property = nullptr) {
  PropertySet properties;
  if (property) properties.locateOrReplace(property);
  return Zone(ZoneSpline(polygon), properties);
}

TEST(OutputZonePropertiesTest, FillColoursAreOpaqueAndReadBackAsWritten) {
  const output::FillColorProperty translucent(QColor(10, 200, 30, 40));
  // QColor equality includes alpha, so this also shows that the alpha of 40 became 255.
  EXPECT_EQ(translucent.color(), QColor(10, 200, 30));
  QDomDocument doc;
  const QDomElement written = translucent.toXml(doc, "property");
  EXPECT_EQ(written.attribute("type"), "FillColorProperty");
  const output::FillZonePropFactory factory;
  const auto read =
      std::dynamic_pointer_cast<output::FillColorProperty>(factory.createProperty(written));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->color(), QColor(10, 200, 30));

  const struct {
    const char* xml;
    QColor color;
  } cases[] = {{"<property type='FillColorProperty'/>", Qt::black},
               {"<property type='FillColorProperty' color='#00ff00'/>", Qt::green},
               {"<property type='FillColorProperty' color='no colour'/>", Qt::black}};
  for (const auto& c : cases) {
    const auto property = std::dynamic_pointer_cast<output::FillColorProperty>(
        factory.createProperty(zonePropertyElement(c.xml)));
    ASSERT_TRUE(property) << c.xml;
    // An invalid QColor does not equal black, so the unreadable colour name must have been
    // replaced by a real black and not merely passed on.
    EXPECT_EQ(property->color(), c.color) << c.xml;
    EXPECT_EQ(property->color().alpha(), 255) << c.xml;
  }
  const output::FillColorProperty green(Qt::green);
  // The text has no alpha part, which loses nothing because the property keeps its colour opaque.
  EXPECT_EQ(green.toXml(doc, "property").attribute("color"), "#00ff00");
}

TEST(OutputZonePropertiesTest, LayersAndCategoriesReadTheirTextsCaseSensitively) {
  const output::PictureZonePropFactory factory;
  // 'Painter2' differs from a known text only in its capital letter and must end up as None, just
  // like a missing attribute.
  const struct {
    const char* xml;
    output::PictureLayerProperty::PictureLayer layer;
  } layers[] = {{"<property type='PictureZoneProperty' layer='eraser1'/>",
                 output::PictureLayerProperty::Eraser1},
                {"<property type='PictureZoneProperty' layer='painter2'/>",
                 output::PictureLayerProperty::Painter2},
                {"<property type='PictureZoneProperty' layer='eraser3'/>",
                 output::PictureLayerProperty::Eraser3},
                {"<property type='PictureZoneProperty' layer='Painter2'/>",
                 output::PictureLayerProperty::None},
                {"<property type='PictureZoneProperty'/>", output::PictureLayerProperty::None}};
  for (const auto& c : layers) {
    const auto property = std::dynamic_pointer_cast<output::PictureLayerProperty>(
        factory.createProperty(zonePropertyElement(c.xml)));
    ASSERT_TRUE(property) << c.xml;
    EXPECT_EQ(property->layer(), c.layer) << c.xml;
  }
  QDomDocument doc;
  const QDomElement none = output::PictureLayerProperty().toXml(doc, "property");
  EXPECT_EQ(none.attribute("type"), "PictureZoneProperty");
  EXPECT_EQ(none.attribute("layer"), "");

  const auto category = [&](const char* xml) {
    return std::dynamic_pointer_cast<output::ZoneCategoryProperty>(
               factory.createProperty(zonePropertyElement(xml)))
        ->zoneCategory();
  };
  EXPECT_EQ(category("<property type='ZoneCategoryProperty' zoneCategory='auto'/>"),
            output::ZoneCategoryProperty::Auto);
  // An unknown category falls back to Manual, not Auto, so such a zone is not taken for one that
  // removeAutoZones may delete.
  EXPECT_EQ(category("<property type='ZoneCategoryProperty' zoneCategory='Auto'/>"),
            output::ZoneCategoryProperty::Manual);
  EXPECT_EQ(output::ZoneCategoryProperty(output::ZoneCategoryProperty::Auto)
                .toXml(doc, "property")
                .attribute("zoneCategory"),
            "auto");
}

TEST(OutputZonePropertiesTest, PropertiesOfTheOtherKindOfZoneAreDroppedButTheZoneStays) {
  ZoneSet pictures;
  pictures.add(zoneWith(
      QPolygonF(QRectF(0, 0, 10, 10)),
      std::make_shared<output::PictureLayerProperty>(output::PictureLayerProperty::Eraser3)));
  QDomDocument doc;
  const QDomElement xml = pictures.toXml(doc, "fill-zones");
  // The fill zone factory has no use for a picture layer. Reading must skip that property without
  // leaving an entry behind and without losing the outline.
  const ZoneSet read(xml, output::FillZonePropFactory());
  ASSERT_EQ(read.size(), 1u);
  EXPECT_TRUE(read.begin()->properties().empty());
}

TEST(OutputZonePropertiesTest, ZoneSetsCompareByOutlineAndByLayerOrColour) {
  const QPolygonF square(QRectF(0, 0, 10, 10));
  ZoneSet noLayer;
  noLayer.add(zoneWith(square));
  ZoneSet noneLayer;
  noneLayer.add(zoneWith(square, std::make_shared<output::PictureLayerProperty>()));
  ZoneSet painter;
  painter.add(zoneWith(square, std::make_shared<output::PictureLayerProperty>(
                                   output::PictureLayerProperty::Painter2)));
  // A zone without a layer property equals one whose layer is None.
  EXPECT_TRUE(output::pictureZonesEqual(noLayer, noneLayer));
  EXPECT_FALSE(output::pictureZonesEqual(noLayer, painter));
  // The number of zones counts too, even when the extra zone carries no properties.
  EXPECT_FALSE(output::pictureZonesEqual(noLayer, ZoneSet()));

  ZoneSet noColour;
  noColour.add(zoneWith(square));
  // A polygon made from a rectangle repeats its first corner as a fifth point, while this one
  // lists four corners starting at (10, 10). Neither the starting corner nor the repeated point
  // may affect the result.
  ZoneSet white;
  // The same square from another corner: equal up to edge order.
  white.add(zoneWith(QPolygonF({square[2], square[3], square[0], square[1]}),
                     std::make_shared<output::FillColorProperty>(Qt::white)));
  ZoneSet red;
  red.add(zoneWith(square, std::make_shared<output::FillColorProperty>(Qt::red)));
  // In this comparison a zone without a colour counts as white. That differs from reading a colour
  // property without a value, which gives black.
  EXPECT_TRUE(output::fillZonesEqual(noColour, white));
  EXPECT_FALSE(output::fillZonesEqual(noColour, red));
}

TEST(OutputZonePropertiesTest, AutomaticZonesAreRemovedAndTheOthersKeepTheirOrder) {
  ZoneSet zones;
  zones.add(zoneWith(QPolygonF(QRectF(0, 0, 1, 1))));
  // The automatic zone sits between two others, so its removal has to leave both neighbours in
  // place and in order.
  zones.add(output::makeAutoPictureZone(QPolygonF(QRectF(5, 5, 3, 3))));
  zones.add(zoneWith(QPolygonF(QRectF(9, 9, 2, 2)), std::make_shared<output::ZoneCategoryProperty>(
                                                        output::ZoneCategoryProperty::Manual)));
  // Refers to a zone inside the set, so it may only be used before removeAutoZones erases that
  // zone.
  const Zone& automatic = *std::next(zones.begin());
  EXPECT_EQ(automatic.properties().find<output::PictureLayerProperty>()->layer(),
            output::PictureLayerProperty::Painter2);
  output::removeAutoZones(zones);
  ASSERT_EQ(zones.size(), 2u);
  // The first zone has no category property at all and is kept just like the one marked Manual.
  // The bounding boxes tell which zones are left.
  EXPECT_EQ(zones.begin()->spline().toPolygon().boundingRect(), QRectF(0, 0, 1, 1));
  EXPECT_EQ(std::next(zones.begin())->spline().toPolygon().boundingRect(), QRectF(9, 9, 2, 2));
}

}  // namespace
