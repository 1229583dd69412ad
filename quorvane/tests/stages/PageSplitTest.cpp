/*
 * Checks page splitting from the geometry up to the running task: how an outline and cutter lines
 * give page areas, how layouts and layout types pass through XML and text, when stored settings
 * still hold, where the detector cuts, and which area each half passes on. The settings and
 * geometry tests need plain values only. The detector tests that look at pixels turn their pages
 * gray first, and the last test runs split and deskew tasks over the fixture's stages and reads
 * back what both stored.
 */
#include <gtest/gtest.h>

#include <QDomDocument>

#include "StageFixture.h"
#include "core/FilterData.h"
#include "core/TaskStatus.h"
#include "deskew/Filter.h"
#include "deskew/Task.h"
#include "page_split/Filter.h"
#include "page_split/LayoutDetector.h"
#include "page_split/Settings.h"
#include "page_split/Task.h"

namespace {

using page_split::PageLayout;

// Both resolution tags are set from the source, so the gray copy's resolution does not depend on
// what the format conversion carries over.
QImage grayOf(const QImage& image) {
  QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
  gray.setDotsPerMeterX(image.dotsPerMeterX());
  gray.setDotsPerMeterY(image.dotsPerMeterY());
  return gray;
}

// Two text blocks side by side, a gutter from `gutterBegin` to `gutterEnd`.
QImage spreadOf(QSize size, int gutterBegin, int gutterEnd) {
  // The left block starts at x 100 and ends at gutterBegin, so gutterBegin must be above 100 and
  // gutterEnd below the width minus 100. With a 1200 px width and a gutter from 660 to 760, the
  // blocks cover x 100 to 660 and 760 to 1100.
  QImage spread =
      textPage(size, 150, 0.0, 10, QRect(100, 100, gutterBegin - 100, size.height() - 200));
  const QImage right =
      textPage(size, 150, 0.0, 10,
               QRect(gutterEnd, 100, size.width() - 100 - gutterEnd, size.height() - 200));
  // Copying starts at gutterBegin, not gutterEnd, so the gutter itself comes from the right image,
  // which has no text there. Both images have the same size, which keeps every pixel index in
  // range.
  for (int y = 0; y < size.height(); ++y) {
    for (int x = gutterBegin; x < size.width(); ++x) spread.setPixel(x, y, right.pixel(x, y));
  }
  return spread;
}

TEST(PageLayoutTest, TypesCuttersAndLayoutTypes) {
  const QRectF rect(0, 0, 100, 50);
  const PageLayout uncut(rect);
  EXPECT_FALSE(uncut.isNull());
  EXPECT_TRUE(PageLayout().isNull());
  EXPECT_EQ(uncut.numCutters(), 0);
  EXPECT_EQ(uncut.toLayoutType(), page_split::SINGLE_PAGE_UNCUT);
  // An uncut layout still answers for cutter 0 with the left edge of its outline, although it
  // counts no cutters.
  EXPECT_EQ(uncut.cutterLine(0), QLineF(0, 0, 0, 50));

  // Two cutters make a single page between them: from x 10 to x 90, hence the width of 80 below.
  PageLayout cut(rect, QLineF(10, 0, 10, 50), QLineF(90, 0, 90, 50));
  EXPECT_EQ(cut.numCutters(), 2);
  EXPECT_EQ(cut.toLayoutType(), page_split::PAGE_PLUS_OFFCUT);
  EXPECT_EQ(cut.singlePageOutline().boundingRect(), QRectF(10, 0, 80, 50));
  // The left and right outlines belong to the two-page type, so a single cut page has none.
  EXPECT_TRUE(cut.leftPageOutline().isEmpty());
  // Changing the type to two pages leaves one split line, the former first cutter at x 10. Asking
  // for cutter 1 then gives that same line, and the one at x 90 no longer shows.
  cut.setType(PageLayout::TWO_PAGES);
  EXPECT_EQ(cut.cutterLine(1), QLineF(10, 0, 10, 50));
  EXPECT_EQ(cut.numCutters(), 1);

  // The split line may run either way; the pages meet on it.
  for (const QLineF& line : {QLineF(40, 0, 40, 50), QLineF(40, 50, 40, 0)}) {
    // The split at x 40 divides the width of 100 into 40 and 60, whichever end of the line comes
    // first.
    const PageLayout two(rect, line);
    EXPECT_EQ(two.toLayoutType(), page_split::TWO_PAGES);
    EXPECT_EQ(two.pageOutline(PageId::Left).boundingRect(), QRectF(0, 0, 40, 50));
    EXPECT_EQ(two.pageOutline(PageId::Right).boundingRect(), QRectF(40, 0, 60, 50));
    EXPECT_TRUE(two.pageOutline(PageId::Single).isEmpty());
  }
}

TEST(PageLayoutTest, XmlKeepsOnlyTheCuttersTheTypeUses) {
  // The order matches the type names below; the index also decides how many cutters are expected
  // in the XML.
  const PageLayout layouts[] = {
      PageLayout(QRectF(0, 0, 100, 50)),
      PageLayout(QRectF(0, 0, 100, 50), QLineF(10, 0, 12, 50), QLineF(90, 0, 88, 50)),
      PageLayout(QRectF(0, 0, 100, 50), QLineF(45.5, 0, 47.25, 50))};
  const char* types[] = {"single-uncut", "single-cut", "two-pages"};
  for (int i = 0; i < 3; ++i) {
    QDomDocument doc;
    const QDomElement element = layouts[i].toXml(doc, "pages");
    EXPECT_EQ(element.attribute("type"), types[i]);
    // Index 0 writes no cutter, index 1 writes both, and index 2 writes only the first.
    EXPECT_EQ(element.elementsByTagName("cutter1").size(), i == 0 ? 0 : 1);
    EXPECT_EQ(element.elementsByTagName("cutter2").size(), i == 1 ? 1 : 0);
    const PageLayout back(element);
    EXPECT_EQ(back.type(), layouts[i].type());
    EXPECT_EQ(back.outline(), layouts[i].outline());
    // Lines are compared exactly, so the slant and fractions such as 47.25 must survive. The uncut
    // layout has no cutters and skips this loop.
    for (int c = 0; c < layouts[i].numCutters(); ++c) {
      EXPECT_EQ(back.cutterLine(c), layouts[i].cutterLine(c));
    }
  }
  // An uncut layout comes back without its edge cutters.
  QDomDocument doc;
  EXPECT_EQ(PageLayout(PageLayout(QRectF(0, 0, 100, 50)).toXml(doc, "p")).cutterLine(0), QLineF());
}

TEST(PageSplitSettingsTest, LayoutTypeTextsAndCompatibility) {
  const struct {
    const char* text;
    page_split::LayoutType type;
  } texts[] = {{"single-uncut", page_split::SINGLE_PAGE_UNCUT},
               {"single-cut", page_split::PAGE_PLUS_OFFCUT},
               {"two-pages", page_split::TWO_PAGES},
               {"auto-detect", page_split::AUTO_LAYOUT_TYPE},
               {"", page_split::AUTO_LAYOUT_TYPE},
               {"TWO-PAGES", page_split::AUTO_LAYOUT_TYPE}};
  // Names are matched with their case, and a text that matches none, the empty one included, means
  // automatic detection.
  for (const auto& c : texts) EXPECT_EQ(page_split::parseLayoutType(c.text), c.type) << c.text;
  // A value without a name gives an empty text, which the parser above would read as automatic
  // detection.
  EXPECT_EQ(page_split::layoutTypeToString(page_split::LayoutType(4)), QString());

  const QSize size(300, 200);
  OrthogonalRotation turned;
  turned.rotateClockwise();
  const page_split::Dependencies stored(size, OrthogonalRotation(), page_split::TWO_PAGES);
  // All cases are held against a two-page result for the same 300 by 200 image. Asking for an
  // uncut page accepts it although the types differ, while asking for an offcut does not. One
  // pixel more in height refuses it, and a different rotation refuses even a manual result.
  const struct {
    page_split::Dependencies current;
    AutoManualMode storedMode;
    bool compatible;
  } cases[] = {
      {{size, OrthogonalRotation(), page_split::TWO_PAGES}, AutoManualMode::MODE_AUTO, true},
      {{size, OrthogonalRotation(), page_split::PAGE_PLUS_OFFCUT},
       AutoManualMode::MODE_AUTO,
       false},
      {{size, OrthogonalRotation(), page_split::SINGLE_PAGE_UNCUT},
       AutoManualMode::MODE_AUTO,
       true},
      {{QSize(300, 201), OrthogonalRotation(), page_split::TWO_PAGES},
       AutoManualMode::MODE_AUTO,
       false},
      {{size, turned, page_split::TWO_PAGES}, AutoManualMode::MODE_MANUAL, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.current.compatibleWith(stored, c.storedMode), c.compatible)
        << c.current.layoutType();
  }
  // In manual mode a differing type is no obstacle: an offcut layout is kept when two pages are
  // asked for. The automatic case above with these two types the other way round is refused.
  const page_split::Dependencies manualSingle(size, OrthogonalRotation(),
                                              page_split::PAGE_PLUS_OFFCUT);
  EXPECT_TRUE(page_split::Dependencies(size, OrthogonalRotation(), page_split::TWO_PAGES)
                  .compatibleWith(manualSingle, AutoManualMode::MODE_MANUAL));
}

TEST(PageSplitSettingsTest, AFixedLayoutTypeDropsAContradictingLayout) {
  page_split::Settings settings;
  const ImageId image("/scans/spread.jpg", 0);
  // An update changes only what was set on it; here that is the layout, and the image gets no type
  // of its own.
  page_split::Settings::PageUpdate detected;
  detected.setParams(page_split::Params(PageLayout(QRectF(0, 0, 100, 50), QLineF(50, 0, 50, 50)),
                                        page_split::Dependencies(), AutoManualMode::MODE_AUTO));
  settings.updatePage(image, detected);
  EXPECT_TRUE(settings.getPageRecord(image).params);

  settings.updatePage(image, page_split::Settings::PageUpdate());  // changes nothing
  EXPECT_TRUE(settings.getPageRecord(image).params);
  // The stored layout has one split line and so is a two-page one. Asking for a page with an
  // offcut contradicts it, and the update removes the layout while storing the type.
  page_split::Settings::PageUpdate single;
  single.setLayoutType(page_split::PAGE_PLUS_OFFCUT);
  settings.updatePage(image, single);
  EXPECT_FALSE(settings.getPageRecord(image).params);
  EXPECT_EQ(settings.layoutTypeFor(image), page_split::PAGE_PLUS_OFFCUT);

  // A new default clears the images' own types; a record left empty goes.
  settings.setDefaultLayoutType(page_split::TWO_PAGES);
  // The layout was dropped earlier, so the type was all the record still held. Once that is
  // cleared the record goes too, and the lookup falls back to the default.
  EXPECT_TRUE(settings.records().empty());
  EXPECT_EQ(settings.layoutTypeFor(image), page_split::TWO_PAGES);
}

TEST(LayoutDetectorTest, OnePageUncutTakesTheRectangleWithoutLooking) {
  const ImageTransformation xform(QRectF(0, 0, 640, 480), Dpi(300, 300));
  // The null image proves the point: for this type the outline comes from the transformation
  // alone.
  const PageLayout layout = page_split::LayoutDetector::detectLayout(
      page_split::SINGLE_PAGE_UNCUT, QImage(), xform, imageproc::BinaryThreshold(128), nullptr);
  EXPECT_EQ(layout.type(), PageLayout::SINGLE_UNCUT);
  EXPECT_EQ(layout.outline().boundingRect(), QRectF(0, 0, 640, 480));
}

TEST(LayoutDetectorTest, TwoPagesSplitInTheGutter) {
  // The gutter right of the middle.
  const QImage gray = grayOf(spreadOf(QSize(1200, 800), 660, 760));
  // A fixed and an automatic type must arrive at the same split, so both run on the same image.
  for (const page_split::LayoutType type : {page_split::TWO_PAGES, page_split::AUTO_LAYOUT_TYPE}) {
    const PageLayout layout = page_split::LayoutDetector::detectLayout(
        type, gray, wholeImageXform(gray), imageproc::BinaryThreshold(128), nullptr);
    ASSERT_EQ(layout.type(), PageLayout::TWO_PAGES) << type;
    // The gutter's middle is (660 + 760) / 2 = 710. That is 110 px from the middle of the page, so
    // a split that merely halves the page would fail the 12 px limit.
    EXPECT_NEAR(layout.cutterLine(0).x1(), 710, 12) << type;
  }
  // Without content the split is the middle.
  QImage blank(1200, 800, QImage::Format_Grayscale8);
  // A QImage made from a size has undefined pixels, so it must be filled before it can count as
  // blank.
  blank.fill(255);
  const PageLayout middle =
      page_split::LayoutDetector::detectLayout(page_split::TWO_PAGES, blank, wholeImageXform(blank),
                                               imageproc::BinaryThreshold(128), nullptr);
  // Within the rounding of the resolution tag (3937 dots per metre is not quite 100 dpi).
  EXPECT_NEAR(middle.cutterLine(0).x1(), 600, 0.01);
}

TEST(LayoutDetectorTest, PortraitPagesStayWholeOrCutAtTheEdges) {
  const QImage gray = grayOf(textPage(QSize(800, 1100), 150, 0.0));
  const PageLayout automatic = page_split::LayoutDetector::detectLayout(
      page_split::AUTO_LAYOUT_TYPE, gray, wholeImageXform(gray), imageproc::BinaryThreshold(128),
      nullptr);
  EXPECT_EQ(automatic.type(), PageLayout::SINGLE_UNCUT);
  // Asking for an offcut forces the cut type even where there is nothing to cut off. The cutters
  // then lie on the page edges, and the page between them is the whole image.
  const PageLayout offcut = page_split::LayoutDetector::detectLayout(
      page_split::PAGE_PLUS_OFFCUT, gray, wholeImageXform(gray), imageproc::BinaryThreshold(128),
      nullptr);
  EXPECT_EQ(offcut.type(), PageLayout::SINGLE_CUT);
  EXPECT_EQ(offcut.singlePageOutline().boundingRect(), QRectF(0, 0, 800, 1100));
}

// StageFixture supplies the stages and the page data. The test framework builds a new object for
// each test, so stored settings do not pass from one test to the next.
class PageSplitTaskTest : public ::testing::Test, public StageFixture {};

TEST_F(PageSplitTaskTest, EachHalfOfASpreadBecomesItsPagesAreaInWholePixels) {
  // The odd width and the gutter's middle at 600.5 put the natural split between pixels, which
  // makes the whole-pixel check below meaningful.
  const QImage spread = spreadOf(QSize(1201, 800), 560, 641);
  const ImageId image("/scans/spread.png", 0);
  page_split::Settings::PageUpdate two;
  two.setLayoutType(page_split::TWO_PAGES);
  // Set before either task is made, so that both halves are cut under the same fixed type.
  stages.pageSplitFilter()->settings()->updatePage(image, two);

  SimpleTaskStatus status;
  QRectF halves[2];
  for (const PageId::SubPage half : {PageId::Left, PageId::Right}) {
    const PageId page(image, half);
    // The deskew task is made first because the split task takes it as its next step; with no next
    // task of its own, the chain ends there.
    const auto deskew = stages.deskewFilter()->createTask(page, nullptr, true, false);
    ASSERT_TRUE(stages.pageSplitFilter()
                    ->createTask(page, deskew, true, false)
                    ->process(status, pageData(spread)));
    // The deskew step records the page area it was handed.
    const auto received = stages.deskewFilter()->settings()->getPageParams(page);
    ASSERT_TRUE(received);
    // toPoint rounds to the nearest pixel, so a corner equals its rounded self only if it already
    // has whole coordinates.
    for (const QPointF& point : received->dependencies.pageOutline) {
      EXPECT_EQ(point, QPointF(point.toPoint()));
    }
    // Left and Right are numbered 1 and 2, which gives the array places 0 and 1.
    halves[half - 1] = received->dependencies.pageOutline.boundingRect();
  }
  EXPECT_EQ(halves[0].left(), 0);
  // The halves share one edge, so no column of pixels is lost or handed out twice.
  EXPECT_EQ(halves[0].right(), halves[1].left());
  EXPECT_EQ(halves[1].right(), 1201);
  EXPECT_NEAR(halves[0].right(), 600, 2);

  // Stored once, for the image, with the layout type asked for.
  const auto record = stages.pageSplitFilter()->settings()->getPageRecord(image);
  ASSERT_TRUE(record.params);
  EXPECT_EQ(record.params->dependencies().layoutType(), page_split::TWO_PAGES);
  EXPECT_EQ(record.params->dependencies().imageSize(), QSize(1201, 800));
}

}  // namespace
