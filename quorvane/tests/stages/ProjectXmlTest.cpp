/*
 * Checks that the settings of all six stages survive a project file. The first test fills one set
 * of stages, writes them to XML, parses the text again and reads it into a second set, then
 * compares stage by stage. The file names pages by id, so the ids section must be read before the
 * stages can tell whose entries they hold. The second test reads handwritten XML with entries that
 * fit no page or carry an unusable value.
 */
#include <gtest/gtest.h>

#include <QDomDocument>

#include "StageFixture.h"
#include "core/ImageSettings.h"
#include "core/ProjectReader.h"
#include "core/ProjectWriter.h"
#include "deskew/Filter.h"
#include "fix_orientation/Filter.h"
#include "fix_orientation/Settings.h"
#include "output/Filter.h"
#include "page_layout/Filter.h"
#include "page_split/Filter.h"
#include "select_content/Filter.h"

namespace {

// Every stage's settings written into a project and read into a second project's stages.
TEST(ProjectXmlTest, EveryStageReadsBackWhatItWrote) {
  testApplication();
  const ImageId image("/scans/book_0001.jpg", 0);
  const PageId left(image, PageId::Left);
  const PageId right(image, PageId::Right);
  // This page gets no settings in the first set of stages; it shows what is written for a page
  // nobody has touched.
  const PageId unstored(ImageId("/scans/cover.jpg", 0), PageId::Single);
  const PageSequence sequence = {PageInfo(left, ImageMetadata(), 2, false, false),
                                 PageInfo(right, ImageMetadata(), 2, false, false),
                                 PageInfo(unstored, ImageMetadata(), 1, false, false)};
  // The two fixtures hold separate stages, so whatever the second one knows at the end came
  // through the XML.
  StageFixture first;
  const StageSequence& a = first.stages;

  OrthogonalRotation turn;
  turn.rotateCounterClockwise();
  a.fixOrientationFilter()->settings()->setRotation(image, turn);
  // The deskew stage gets a different threshold and polarity, for the other page, further down.
  // Swapping pages or stages on the way through the file would therefore show.
  a.fixOrientationFilter()->imageSettings()->setPageParams(
      left, ImageSettings::PageParams(imageproc::BinaryThreshold(140), false));
  page_split::Settings::PageUpdate split;
  split.setLayoutType(page_split::TWO_PAGES);
  // The layout is 2000 by 1500 while the image is 1500 by 2000, because the quarter turn swaps the
  // sides. The split line is slanted and ends on a half pixel, so rounding while writing would be
  // noticed.
  split.setParams(page_split::Params(
      page_split::PageLayout(QRectF(0, 0, 2000, 1500), QLineF(1001, 0, 999.5, 1500)),
      page_split::Dependencies(QSize(1500, 2000), turn, page_split::TWO_PAGES),
      AutoManualMode::MODE_MANUAL));
  a.pageSplitFilter()->settings()->updatePage(image, split);
  // Only the right half gets an angle; the left half is checked for absence after reading.
  a.deskewFilter()->settings()->setPageParams(
      right,
      deskew::Params(1.75, deskew::Dependencies(QPolygonF(QRectF(1000, 0, 1000, 1500)), turn),
                     AutoManualMode::MODE_AUTO));
  a.deskewFilter()->imageSettings()->setPageParams(
      right, ImageSettings::PageParams(imageproc::BinaryThreshold(99), true));
  select_content::Params content(select_content::Dependencies(QPolygonF(QRectF(0, 0, 990, 1490))));
  content.contentRect = QRectF(50, 60, 800, 1300);
  content.pageRect = QRectF(0, 0, 990, 1490);
  content.contentSizeMM = QSizeF(135.5, 220);
  a.selectContentFilter()->settings()->setPageParams(left, content);
  // The boxes are those stored for the content stage just above, so both stages describe the same
  // page.
  a.pageLayoutFilter()->settings()->setPageParams(
      left, page_layout::Params(
                Margins(10, 5, 10, 5), content.pageRect, content.contentRect, content.contentSizeMM,
                page_layout::Alignment(page_layout::Alignment::TOP, page_layout::Alignment::HAUTO),
                false));
  output::Params out;
  out.dpi = Dpi(400, 400);
  out.colorParams.colorMode = output::ColorParams::ColorOrGray;
  out.colorParams.colorGrayscaleOptions.normalizeIlluminationColor = true;
  out.despeckleLevel = 2.0;
  a.outputFilter()->settings()->setParams(right, out);

  // Written as a project writes them, through text.
  const ProjectWriter writer(sequence);
  QDomDocument doc;
  QDomElement root = doc.createElement("project");
  doc.appendChild(root);
  root.appendChild(writer.toXml(doc, "ids"));
  QDomElement filters = doc.createElement("filters");
  // Each stage returns its own element and uses the writer for the page ids, so it must be the
  // same writer that produced the ids section.
  for (const auto& filter : a.filters()) filters.appendChild(filter->writeSettings(writer, doc));
  root.appendChild(filters);
  // Parsing the text again, instead of passing the built document on, makes the values go through
  // their written form as they would in a file.
  QDomDocument reparsed;
  ASSERT_TRUE(reparsed.setContent(doc.toString()));
  const ProjectReader reader(reparsed.documentElement().namedItem("ids").toElement());
  const QDomElement readFilters = reparsed.documentElement().namedItem("filters").toElement();
  // namedItem gives a null node for a missing child, so a stage that wrote nothing is reported by
  // its name.
  for (const char* name :
       {"fix-orientation", "page-split", "deskew", "select-content", "page-layout", "output"}) {
    EXPECT_FALSE(readFilters.namedItem(name).isNull()) << name;
  }

  StageFixture second;
  const StageSequence& b = second.stages;
  // Settings already there go when a project is read.
  b.outputFilter()->settings()->setParams(unstored, output::Params());
  // Every stage receives the whole filters element and picks out its own part.
  for (const auto& filter : b.filters()) filter->readSettings(reader, readFilters);

  EXPECT_EQ(b.fixOrientationFilter()->settings()->rotationOf(image), turn);
  const auto threshold = b.fixOrientationFilter()->imageSettings()->getPageParams(left);
  ASSERT_TRUE(threshold);
  EXPECT_EQ(int(threshold->getBwThreshold()), 140);
  EXPECT_FALSE(threshold->isBlackOnWhite());

  const auto record = b.pageSplitFilter()->settings()->getPageRecord(image);
  ASSERT_TRUE(record.params);
  EXPECT_EQ(record.layoutType, page_split::TWO_PAGES);
  EXPECT_EQ(record.params->mode(), AutoManualMode::MODE_MANUAL);
  // The comparison is exact, down to the half pixel at the lower end of the split.
  EXPECT_EQ(record.params->pageLayout().cutterLine(0), QLineF(1001, 0, 999.5, 1500));
  EXPECT_EQ(record.params->dependencies().imageSize(), QSize(1500, 2000));
  EXPECT_EQ(record.params->dependencies().rotation(), turn);

  const auto angle = b.deskewFilter()->settings()->getPageParams(right);
  ASSERT_TRUE(angle);
  EXPECT_EQ(angle->angleDegrees, 1.75);
  EXPECT_EQ(angle->dependencies.pageOutline, QPolygonF(QRectF(1000, 0, 1000, 1500)));
  EXPECT_EQ(int(b.deskewFilter()->imageSettings()->getPageParams(right)->getBwThreshold()), 99);
  // Reading must not make up an angle for a page that had none.
  EXPECT_FALSE(b.deskewFilter()->settings()->getPageParams(left));

  const auto boxes = b.selectContentFilter()->settings()->getPageParams(left);
  ASSERT_TRUE(boxes);
  EXPECT_EQ(boxes->contentRect, content.contentRect);
  EXPECT_EQ(boxes->contentSizeMM, content.contentSizeMM);

  const auto margins = b.pageLayoutFilter()->settings()->getPageParams(left);
  ASSERT_TRUE(margins);
  EXPECT_EQ(margins->hardMarginsMM(), Margins(10, 5, 10, 5));
  EXPECT_EQ(margins->alignment().vertical(), page_layout::Alignment::TOP);
  EXPECT_EQ(margins->alignment().horizontal(), page_layout::Alignment::HAUTO);

  // Asked before the values are compared, so that a missing entry fails as missing and is not
  // taken for a wrong value.
  ASSERT_FALSE(b.outputFilter()->settings()->isParamsNull(right));
  EXPECT_EQ(b.outputFilter()->settings()->getParams(right), out);
  // Every page of the project is written, with the defaults where nothing was stored.
  EXPECT_EQ(b.outputFilter()->settings()->getParams(unstored), output::Params());
}

TEST(ProjectXmlTest, EntriesOfUnknownPagesAreSkipped) {
  testApplication();
  QDomDocument doc;
  // The ids section knows a single page, number 1. Of the deskew entries, 7 is not in it, x is not
  // a number, and 1 has no params inside, so none of the three leaves a setting. The output entry
  // belongs to the known page but asks for 2000000000 dpi.
  ASSERT_TRUE(doc.setContent(
      QStringLiteral("<p><ids><images><image id='1' file='/a.jpg' page='0'/></images>"
                     "<pages><page id='1' image='1' subPage='0'/></pages></ids>"
                     "<filters><deskew><page id='7'><params angle='3'/></page>"
                     "<page id='x'><params angle='4'/></page><page id='1'/></deskew>"
                     "<output><page id='1'><params despeckleLevel='3'>"
                     "<dpi horizontal='2000000000' vertical='2000000000'/></params></page></output>"
                     "</filters></p>")));
  const ProjectReader reader(doc.documentElement().namedItem("ids").toElement());
  StageFixture fixture;
  const QDomElement filters = doc.documentElement().namedItem("filters").toElement();
  for (const auto& filter : fixture.stages.filters()) filter->readSettings(reader, filters);
  // The subPage value 0 in the XML stands for the single page of an image.
  const PageId page(ImageId("/a.jpg", 0), PageId::Single);
  EXPECT_FALSE(fixture.stages.deskewFilter()->settings()->getPageParams(page));
  // The whole map is checked as well, because an entry stored under some other page would escape
  // the lookup above.
  EXPECT_TRUE(fixture.stages.deskewFilter()->settings()->pageParams().empty());
  ASSERT_FALSE(fixture.stages.outputFilter()->settings()->isParamsNull(page));
  // The despeckle level beside the unusable resolution is kept: one bad value does not discard the
  // rest of the entry.
  EXPECT_EQ(fixture.stages.outputFilter()->settings()->getParams(page).despeckleLevel, 3.0);
  // No page could be rendered at that resolution: the default stands in.
  EXPECT_EQ(fixture.stages.outputFilter()->settings()->getParams(page).dpi, Dpi(600, 600));
}

}  // namespace
