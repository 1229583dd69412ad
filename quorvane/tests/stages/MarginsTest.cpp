/*
 * Checks the page layout stage from the value types up to the whole filter. Params and Guide are
 * tested as XML round trips, Settings as the store of page records from which the aggregate hard
 * size, the margin deviations and the width order are derived. The filter test then writes that
 * store into a project and reads it back into the same settings, so leftovers from before the read
 * would show. The geometry functions keep no state and are checked with worked numbers in pixels
 * and millimetres. The helpers at the top build page ids and records, and most tests start from a
 * fresh Settings.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <cmath>
#include <limits>

#include "StageFixture.h"
#include "core/ImageTransformation.h"
#include "core/ProjectReader.h"
#include "core/ProjectWriter.h"
#include "core/RemappablePath.h"
#include "page_layout/Filter.h"
#include "page_layout/Guide.h"
#include "page_layout/MarginsGeometry.h"
#include "page_layout/OrderByWidthProvider.h"
#include "page_layout/Params.h"
#include "page_layout/Settings.h"

namespace {

using page_layout::Alignment;
using page_layout::Params;
using page_layout::Settings;

// Equal names give equal ids, so a test can look a page up again by calling this with the same
// name instead of keeping the id.
PageId pageNamed(const QString& name) {
  return PageId(ImageId("/scans/" + name, 0), PageId::Single);
}

// A record whose hard size is the content size (no hard margins).
Params hardSized(double width, double height, const Alignment& alignment = Alignment()) {
  // The last argument is the automatic margins flag, off here. With zero margins the width and
  // height passed in go into the aggregate unchanged, which keeps the expected numbers below easy
  // to follow.
  return Params(Margins(), QRectF(), QRectF(), QSizeF(width, height), alignment, false);
}

TEST(MarginsParamsTest, AutoMarginsReadOnlyFromOneAndNoContentSizeIsNotWritten) {
  // The text 'true' counts as off, exactly like a missing attribute.
  for (const char* text : {"<params autoMargins='true'/>", "<params/>"}) {
    QDomDocument doc;
    doc.setContent(QString(text));
    EXPECT_FALSE(Params(doc.documentElement()).isAutoMarginsEnabled()) << text;
  }
  QDomDocument doc;
  // A content size of 0 x 0 stands for "none" in the XML: toXml() leaves the element out, and
  // reading a record without it gives 0 x 0 again. The margins flag is on here so that its own
  // round trip is covered too.
  const Params empty(Margins(1, 2, 3, 4), QRectF(), QRectF(), QSizeF(0, 0), Alignment(), true);
  const QDomElement written = empty.toXml(doc, "params");
  EXPECT_TRUE(written.namedItem("contentSizeMM").isNull());
  EXPECT_EQ(Params(written).contentSizeMM(), QSizeF(0, 0));
  EXPECT_TRUE(Params(written).isAutoMarginsEnabled());
}

TEST(GuideTest, OrientationFromLinesAndXml) {
  // A line turns into a horizontal or vertical guide according to its slope, and its position
  // comes from its first point: y for a horizontal guide, x for a vertical one. At 30 degrees from
  // (3, 4) the guide is horizontal at 4, at 60 degrees vertical at 3. The ties, an exact 45
  // degrees and a line of zero length, go to vertical.
  const struct {
    QLineF line;
    Qt::Orientation orientation;
    double position;
  } cases[] = {
      {QLineF(0, 0, 10, 10), Qt::Vertical, 0},
      {QLineF(QPointF(3, 4), QPointF(3, 4) + QPointF(std::cos(M_PI / 6), std::sin(M_PI / 6))),
       Qt::Horizontal, 4},
      {QLineF(QPointF(3, 4), QPointF(3, 4) + QPointF(std::cos(M_PI / 3), std::sin(M_PI / 3))),
       Qt::Vertical, 3},
      {QLineF(5, 6, 5, 6), Qt::Vertical, 5},
  };
  for (const auto& c : cases) {
    const page_layout::Guide guide(c.line);
    EXPECT_EQ(guide.orientation(), c.orientation) << c.line.dx() << "," << c.line.dy();
    EXPECT_DOUBLE_EQ(guide.position(), c.position);
  }
  QDomDocument doc;
  const page_layout::Guide vertical(Qt::Vertical, 12.5);
  EXPECT_EQ(page_layout::Guide(vertical.toXml(doc, "guide")), vertical);
  // A position that is not a number makes the result equal to a default-constructed guide; the
  // read does not fail.
  doc.setContent(QString("<guide orientation='Vertical' position='x'/>"));
  EXPECT_EQ(page_layout::Guide(doc.documentElement()), page_layout::Guide());
}

TEST(MarginsSettingsTest, FreshSettingsAnswerTheDefaults) {
  Settings settings;
  const PageId page = pageNamed("a.png");
  // Margins take left, top, right, bottom, so this is 10 mm at the sides and 5 mm above and below.
  EXPECT_EQ(settings.getHardMarginsMM(page), Margins(10, 5, 10, 5));
  EXPECT_EQ(settings.getPageAlignment(page), Alignment(Alignment::TOP, Alignment::HCENTER));
  EXPECT_FALSE(settings.isPageAutoMarginsEnabled(page));
  EXPECT_EQ(settings.getAggregateHardSizeMM(), QSizeF(0, 0));
  EXPECT_TRUE(settings.isShowingMiddleRectEnabled());
  EXPECT_TRUE(settings.guides().isEmpty());
  // Checked after the getters on purpose: asking for defaults must not create a record for the
  // page.
  EXPECT_TRUE(settings.isParamsNull(page));

  // A record made by a targeted setter takes the defaults for the rest.
  settings.setHardMarginsMM(page, Margins(1, 2, 3, 4));
  const std::optional<Params> made = settings.getPageParams(page);
  ASSERT_TRUE(made);
  // The setter knows nothing about the content, so the size stays at -1 x -1, the invalid size of
  // a default QSizeF, and not at 0 x 0.
  EXPECT_EQ(made->contentSizeMM(), QSizeF(-1, -1));
  EXPECT_EQ(made->alignment(), Alignment(Alignment::TOP, Alignment::HCENTER));
  // The -1 goes into the sum as it is: -1 plus left 1 plus right 3 gives a hard width of 3.
  EXPECT_DOUBLE_EQ(settings.getAggregateHardSizeMM().width(), -1 + 1 + 3);
}

TEST(MarginsSettingsTest, AggregateHardSizeFollowsTheAlignedPages) {
  Settings settings;
  const PageId narrow = pageNamed("narrow.png");
  const PageId wide = pageNamed("wide.png");
  settings.setPageParams(narrow, hardSized(200, 300));
  settings.setPageParams(wide, hardSized(210, 290));
  // Width and height are maximised separately, so the aggregate can be a size that no page has:
  // 210 comes from the wide page, 300 from the narrow one.
  EXPECT_EQ(settings.getAggregateHardSizeMM(), QSizeF(210, 300));

  // The proposed size of the widest page competes only with the next one.
  const struct {
    PageId page;
    double proposedWidth;
    double expectedWidth;
  } proposals[] = {{wide, 150, 200}, {wide, 250, 250}, {narrow, 150, 210}, {narrow, 250, 210}};
  // For the wide page its own stored 210 is left out of the comparison. A proposal of 150
  // therefore loses to the narrow page's 200, while 250 wins.
  for (const auto& p : proposals) {
    EXPECT_DOUBLE_EQ(
        settings.getAggregateHardSizeMM(p.page, QSizeF(p.proposedWidth, 100), Alignment()).width(),
        p.expectedWidth)
        << p.proposedWidth;
  }

  Alignment outOfAlignment;
  // A page whose alignment is null takes no part in the aggregate, although its record stays in
  // the settings.
  outOfAlignment.setNull(true);
  // The return value tells whether the call changed anything. Taking the widest page out shrinks
  // the width from 210 to 200 and gives true; the same call again gives false; putting the page
  // back gives true and restores 210.
  EXPECT_TRUE(settings.setPageAlignment(wide, outOfAlignment));
  EXPECT_EQ(settings.getAggregateHardSizeMM(), QSizeF(200, 300));
  EXPECT_FALSE(settings.setPageAlignment(wide, outOfAlignment));
  EXPECT_TRUE(settings.setPageAlignment(wide, Alignment()));
  EXPECT_EQ(settings.getAggregateHardSizeMM(), QSizeF(210, 300));

  settings.setPageAlignment(narrow, outOfAlignment);
  settings.setPageAlignment(wide, outOfAlignment);
  // With both pages out of alignment the aggregate is 0 x 0, the same answer as for settings
  // without pages.
  EXPECT_EQ(settings.getAggregateHardSizeMM(), QSizeF(0, 0));
}

TEST(MarginsSettingsTest, DeviationOfTheHardMargins) {
  Settings settings;
  const PageId a = pageNamed("a.png");
  const PageId b = pageNamed("b.png");
  const PageId unrecorded = pageNamed("c.png");
  const PageId missing = pageNamed("d.png");
  // Diagonals of (left + right, top + bottom): 10 and 12.
  settings.setHardMarginsMM(a, Margins(3, 0, 3, 8));
  // The diagonal is sqrt(6 * 6 + 8 * 8) = 10. One value is its own mean, so the deviation is
  // exactly 0.
  EXPECT_EQ(settings.deviationOf(a), 0.0);  // a single value
  settings.setHardMarginsMM(b, Margins(6, 0, 6, 0));
  // A page without a record leaves a NaN value behind.
  settings.invalidateContentSize(unrecorded);
  // The mean of 10 and 12 is 11, and both pages lie 1 away from it. The NaN value must stay out of
  // that mean, since a single NaN in a sum turns the whole result into NaN.
  EXPECT_DOUBLE_EQ(settings.deviationOf(a), 1.0);
  EXPECT_DOUBLE_EQ(settings.deviationOf(b), 1.0);
  // -1 means "no deviation known". It covers a page whose value is NaN as well as one the settings
  // have never seen, and it cannot be mistaken for a real deviation, which is not negative.
  EXPECT_EQ(settings.deviationOf(unrecorded), -1.0);
  EXPECT_EQ(settings.deviationOf(missing), -1.0);
  // The page order reads the same values through the map.
  const OrderByDeviationProvider::DeviationSource deviations = settings.deviationMap();
  EXPECT_DOUBLE_EQ(deviations(a), 1.0);
  EXPECT_EQ(deviations(unrecorded), -1.0);
  // The map was fetched before this change and still reports it: both diagonals are now 10, so b
  // drops from 1 to 0. It is a live view and not a snapshot.
  settings.setHardMarginsMM(b, Margins(3, 0, 3, 8));
  EXPECT_EQ(deviations(b), 0.0);

  // Clearing must also drop the stored deviation values, or page a would still answer with a
  // number from a record that is gone.
  settings.clear();
  EXPECT_EQ(settings.deviationOf(a), -1.0);
}

TEST(MarginsSettingsTest, RemappingKeepsTheFirstOfTwoPagesMeetingOnOnePath) {
  Settings settings;
  settings.setPageParams(pageNamed("first.png"), hardSized(100, 100));
  settings.setPageParams(pageNamed("second.png"), hardSized(50, 50));
  struct ToOne : PathRemapper {
    QString substitutionPathFor(const RemappablePath&) const override { return "/moved/one.png"; }
  };
  // Both paths are sent to one new path, so two records compete for a single id. The 100 x 100
  // record survives and the 50 x 50 one is dropped.
  settings.remapPaths(ToOne());
  // The old id must not keep a record, or the page would count under two names.
  EXPECT_TRUE(settings.isParamsNull(pageNamed("first.png")));
  const std::optional<Params> moved =
      settings.getPageParams(PageId(ImageId("/moved/one.png", 0), PageId::Single));
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->contentSizeMM(), QSizeF(100, 100));
  EXPECT_EQ(settings.getAggregateHardSizeMM(), QSizeF(100, 100));
}

TEST(MarginsSettingsTest, PruningAndClearingKeepGuides) {
  Settings settings;
  const PageId kept = pageNamed("kept.png");
  settings.setPageParams(kept, hardSized(100, 100));
  settings.setPageParams(pageNamed("gone.png"), hardSized(300, 300));
  // The list names the pages to keep. Dropping the other one has to update the aggregate as well,
  // which falls from 300 x 300 to 100 x 100.
  settings.removePagesMissingFrom({PageInfo(kept, ImageMetadata(), 1, false, false)});
  EXPECT_EQ(settings.getAggregateHardSizeMM(), QSizeF(100, 100));
  EXPECT_TRUE(settings.isParamsNull(pageNamed("gone.png")));

  settings.guides().push_back(page_layout::Guide(Qt::Vertical, 3));
  settings.enableShowingMiddleRect(false);
  // Page records go, but the guides and the middle rectangle switch belong to the stage as a whole
  // and survive. The switch was set to false beforehand because true is what fresh settings
  // answer, so a reset would be noticed.
  settings.clear();
  EXPECT_EQ(settings.guides().size(), 1);
  EXPECT_FALSE(settings.isShowingMiddleRectEnabled());
  EXPECT_TRUE(settings.isParamsNull(kept));
}

TEST(MarginsOrderTest, ProcessedPagesByWidthFirst) {
  auto settings = std::make_shared<Settings>();
  const PageId narrow = pageNamed("narrow.png");
  const PageId wide = pageNamed("wide.png");
  const PageId unrecorded = pageNamed("new.png");
  settings->setPageParams(narrow, hardSized(100, 100));
  settings->setPageParams(wide, hardSized(200, 100));
  // The flag after each page says whether it is still incomplete. It outranks the width, which is
  // compared between pages in the same state.
  const page_layout::OrderByWidthProvider order(settings);
  EXPECT_TRUE(order.precedes(narrow, false, wide, false));
  EXPECT_FALSE(order.precedes(wide, false, narrow, false));
  // A page without a record has no width to compare and goes behind one that has.
  EXPECT_TRUE(order.precedes(wide, false, unrecorded, false));
  EXPECT_FALSE(order.precedes(unrecorded, false, wide, false));
  // The wide page comes first here although the other is narrower, because the narrow page is
  // marked incomplete.
  EXPECT_TRUE(order.precedes(wide, false, narrow, true));
  EXPECT_FALSE(order.precedes(unrecorded, false, pageNamed("other.png"), false));
}

TEST(MarginsFilterXmlTest, ReadingAProjectReplacesTheGuides) {
  StageFixture fixture;
  const auto filter = fixture.stages.pageLayoutFilter();
  const PageId page = pageNamed("a.png");
  const PageSequence sequence = {PageInfo(page, ImageMetadata(), 1, false, false)};
  filter->settings()->setPageParams(page, hardSized(120, 80));
  filter->settings()->guides().push_back(page_layout::Guide(Qt::Horizontal, -4.5));

  QDomDocument doc;
  // The writer numbers the pages of this sequence. The stored settings refer to pages by those
  // numbers, so the reader below has to be built from the same writer's XML.
  const ProjectWriter writer(sequence);
  QDomElement filters = doc.createElement("filters");
  filters.appendChild(filter->writeSettings(writer, doc));
  EXPECT_EQ(filters.firstChildElement("page-layout").attribute("showMiddleRect"), "1");

  // These changes come after the settings were written. Reading must throw away both the extra
  // guide and the record of b.png; merging would leave two guides.
  filter->settings()->guides().push_back(page_layout::Guide(Qt::Vertical, 7));
  filter->settings()->setPageParams(pageNamed("b.png"), hardSized(10, 10));
  const ProjectReader reader(writer.toXml(doc, "ids"));
  filter->readSettings(reader, filters);
  ASSERT_EQ(filter->settings()->guides().size(), 1);
  EXPECT_EQ(filter->settings()->guides().front(), page_layout::Guide(Qt::Horizontal, -4.5));
  EXPECT_TRUE(filter->settings()->isParamsNull(pageNamed("b.png")));
  EXPECT_EQ(filter->settings()->getPageParams(page)->contentSizeMM(), QSizeF(120, 80));

  // A missing attribute turns the middle rectangle off.
  filters.firstChildElement("page-layout").removeAttribute("showMiddleRect");
  filter->readSettings(reader, filters);
  EXPECT_FALSE(filter->settings()->isShowingMiddleRectEnabled());
}

ImageTransformation at300Dpi(const QRectF& rect) {
  return ImageTransformation(rect, Dpi(300, 300));
}

TEST(MarginsGeometryTest, SizesInMillimetresAndAutomaticMargins) {
  const ImageTransformation xform = at300Dpi(QRectF(0, 0, 4000, 4000));
  // 3543 px / 300 dpi = 11.81 inches, times 25.4 gives about 299.974 mm, inside the tolerance
  // around 299.97.
  EXPECT_NEAR(page_layout::rectSizeMM(xform, QRectF(0, 0, 3543, 10)).width(), 299.97, 0.005);

  // At 254 dpi ten pixels make a millimetre: gaps of 100 and 300 px share 40 mm as 10 and 30.
  const ImageTransformation at254(QRectF(0, 0, 2000, 2000), Dpi(254, 254));
  const Margins shared =
      page_layout::autoMarginsMM(at254, QRectF(0, 0, 1400, 600), QRectF(100, 50, 1000, 500));
  EXPECT_NEAR(shared.left(), 10, 1e-9);
  EXPECT_NEAR(shared.right(), 30, 1e-9);
  // Vertically the content runs from 50 to 550 in a page box 600 high. The 50 px left at both ends
  // are 5 mm each.
  EXPECT_NEAR(shared.top(), 5, 1e-9);
  EXPECT_NEAR(shared.bottom(), 5, 1e-9);
  // A content box sticking out of the page box gets a negative margin there.
  EXPECT_LT(
      page_layout::autoMarginsMM(at254, QRectF(0, 0, 1400, 600), QRectF(-100, 0, 1000, 600)).left(),
      0);

  // Gaps under a pixel in all give no margins.
  const Margins none =
      page_layout::autoMarginsMM(xform, QRectF(0, 0, 1000.5, 100), QRectF(0.25, 0, 1000, 100));
  // The gaps are 0.25 px on either side, 0.5 px together. That is treated as no gap instead of
  // being converted into tiny margins.
  EXPECT_EQ(none.left(), 0);
  EXPECT_EQ(none.right(), 0);
}

// Hard width 100 mm, aggregate 140 mm, on a page of 1000 px for 1000 mm: the content box that
// puts a natural share of `a` before the hard box (a = 140 c - 50 for its centre c).
QRectF contentFor(double a) { return QRectF(1000 * (50 + a) / 140 - 50, 0, 100, 100); }

TEST(MarginsGeometryTest, AlignmentMarginsByMode) {
  // The page box is 1000 px wide, so contentFor(15) has its centre near 464.3 px, or c = 0.4643,
  // and 140 * 0.4643 - 50 gives back 15.
  const QRectF pageRect(0, 0, 1000, 1000);
  // The 140 mm aggregate leaves 40 mm to share around a 100 mm hard box. HORIGINAL keeps the
  // natural share, 15 and 25, while HAUTO snaps it: 5 goes to the left edge, 35 to the right edge
  // and 15 to the centre. Without a content box HORIGINAL gives 0 and 40, the same as LEFT.
  const struct {
    Alignment::Horizontal mode;
    QRectF contentRect;
    QSizeF contentSize;
    double left;
    double right;
  } cases[] = {
      {Alignment::HCENTER, QRectF(), QSizeF(), 20, 20},
      {Alignment::LEFT, QRectF(), QSizeF(), 0, 40},
      {Alignment::RIGHT, QRectF(), QSizeF(), 40, 0},
      {Alignment::HORIGINAL, QRectF(), QSizeF(), 0, 40},
      {Alignment::HAUTO, contentFor(5), QSizeF(100, 100), 0, 40},
      {Alignment::HAUTO, contentFor(35), QSizeF(100, 100), 40, 0},
      {Alignment::HAUTO, contentFor(15), QSizeF(100, 100), 20, 20},
      {Alignment::HORIGINAL, contentFor(15), QSizeF(100, 100), 15, 25},
  };
  for (const auto& c : cases) {
    // Both heights are 50, so there is nothing to share vertically and the cases differ in the
    // horizontal mode and content alone.
    const Margins m = page_layout::alignmentMarginsMM(QSizeF(100, 50), QSizeF(140, 50),
                                                      Alignment(Alignment::TOP, c.mode),
                                                      c.contentRect, c.contentSize, pageRect);
    EXPECT_NEAR(m.left(), c.left, 1e-9) << c.mode << " at " << c.contentRect.left();
    EXPECT_NEAR(m.right(), c.right, 1e-9) << c.mode << " at " << c.contentRect.left();
  }
  // Larger than the aggregate, or out of alignment: nothing.
  for (const auto mode : {Alignment::LEFT, Alignment::HCENTER, Alignment::RIGHT, Alignment::HAUTO,
                          Alignment::HORIGINAL}) {
    const Margins m = page_layout::alignmentMarginsMM(QSizeF(150, 50), QSizeF(140, 50),
                                                      Alignment(Alignment::TOP, mode), QRectF(),
                                                      QSizeF(), pageRect);
    EXPECT_EQ(m, Margins());
  }
  // The aggregate is 40 mm larger both ways here, so it is the null alignment alone that makes the
  // margins zero.
  Alignment outOfAlignment;
  outOfAlignment.setNull(true);
  EXPECT_EQ(page_layout::alignmentMarginsMM(QSizeF(100, 50), QSizeF(140, 90), outOfAlignment,
                                            QRectF(), QSizeF(), pageRect),
            Margins());
}

TEST(MarginsGeometryTest, GrowingPolygonsAndRoundingTheirOrigin) {
  QPolygonF polygon(QRectF(QPointF(0, 0), QPointF(100, 50)));
  // QPolygonF builds a closed polygon from a rectangle: four corners and then the first one again.
  ASSERT_EQ(polygon.size(), 5);
  // The polygon is changed in place, and the corners move outwards: (0, 0) becomes (-10, -5) and
  // (100, 50) becomes (110, 55).
  page_layout::growPolygon(polygon, Margins(10, 5, 10, 5));
  const QPolygonF expected(
      {QPointF(-10, -5), QPointF(110, -5), QPointF(110, 55), QPointF(-10, 55), QPointF(-10, 55)});
  EXPECT_EQ(polygon, expected);

  const QPolygonF shifted =
      page_layout::shiftToRoundedOrigin(QPolygonF(QRectF(10.5, -2.5, 3.25, 4)));
  // Halves round away from zero, 10.5 to 11 and -2.5 to -3. The whole polygon is moved, so its
  // size of 3.25 x 4 keeps its fraction.
  EXPECT_EQ(shifted.boundingRect(), QRectF(11, -3, 3.25, 4));

  const ImageTransformation xform = at300Dpi(QRectF(0, 0, 600, 400));
  // A null content box is replaced by a square of 0.02 px around the centre of the 600 x 400 page,
  // (300, 200), so the result is tiny but not empty.
  EXPECT_EQ(page_layout::adaptContentRect(xform, QRectF()),
            QRectF(QPointF(299.99, 199.99), QPointF(300.01, 200.01)));
}

}  // namespace
