/*
 * Covers the per-page settings store, quarter-turn rotations and the providers that order pages.
 * Settings are checked for copy semantics, for path remapping and for reading incomplete or
 * damaged XML. Rotations are checked through their angle, the size they give and the points they
 * map. The ordering tests feed pages with an "incomplete" flag into precedes(), and for the
 * deviation order a DeviationMap supplies the number that ranks the finished pages.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <cmath>
#include <limits>

#include "QtPrinters.h"
#include "core/ImageSettings.h"
#include "core/OrderByCompletenessProvider.h"
#include "core/OrderByDeviationProvider.h"
#include "core/OrthogonalRotation.h"
#include "core/RemappablePath.h"

namespace {

// Each path stands for an image with page number 0, so tests differ only in path and, where given,
// in the half of the page.
PageId settingsPage(const char* path, PageId::SubPage subPage = PageId::Single) {
  return PageId(ImageId(path, 0), subPage);
}

// Puts "/new" in front of whatever it is given. The path arrives as a RemappablePath and so is
// already normalized.
class PrefixRemapper : public PathRemapper {
 public:
  QString substitutionPathFor(const RemappablePath& path) const override {
    return "/new" + path.path();
  }
};

// A page without settings gives a null pointer, which callers must check. The key includes the
// sub-page, so settings for the whole page say nothing about its left half.
TEST(ImageSettingsTest, StoresCopiesPerPage) {
  ImageSettings settings;
  EXPECT_EQ(settings.getPageParams(settingsPage("/a.tif")), nullptr);
  settings.setPageParams(settingsPage("/a.tif"), {imageproc::BinaryThreshold(140), false});
  auto copy = settings.getPageParams(settingsPage("/a.tif"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(int(copy->getBwThreshold()), 140);
  EXPECT_FALSE(copy->isBlackOnWhite());
  // Changing the returned object must not reach the store; a change counts only after
  // setPageParams().
  copy->setBwThreshold(imageproc::BinaryThreshold(10));
  EXPECT_EQ(int(settings.getPageParams(settingsPage("/a.tif"))->getBwThreshold()), 140);
  EXPECT_EQ(settings.getPageParams(settingsPage("/a.tif", PageId::Left)), nullptr);

  // A second call for the same page replaces the first value.
  settings.setPageParams(settingsPage("/a.tif"), {imageproc::BinaryThreshold(90), true});
  EXPECT_EQ(int(settings.getPageParams(settingsPage("/a.tif"))->getBwThreshold()), 90);
  settings.clear();
  EXPECT_EQ(settings.getPageParams(settingsPage("/a.tif")), nullptr);
}

// Remapping replaces the key and leaves the rest: "/old/./b.tif" is normalized to "/old/b.tif" and
// becomes "/new/old/b.tif", still page 3, right half, threshold 77. The old key must be gone, or
// the page would have settings under two paths.
TEST(ImageSettingsTest, RemapsPathsKeepingPagesAndParams) {
  ImageSettings settings;
  const PageId right(ImageId("/old/./b.tif", 3), PageId::Right);
  settings.setPageParams(right, {imageproc::BinaryThreshold(77), true});
  settings.remapPaths(PrefixRemapper());
  EXPECT_EQ(settings.getPageParams(right), nullptr);
  const auto moved = settings.getPageParams(PageId(ImageId("/new/old/b.tif", 3), PageId::Right));
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(int(moved->getBwThreshold()), 77);
}

// A default object and an element with missing attributes are not the same. The default is black
// on white, but an absent blackOnWhite attribute reads as false.
TEST(ImageSettingsTest, PageParamsXml) {
  QDomDocument doc;
  const ImageSettings::PageParams defaults;
  EXPECT_TRUE(defaults.isBlackOnWhite());
  EXPECT_EQ(int(defaults.getBwThreshold()), 0);
  const QDomElement element = defaults.toXml(doc, "image-params");
  EXPECT_EQ(element.attribute("blackOnWhite"), "1");
  EXPECT_EQ(element.attribute("bwThreshold"), "0");
  EXPECT_TRUE(ImageSettings::PageParams(element).isBlackOnWhite());

  QDomElement partial = doc.createElement("image-params");
  partial.setAttribute("bwThreshold", "140");
  const ImageSettings::PageParams read(partial);
  EXPECT_EQ(int(read.getBwThreshold()), 140);
  EXPECT_FALSE(read.isBlackOnWhite());

  // Unreadable values fall back instead of failing: "dark" gives threshold 0. The flag is written
  // as "1", and the word "true" is not accepted for it.
  QDomElement damaged = doc.createElement("image-params");
  damaged.setAttribute("bwThreshold", "dark");
  damaged.setAttribute("blackOnWhite", "true");
  EXPECT_EQ(int(ImageSettings::PageParams(damaged).getBwThreshold()), 0);
  EXPECT_FALSE(ImageSettings::PageParams(damaged).isBlackOnWhite());
}

// Builds a rotation from clockwise steps, so rotation(3) is 270 degrees and rotation(4) is back at
// none.
OrthogonalRotation rotation(int quarterTurns) {
  OrthogonalRotation r;
  for (int i = 0; i < quarterTurns; ++i) r.rotateClockwise();
  return r;
}

// Turns wrap in both directions: 270 plus a quarter is 0, and a quarter back from 0 is 270. Odd
// numbers of turns swap width and height, even ones keep them.
TEST(OrthogonalRotationTest, TurnsAndSizes) {
  OrthogonalRotation r = rotation(3);
  EXPECT_EQ(r.toDegrees(), 270);
  r.rotateClockwise();
  EXPECT_EQ(r.toDegrees(), 0);
  r.rotateCounterClockwise();
  EXPECT_EQ(r.toDegrees(), 270);
  EXPECT_EQ(rotation(1).rotateSize(QSize(300, 200)), QSize(200, 300));
  EXPECT_EQ(rotation(2).rotateSize(QSize(300, 200)), QSize(300, 200));
  EXPECT_EQ(rotation(3).rotateSize(QSize(300, 200)), QSize(200, 300));
  EXPECT_NE(rotation(1), rotation(3));
  EXPECT_EQ(rotation(4), OrthogonalRotation());
}

// The transform turns and then shifts, so the turned image starts at (0, 0) again. For 300 x 200,
// one clockwise turn maps (x, y) to (200 - y, x): the top left corner goes to (200, 0) and the
// bottom left to (0, 0). Two turns give (300 - x, 200 - y), three give (y, 300 - x).
TEST(OrthogonalRotationTest, TransformKeepsTheImageInThePositiveQuadrant) {
  const double w = 300;
  const double h = 200;
  const struct {
    int quarterTurns;
    QPointF from, to;
  } cases[] = {
      {0, {w, h}, {w, h}}, {1, {0, 0}, {h, 0}}, {1, {0, h}, {0, 0}}, {1, {w, h}, {0, w}},
      {2, {w, h}, {0, 0}}, {2, {0, 0}, {w, h}}, {3, {0, 0}, {0, w}}, {3, {w, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    const QPointF mapped = rotation(c.quarterTurns).transform(QSizeF(w, h)).map(c.from);
    EXPECT_NEAR(mapped.x(), c.to.x(), 1e-9) << c.quarterTurns;
    EXPECT_NEAR(mapped.y(), c.to.y(), 1e-9) << c.quarterTurns;
  }
  EXPECT_TRUE(OrthogonalRotation().transform(QSizeF(w, h)).isIdentity());
}

TEST(OrthogonalRotationTest, Xml) {
  QDomDocument doc;
  const QDomElement element = rotation(3).toXml(doc, "rotation");
  EXPECT_EQ(element.attribute("degrees"), "270");
  EXPECT_EQ(OrthogonalRotation(element), rotation(3));
  // Just the quarter-turn angles are taken from XML, without wrapping: "-90" reads as 0 and not as
  // 270.
  for (const char* damaged : {"", "45", "-90", "360", "ninety"}) {
    QDomElement e = doc.createElement("rotation");
    e.setAttribute("degrees", damaged);
    EXPECT_EQ(OrthogonalRotation(e).toDegrees(), 0) << damaged;
  }
}

// The flag after each page says that it is incomplete. Pages with equal flags precede each other
// in both directions, so precedes() behaves like "not after" and not like the strict comparison
// std::sort requires.
TEST(PageOrderTest, CompletenessAndItsReverse) {
  const auto order = std::make_shared<OrderByCompletenessProvider>();
  const auto reversed = order->reversed();
  const PageId a = settingsPage("/a");
  const PageId b = settingsPage("/b");
  EXPECT_TRUE(order->precedes(a, false, b, true));  // finished first
  EXPECT_FALSE(order->precedes(a, true, b, false));
  EXPECT_TRUE(reversed->precedes(a, true, b, false));  // unfinished first
  EXPECT_FALSE(reversed->precedes(a, false, b, true));
  EXPECT_TRUE(order->precedes(a, true, b, true));
  EXPECT_TRUE(reversed->precedes(a, false, b, false));
  // Reversing twice gives the first order again.
  EXPECT_TRUE(reversed->reversed()->precedes(a, false, b, true));
}

// reversed() has to share ownership of the provider it wraps, so the provider must already be held
// by a shared_ptr.
TEST(PageOrderTest, UnsharedProviderCannotBeReversed) {
  const OrderByCompletenessProvider onStack;
  EXPECT_THROW(onStack.reversed(), std::bad_weak_ptr);
}

// The deviation is the distance from the mean. Values 1, 2 and 6 have mean 3 and deviations 2, 1
// and 3. Their squares add up to 14, and dividing by n - 1 = 2 gives the 7 under the root.
TEST(DeviationMapTest, DeviationFromTheMean) {
  DeviationMap map;
  map.insertOrAssign(settingsPage("/1"), 1);
  EXPECT_EQ(map.deviationOf(settingsPage("/1")), 0.0);  // a single value
  map.insertOrAssign(settingsPage("/2"), 2);
  map.insertOrAssign(settingsPage("/6"), 6);
  EXPECT_DOUBLE_EQ(map.deviationOf(settingsPage("/1")), 2);
  EXPECT_DOUBLE_EQ(map.deviationOf(settingsPage("/2")), 1);
  EXPECT_DOUBLE_EQ(map.deviationOf(settingsPage("/6")), 3);
  // -1 marks a page without a usable value; a real deviation is a distance and cannot be negative.
  EXPECT_EQ(map.deviationOf(settingsPage("/none")), -1.0);
  EXPECT_DOUBLE_EQ(map.getMeanValue(), 3);
  EXPECT_DOUBLE_EQ(map.getStandardDeviation(), std::sqrt(7.0));

  // A NaN let into the sum would turn the mean, and with it the deviation of each page, into NaN.
  map.insertOrAssign(settingsPage("/nan"), std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(map.deviationOf(settingsPage("/nan")), -1.0);
  EXPECT_DOUBLE_EQ(map.deviationOf(settingsPage("/6")), 3);  // NaN counts in no statistic
  // With 1, 2 and 9 the mean moves to 4, so 9 deviates by 5. A mean kept from before the change
  // would give 6.
  map.insertOrAssign(settingsPage("/6"), 9);                 // a change refreshes the mean
  EXPECT_DOUBLE_EQ(map.deviationOf(settingsPage("/6")), 5);
}

// The deviations here are 2 for "/1", 1 for "/2" and 3 for "/6", so the order is "/6", "/1", "/2".
// The incomplete flag is compared before them: "/none" has no value and sorts last when finished,
// yet comes first when unfinished.
TEST(DeviationMapTest, OrderPutsUnfinishedThenLargestDeviationFirst) {
  DeviationMap map;
  map.insertOrAssign(settingsPage("/1"), 1);
  map.insertOrAssign(settingsPage("/2"), 2);
  map.insertOrAssign(settingsPage("/6"), 6);
  const auto order = std::make_shared<OrderByDeviationProvider>(map);
  EXPECT_TRUE(order->precedes(settingsPage("/6"), false, settingsPage("/1"), false));
  EXPECT_TRUE(order->precedes(settingsPage("/1"), false, settingsPage("/2"), false));
  EXPECT_FALSE(order->precedes(settingsPage("/2"), false, settingsPage("/1"), false));
  EXPECT_TRUE(
      order->precedes(settingsPage("/2"), false, settingsPage("/none"), false));  // -1 sorts last
  EXPECT_TRUE(order->precedes(settingsPage("/none"), true, settingsPage("/6"), false));
  EXPECT_FALSE(order->precedes(settingsPage("/6"), false, settingsPage("/none"), true));
  // Reversed, the smaller deviation leads: 1 for "/2" comes before 3 for "/6".
  EXPECT_TRUE(order->reversed()->precedes(settingsPage("/2"), false, settingsPage("/6"), false));
}

}  // namespace
