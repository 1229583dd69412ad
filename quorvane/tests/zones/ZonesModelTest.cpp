/*
 * Checks the zone data classes without a window: vertex rings, stored splines, validity, property
 * sets and the XML form. Points usually go from a polygon through an EditableSpline into a
 * ZoneSpline, then into Zone and ZoneSet, and in two tests are read from XML. The route decides
 * the expected result: a ring keeps the order of its points, while a ZoneSpline made directly from
 * a polygon reverses it. A closed EditableSpline repeats its first point in toPolygon(), whereas a
 * ZoneSpline made from a ring does not.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <stdexcept>

#include "ZoneTestSupport.h"
#include "zones/EditableSpline.h"
#include "zones/Zone.h"
#include "zones/ZoneSet.h"
#include "zones/ZoneSpline.h"

namespace {

QPolygonF zonesModelPolygon(std::initializer_list<QPointF> points) { return QPolygonF(points); }

// The stored form of a polygon kept in the given order.
ZoneSpline zonesModelSpline(const QPolygonF& polygon) {
  // The detour through a ring avoids the reversal that ZoneSpline applies to a plain polygon.
  EditableSpline ring;
  for (const QPointF& p : polygon) ring.appendVertex(p);
  return ZoneSpline(ring);
}

TEST(ZonesModelTest, APolygonBecomesARingWithoutItsRepeatedClosingPoint) {
  const QPolygonF square = zonesModelPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  EditableSpline ring(zonesModelSpline(square));
  EXPECT_TRUE(ring.isClosed());
  EXPECT_EQ(ring.toPolygon(), square);  // One closing point again.
  // Five points went in, but four are stored; the closing point is added only when the editable
  // ring is turned into a polygon.
  EXPECT_EQ(ZoneSpline(ring).toPolygon(), square.mid(0, 4));
  // No points and a single point end alike, as a closed ring without vertices whose firstVertex()
  // is null.
  for (const QPolygonF& tiny : {QPolygonF(), zonesModelPolygon({{5, 5}})}) {
    EditableSpline empty(zonesModelSpline(tiny));
    EXPECT_TRUE(empty.isClosed());
    EXPECT_FALSE(empty.firstVertex());
    EXPECT_TRUE(empty.toPolygon().isEmpty());
  }
}

TEST(ZonesModelTest, EdgesAndNeighboursFollowTheRingsClosure) {
  EditableSpline open;
  for (const QPointF& p : {QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)}) open.appendVertex(p);
  // Three vertices in an open ring make two edges; closing it adds the third, from the last vertex
  // back to the first.
  EXPECT_TRUE(open.hasAtLeastEdges(2));
  EXPECT_FALSE(open.hasAtLeastEdges(3));
  EXPECT_FALSE(open.lastVertex()->next(SplineVertex::IfClosed));
  open.setClosed(true);
  EXPECT_TRUE(open.hasAtLeastEdges(3));
  EXPECT_EQ(open.lastVertex()->next(SplineVertex::IfClosed), open.firstVertex());
  // Never stops at the last vertex even when the ring is closed, which is what lets the loop
  // further down end.
  EXPECT_FALSE(open.lastVertex()->next(SplineVertex::Never));

  // Starts from two points because a one-point polygon would give an empty ring. With one removed,
  // the remaining vertex is its own neighbour and counts as one edge.
  EditableSpline single(zonesModelSpline(zonesModelPolygon({{1, 1}, {2, 2}})));
  single.lastVertex()->remove();
  EXPECT_EQ(single.firstVertex()->next(SplineVertex::Always), single.firstVertex());
  EXPECT_TRUE(single.hasAtLeastEdges(1));
  EXPECT_FALSE(single.hasAtLeastEdges(2));

  const struct {
    QPolygonF polygon;
    bool hasThreeOthers;
  } cases[] = {{zonesModelPolygon({{0, 0}, {10, 0}, {10, 10}}), false},
               {zonesModelPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), true}};
  for (const auto& c : cases) {
    EditableSpline ring(zonesModelSpline(c.polygon));
    for (auto v = ring.firstVertex(); v; v = v->next(SplineVertex::Never)) {
      // The vertex itself is not counted, so three others need a ring of at least four; a triangle
      // gives false at each vertex.
      EXPECT_EQ(v->hasAtLeastOtherVertices(3), c.hasThreeOthers) << c.polygon.size();
    }
  }
}

TEST(ZonesModelTest, VerticesSplitAndLeaveTheRing) {
  EditableSpline ring(zonesModelSpline(zonesModelPolygon({{0, 0}, {10, 0}, {10, 10}})));
  const auto added = ring.firstVertex()->insertAfter(QPointF(5, -1));
  EXPECT_EQ(ring.toPolygon(), zonesModelPolygon({{0, 0}, {5, -1}, {10, 0}, {10, 10}, {0, 0}}));
  added->remove();
  // The next vertex, (10, 0), becomes the first, and the closing point in the polygon changes with
  // it.
  ring.firstVertex()->remove();
  EXPECT_EQ(ring.toPolygon(), zonesModelPolygon({{10, 0}, {10, 10}, {10, 0}}));
  // A vertex held outside survives its ring.
  SplineVertex::Ptr kept;
  {
    EditableSpline temporary(zonesModelSpline(zonesModelPolygon({{1, 2}, {3, 4}, {5, 6}})));
    // The shared pointer is taken inside the scope and read after the ring is gone.
    kept = temporary.lastVertex();
  }
  EXPECT_EQ(kept->point(), QPointF(5, 6));
}

TEST(ZonesModelTest, TheSentinelRefusesPointWork) {
  auto sentinel = std::make_shared<SentinelSplineVertex>();
  sentinel->linkToSelf();
  // The sentinel has no point of its own, so reading, setting or removing it throws instead of
  // giving a made-up value.
  EXPECT_THROW(sentinel->point(), std::logic_error);
  EXPECT_THROW(sentinel->setPoint(QPointF()), std::logic_error);
  EXPECT_THROW(sentinel->remove(), std::logic_error);
  // Undoes linkToSelf() before the test lets go of the sentinel.
  sentinel->detachFromRing();
}

TEST(ZonesModelTest, ZoneSplinesReverseForeignPolygonsAndMapPoints) {
  const QPolygonF abc = zonesModelPolygon({{1, 2}, {3, 4}, {5, 6}});
  EXPECT_EQ(ZoneSpline(abc).toPolygon(), zonesModelPolygon({{5, 6}, {3, 4}, {1, 2}}));
  // The reversal happens once, on construction; transforming keeps the reversed order, so (5, 6)
  // comes first and becomes (6, 7).
  EXPECT_EQ(ZoneSpline(abc).transformed(QTransform::fromTranslate(1, 1)).toPolygon(),
            zonesModelPolygon({{6, 7}, {4, 5}, {2, 3}}));
  EXPECT_EQ(ZoneSpline(abc)
                .transformed(ZoneSpline::PointMapper([](const QPointF& p) { return p * 2; }))
                .toPolygon(),
            zonesModelPolygon({{10, 12}, {6, 8}, {2, 4}}));
  // An empty mapper throws boost's own exception type; a handler for std::bad_function_call would
  // not catch it.
  EXPECT_THROW(ZoneSpline(abc).transformed(ZoneSpline::PointMapper()), boost::bad_function_call);
}

TEST(ZonesModelTest, ValidityDependsOnPointsAndTheirClosure) {
  // A zone needs three points once a repeated closing point is set aside. (0,0), (1,0), (0,0) has
  // three entries but only two count, while the last case has four and keeps three.
  const struct {
    QPolygonF polygon;
    bool valid;
  } cases[] = {
      {QPolygonF(), false},
      {zonesModelPolygon({{0, 0}, {1, 0}}), false},
      {zonesModelPolygon({{0, 0}, {1, 0}, {1, 1}}), true},
      {zonesModelPolygon({{0, 0}, {1, 0}, {0, 0}}), false},
      {zonesModelPolygon({{0, 0}, {1, 0}, {1, 1}, {0, 0}}), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Zone(zonesModelSpline(c.polygon)).isValid(), c.valid) << c.polygon.size();
  }
}

TEST(ZonesModelTest, ZoneSetsSurviveAnXmlRoundTripExactly) {
  TestPropertyFactory factory;
  ZoneSet set;
  PropertySet props;
  // 0.1 + 0.2 is not the double 0.3, so a writer that shortened the digits would be caught.
  props.locateOrReplace(std::make_shared<TestNumberProperty>(0.1 + 0.2));
  props.locateOrReplace(std::make_shared<TestLabelProperty>("photo"));
  // A repeating fraction, a tiny, a huge and a negative coordinate test how exactly numbers are
  // written as text.
  set.add(
      Zone(zonesModelSpline(zonesModelPolygon({{1.0 / 3, 2}, {1e-7, 1e9}, {-5.25, 7}})), props));
  // Has no properties, so that the last check can show that those of the first zone do not carry
  // over.
  set.add(Zone(zonesModelSpline(zonesModelPolygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}))));
  QDomDocument doc;
  const QDomElement element = set.toXml(doc, "zones");
  EXPECT_EQ(element.tagName(), "zones");

  const ZoneSet read(element, factory);
  // The loop steps through both sets together, so their sizes must agree first.
  ASSERT_EQ(read.size(), 2u);
  auto original = set.begin();
  for (const Zone& zone : read) {
    EXPECT_EQ(zone.spline().toPolygon(), original->spline().toPolygon());
    // QPointF's == allows a small relative error, so the polygon comparison above could pass on
    // nearly equal points. Comparing the coordinates as plain doubles demands exact equality.
    for (int i = 0; i < zone.spline().toPolygon().size(); ++i) {
      EXPECT_EQ(zone.spline().toPolygon()[i].x(), original->spline().toPolygon()[i].x());
      EXPECT_EQ(zone.spline().toPolygon()[i].y(), original->spline().toPolygon()[i].y());
    }
    ++original;
  }
  const PropertySet& first = read.begin()->properties();
  ASSERT_TRUE(first.find<TestNumberProperty>());
  EXPECT_EQ(first.find<TestNumberProperty>()->value, 0.1 + 0.2);
  EXPECT_EQ(first.find<TestLabelProperty>()->text, "photo");
  EXPECT_FALSE(std::next(read.begin())->properties().find<TestNumberProperty>());
}

TEST(ZonesModelTest, ReadingDropsInvalidZonesUnknownTypesAndKeepsTheLaterOfAClass) {
  QDomDocument doc;
  // The first zone falls to two points without its closing one and is dropped. In the second, the
  // unknown and the typeless property are skipped and value 2 replaces value 1. The foreign
  // element is ignored. In the third, the unreadable x and the missing coordinates count as 0,
  // giving (0,0), (0,3), (1,1).
  doc.setContent(QStringLiteral(
      "<zones>"
      "<zone><spline><point x='0' y='0'/><point x='1' y='0'/><point x='0' y='0'/></spline>"
      "</zone>"
      "<zone><spline><point x='0' y='0'/><point x='1' y='0'/><point x='1' y='1'/>"
      "<point x='0' y='0'/></spline><properties>"
      "<property type='test-number' value='1'/><property type='unknown'/>"
      "<property type='test-number' value='2'/><property/></properties></zone>"
      "<other/><zone><spline><point x='bad'/><point y='3'/><point x='1' y='1'/></spline></zone>"
      "</zones>"));
  TestPropertyFactory factory;
  const ZoneSet read(doc.documentElement(), factory);
  ASSERT_EQ(read.size(), 2u);
  // Reading keeps the closing point that stands in the XML, unlike the route through a ring, so
  // four points remain.
  EXPECT_EQ(read.begin()->spline().toPolygon().size(), 4);
  EXPECT_EQ(read.begin()->properties().find<TestNumberProperty>()->value, 2);
  EXPECT_EQ(std::next(read.begin())->spline().toPolygon(),
            zonesModelPolygon({{0, 0}, {0, 3}, {1, 1}}));
}

TEST(ZonesModelTest, PropertySetsCopyDeeplyAndMakeDefaults) {
  PropertySet set;
  set.locateOrReplace(std::make_shared<TestNumberProperty>(1));
  PropertySet copy(set);
  // Writing 5 through the copy must leave the 1 in the original, which shows that the properties
  // themselves were copied, not just pointers to them.
  copy.find<TestNumberProperty>()->value = 5;
  EXPECT_EQ(set.find<TestNumberProperty>()->value, 1);
  EXPECT_FALSE(set.find<TestLabelProperty>());
  // Returns a default object without putting it in the set, as the next check confirms;
  // locateOrCreate() below does insert, so text written through it stays.
  EXPECT_FALSE(set.findOrDefault<TestLabelProperty>()->text.size());
  EXPECT_FALSE(set.find<TestLabelProperty>());
  set.locateOrCreate<TestLabelProperty>()->text = "kept";
  EXPECT_EQ(set.find<TestLabelProperty>()->text, "kept");
  // Assignment replaces what the copy held, so its 5 turns back into 1.
  copy = set;
  EXPECT_EQ(copy.find<TestNumberProperty>()->value, 1);
}

TEST(ZonesModelTest, EditableZoneSetsKeepOrderIdentityAndTheirOwnProperties) {
  EditableZoneSet zones;
  PropertySet defaults;
  defaults.locateOrReplace(std::make_shared<TestNumberProperty>(3));
  zones.setDefaultProperties(defaults);
  // All three splines are empty and differ only as objects, so the set has to tell them apart by
  // pointer, not by content.
  auto a = std::make_shared<EditableSpline>();
  auto b = std::make_shared<EditableSpline>();
  auto c = std::make_shared<EditableSpline>();
  zones.addZone(a);
  PropertySet other;
  other.locateOrReplace(std::make_shared<TestNumberProperty>(9));
  zones.addZone(a, other);  // Already present: the first properties stay.
  zones.addZone(b);
  zones.addZone(c, other);
  EXPECT_EQ(zones.propertiesFor(a)->find<TestNumberProperty>()->value, 3);
  // Zone a received its own copy of the defaults: changing its value to 4 leaves the default at 3.
  zones.propertiesFor(a)->find<TestNumberProperty>()->value = 4;
  EXPECT_EQ(zones.defaultProperties().find<TestNumberProperty>()->value, 3);
  zones.removeZone(b);
  // A spline that is not in the set yields a null pointer.
  EXPECT_FALSE(zones.propertiesFor(b));
  std::vector<EditableSpline::Ptr> order;
  for (const EditableZoneSet::Zone& zone : zones) order.push_back(zone.spline());
  // Shared pointers compare by address, so this checks that the same objects remain in the order
  // they were added.
  EXPECT_EQ(order, (std::vector<EditableSpline::Ptr>{a, c}));
}

}  // namespace
