/*
 * Tests page box detection and the sizes derived from boxes, then how the stages present and
 * default their settings. The first half calls the detector, the detection copy, the size
 * converter and the settings directly, on small drawn images with exact expected numbers. The
 * later tests use a full set of stages: one saves and reads project settings, one feeds task
 * results to a recording user interface, and one applies the default profile to new and known
 * pages.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QPainter>
#include <cmath>

#include "RecordingUi.h"
#include "StageFixture.h"
#include "core/ImageTransformation.h"
#include "core/ProjectReader.h"
#include "core/ProjectWriter.h"
#include "core/TaskStatus.h"
#include "deskew/Filter.h"
#include "deskew/OptionsWidget.h"
#include "page_layout/Filter.h"
#include "page_layout/ImageView.h"
#include "page_layout/OptionsWidget.h"
#include "page_layout/Task.h"
#include "select_content/DetectionCopy.h"
#include "select_content/Filter.h"
#include "select_content/ImageView.h"
#include "select_content/OptionsWidget.h"
#include "select_content/PageBoxDetector.h"
#include "select_content/PhysicalSizeConverter.h"
#include "select_content/Settings.h"
#include "select_content/Task.h"

namespace {

using select_content::PageBoxDetector;

// A white 1-bit image with the given rectangles black.
QImage monoImage(QSize size, std::initializer_list<QRect> black) {
  // A one-bit image stores indexes into a colour table, so both colours are defined before the
  // pixels mean anything: 0 is white and 1 is black.
  QImage image(size, QImage::Format_Mono);
  image.setColor(0, qRgb(255, 255, 255));
  image.setColor(1, qRgb(0, 0, 0));
  // A new QImage has undefined pixels, so the background has to be filled before the rectangles
  // are drawn.
  image.fill(0);
  for (const QRect& rect : black) {
    // QRect's bottom and right are the last row and column inside it, hence the inclusive
    // comparisons.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      for (int x = rect.left(); x <= rect.right(); ++x) image.setPixel(x, y, 1);
    }
  }
  return image;
}

TEST(PageBoxDetectorTest, BorderLinesNeedNinetyFivePercentBlack) {
  // Columns 0 to 4 are wholly black; column 5 has `black` of the 100 sampled pixels.
  for (const auto& [black, edge] : {std::pair{95, 5}, std::pair{94, 4}}) {
    // With 95 of 100 black, column 5 still counts as border and becomes the edge. With 94 it does
    // not, and the edge stays at column 4, the last wholly black one.
    const QImage image = monoImage(QSize(40, 101), {QRect(0, 0, 5, 101), QRect(5, 0, 1, black)});
    EXPECT_EQ(PageBoxDetector::detectEdge(image, 0, 39, 1, 50, Qt::Vertical), edge) << black;
  }
}

TEST(PageBoxDetectorTest, ElevenLinesWithoutBorderEndTheScan) {
  // A border column after `gap` white ones.
  for (const auto& [gap, edge] : {std::pair{10, 11}, std::pair{11, 0}}) {
    // With a gap of 10, columns 1 to 10 are white and the black column 11 is still reached. With a
    // gap of 11 the scan gives up before column 12 and returns the last border found, column 0.
    const QImage image =
        monoImage(QSize(40, 101), {QRect(0, 0, 1, 101), QRect(1 + gap, 0, 1, 101)});
    EXPECT_EQ(PageBoxDetector::detectEdge(image, 0, 39, 1, 50, Qt::Vertical), edge) << gap;
  }
}

TEST(PageBoxDetectorTest, BordersOfDarkSurroundings) {
  // A sheet inside a dark frame.
  const QImage framed = monoImage(QSize(100, 120), {QRect(0, 0, 100, 10), QRect(0, 110, 100, 10),
                                                    QRect(0, 0, 8, 120), QRect(93, 0, 7, 120)});
  // The result includes the innermost dark line on each side. The left band covers columns 0 to 7
  // and gives 7, the top band rows 0 to 9 and gives 9; the right band begins at 93 and the bottom
  // one at 110.
  EXPECT_EQ(PageBoxDetector::detectBorders(framed), QRect(QPoint(7, 9), QPoint(93, 110)));
  // No dark surroundings: the whole image.
  EXPECT_EQ(PageBoxDetector::detectBorders(monoImage(QSize(50, 60), {})), QRect(0, 0, 50, 60));
  // An image one pixel wide leaves no room between the sides, and the box must still not turn
  // inside out.
  const QRect narrow = PageBoxDetector::detectBorders(monoImage(QSize(1, 30), {}));
  EXPECT_EQ(narrow.left(), 0);
  EXPECT_EQ(narrow.right(), 0);
}

TEST(PageBoxDetectorTest, FineTunedCornersStopAtTheExpectedSizeAndAtEachOther) {
  // In an all-black image every line looks like a border, so just the limits under test can stop
  // the corners.
  const QImage black = monoImage(QSize(200, 200), {QRect(0, 0, 200, 200)});
  QRect rect(0, 0, 200, 200);
  PageBoxDetector::fineTuneCorners(black, rect, QSize(100, 100), 0.1);
  // The corners stop close to the lower bound of the tolerance: 100 less 10 percent is 90, checked
  // with one pixel of play.
  EXPECT_GE(rect.width() - 1, 89);
  EXPECT_LE(rect.width() - 1, 91);

  // Without an expected size the corners used to walk past each other and invert the box.
  QRect free(0, 0, 200, 160);
  // A 0 x 0 size means that no size is expected, so the sole limit left is that the corners must
  // not pass each other.
  PageBoxDetector::fineTuneCorners(black, free, QSize(0, 0), 1.0);
  EXPECT_LE(free.left(), free.right());
  EXPECT_LE(free.top(), free.bottom());
}

TEST(PageBoxDetectorTest, FindsTheSheetOnADarkDesk) {
  // A white sheet on a dark desk, at 300 dpi.
  QImage photo(1200, 1500, QImage::Format_RGB32);
  photo.fill(QColor(40, 40, 40));
  // The painter is a temporary that ends with this statement, so it has released the image before
  // the detector reads it.
  QPainter(&photo).fillRect(QRect(150, 120, 900, 1200), Qt::white);
  // 11811 dots per metre times 0.0254 is 300 dpi to within rounding.
  photo.setDotsPerMeterX(11811);
  photo.setDotsPerMeterY(11811);
  SimpleTaskStatus status;
  // Run once without an expected size and once with the sheet's true one: at 300 dpi 76.2 mm are
  // 900 pixels and 101.6 mm are 1200. Both must find the same box.
  for (const QSizeF& box : {QSizeF(0, 0), QSizeF(76.2, 101.6)}) {
    const QRectF found = PageBoxDetector::detect(status, pageData(photo), false, box, 0.1, nullptr);
    EXPECT_NEAR(found.left(), 150, 4) << box.width();
    EXPECT_NEAR(found.top(), 120, 4) << box.width();
    EXPECT_NEAR(found.right(), 1050, 4) << box.width();
    EXPECT_NEAR(found.bottom(), 1320, 4) << box.width();
  }
}

TEST(DetectionCopyTest, UnknownResolutionsAndHugeCopiesStayAtSourceScale) {
  // The copy aims at 150 dpi, so the 300 dpi page is halved. Resolutions of 0 and 1 dpi are
  // treated as unknown and leave the size alone. At 10 dpi each side would grow 15 times to 300000
  // pixels, far past the limit.
  const struct {
    QSizeF source;
    Dpi dpi;
    QSizeF expected;
  } cases[] = {
      {QSizeF(2480, 3508), Dpi(300, 300), QSizeF(1240, 1754)},
      {QSizeF(1000, 800), Dpi(1, 1), QSizeF(1000, 800)},
      {QSizeF(1000, 800), Dpi(0, 0), QSizeF(1000, 800)},
      // 150 / 10 times larger would pass the 2^28-pixel limit.
      {QSizeF(20000, 20000), Dpi(10, 10), QSizeF(20000, 20000)},
  };
  for (const auto& c : cases) {
    const ImageTransformation copy = select_content::detectionCopyTransform(
        ImageTransformation(QRectF(QPointF(), c.source), c.dpi));
    EXPECT_EQ(copy.resultingRect().size(), c.expected) << c.source.width();
  }
}

TEST(PhysicalSizeConverterTest, SidesOfADeskewedBoxNotItsBoundingBox) {
  // At 254 dpi ten pixels make a millimetre.
  ImageTransformation xform(QRectF(0, 0, 1000, 1000), Dpi(254, 254));
  // The angle would show up in a bounding box: turned by 30 degrees, the 100 x 50 box spans about
  // 111.6 pixels across, or 11.16 mm instead of 10.
  xform.setSkewAngle(30);
  const QSizeF size = select_content::PhysicalSizeConverter(xform).sizeMM(QRectF(10, 20, 100, 50));
  EXPECT_NEAR(size.width(), 10, 1e-9);
  EXPECT_NEAR(size.height(), 5, 1e-9);
  // A null box has no sides to measure and gives 0 x 0, which differs from the -1 x -1 of an
  // unmeasured size.
  EXPECT_EQ(select_content::PhysicalSizeConverter(xform).sizeMM(QRectF()), QSizeF(0, 0));
  // Without a resolution sizes stay in source pixels.
  const ImageTransformation unknown(QRectF(0, 0, 100, 100), Dpi());
  EXPECT_EQ(select_content::PhysicalSizeConverter(unknown).sizeMM(QRectF(0, 0, 30, 40)),
            QSizeF(30, 40));
}

TEST(ContentSettingsTest, DeviationOfTheContentDiagonal) {
  select_content::Settings settings;
  const struct {
    const char* path;
    QSizeF size;
  } pages[] = {
      {"/a.png", QSizeF(30, 40)}, {"/b.png", QSizeF(60, 80)}, {"/speck.png", QSizeF(0.3, 50)}};
  for (const auto& p : pages) {
    select_content::Params params{select_content::Dependencies()};
    params.contentSizeMM = p.size;
    settings.setPageParams(PageId(ImageId(p.path, 0), PageId::Single), params);
  }
  // The diagonals are 50 and 100, their mean is 75, and the first page is 25 away from it. The
  // speck's diagonal is also about 50; had it been counted, the mean would be about 66.7 and the
  // deviation about 16.7.
  EXPECT_DOUBLE_EQ(settings.deviationOf(PageId(ImageId("/a.png", 0), PageId::Single)), 25);
  // Under a millimetre is no content: no value to deviate.
  EXPECT_EQ(settings.deviationOf(PageId(ImageId("/speck.png", 0), PageId::Single)), -1);
}

TEST(ContentSettingsTest, PageDetectionBoxAndToleranceInTheProject) {
  StageFixture fixture;
  const auto& filter = fixture.stages.selectContentFilter();
  QDomDocument doc;
  const ProjectWriter writer{PageSequence()};
  QDomElement filters = doc.createElement("filters");
  // Without an expected box none is written, while the tolerance is written even at its default.
  const QDomElement fresh = filter->writeSettings(writer, doc);
  EXPECT_TRUE(fresh.namedItem("page-detection-box").isNull());
  EXPECT_EQ(fresh.attribute("pageDetectionTolerance"), "0.1");

  filter->settings()->setPageDetectionBox(QSizeF(210, 297));
  filter->settings()->setPageDetectionTolerance(0.25);
  filters.appendChild(filter->writeSettings(writer, doc));
  // The values are put back first, so the ones checked after reading can come from the XML alone.
  filter->settings()->setPageDetectionBox(QSizeF(0, 0));
  filter->settings()->setPageDetectionTolerance(0.1);
  const ProjectReader reader(writer.toXml(doc, "ids"));
  filter->readSettings(reader, filters);
  EXPECT_EQ(filter->settings()->pageDetectionBox(), QSizeF(210, 297));
  EXPECT_EQ(filter->settings()->pageDetectionTolerance(), 0.25);

  // Reading a project that has no entry for this stage resets both values, so those of a project
  // read earlier do not linger.
  filter->readSettings(reader, doc.createElement("filters"));
  EXPECT_EQ(filter->settings()->pageDetectionBox(), QSizeF(0, 0));
  EXPECT_EQ(filter->settings()->pageDetectionTolerance(), 0.1);
}

}  // namespace

namespace {

// Each of the three stages shows its own panel, which its filter keeps, with what the task
// found, and the page in its own view.
TEST(StagePanelsTest, ResultsShowTheFiltersOwnPanels) {
  StageFixture fixture;
  const StageSequence& stages = fixture.stages;
  const QImage image = textPage(QSize(600, 800), 150, 0.0, 8, QRect(100, 150, 300, 400));
  const PageId page(ImageId("/scans/panel.png", 0), PageId::Single);
  SimpleTaskStatus status;
  RecordingUi ui;

  // Preparing the interface already puts the filter's panel in place and tells it the page, before
  // any task has run.
  stages.deskewFilter()->prepareUi(&ui, page);
  EXPECT_EQ(ui.options.get(), stages.deskewFilter()->optionsWidget());
  // The filter reuses its panel for later pages, so the interface must not delete it. A view is
  // made for one result and is handed over with its ownership.
  EXPECT_EQ(ui.optionsOwnership, FilterUiInterface::KEEP_OWNERSHIP);
  EXPECT_EQ(stages.deskewFilter()->optionsWidget()->pageId(), page);
  stages.pageLayoutFilter()->settings()->setPageParams(
      page, page_layout::Params(Margins(1, 2, 3, 4), QRectF(), QRectF(), QSizeF(),
                                page_layout::Alignment(), false));

  // Both tasks get no successor, so the content result stays available for its own view; chained,
  // the margins result would come back instead.
  const auto margins = stages.pageLayoutFilter()->createTask(page, nullptr, false, false);
  const auto content = stages.selectContentFilter()->createTask(page, nullptr, false, false);
  const FilterResult::Ptr contentResult = content->process(status, pageData(image));
  contentResult->updateUI(&ui);
  EXPECT_EQ(ui.options.get(), stages.selectContentFilter()->optionsWidget());
  EXPECT_FALSE(stages.selectContentFilter()->optionsWidget()->uiData().contentRect.isEmpty());
  auto* contentView = dynamic_cast<select_content::ImageView*>(ui.imageView.get());
  ASSERT_NE(contentView, nullptr);
  // Checked before the margins result is shown, which puts its own view in the place of this one.
  EXPECT_EQ(contentView->contentRect(),
            stages.selectContentFilter()->optionsWidget()->uiData().contentRect);
  EXPECT_EQ(ui.viewOwnership, FilterUiInterface::TRANSFER_OWNERSHIP);

  // The content task has stored these boxes while processing, so it must have run before they are
  // read and passed on to the margins task.
  const auto& found = stages.selectContentFilter()->settings()->getPageParams(page);
  const FilterResult::Ptr marginsResult =
      margins->process(status, pageData(image), found->pageRect, found->contentRect);
  stages.pageLayoutFilter()->prepareUi(&ui, page);
  marginsResult->updateUI(&ui);
  EXPECT_EQ(ui.options.get(), stages.pageLayoutFilter()->optionsWidget());
  EXPECT_EQ(stages.pageLayoutFilter()->optionsWidget()->hardMarginsMM(), Margins(1, 2, 3, 4));
  auto* marginsView = dynamic_cast<page_layout::ImageView*>(ui.imageView.get());
  ASSERT_NE(marginsView, nullptr);
  EXPECT_EQ(marginsView->innerRect(), found->contentRect);
  // The first aligned page sets the aggregate size, which every page's layout follows.
  EXPECT_EQ(ui.allInvalidated, 1);
}

}  // namespace

namespace {

// A page new to the stages starts from the built-in profile; a page with params keeps them.
TEST(DefaultSettingsTest, NewPagesStartFromTheProfile) {
  StageFixture fixture;
  const StageSequence& stages = fixture.stages;
  const PageId fresh(ImageId("/scans/fresh.png", 0), PageId::Single);
  const PageId known(ImageId("/scans/known.png", 0), PageId::Single);
  const Margins kept(1, 1, 1, 1);
  // The known page has params in the margins stage alone; its 1 mm differs from the profile's
  // values, so an overwrite would show.
  stages.pageLayoutFilter()->settings()->setHardMarginsMM(known, kept);
  // At 254 dpi ten pixels make a millimetre.
  for (const PageId& page : {fresh, known}) {
    const PageInfo info(page, ImageMetadata(QSize(2500, 3500), Dpi(254, 254)), 1, false, false);
    stages.deskewFilter()->applyDefaultSettings(info);
    stages.selectContentFilter()->applyDefaultSettings(info);
    stages.pageLayoutFilter()->applyDefaultSettings(info);
  }
  const auto deskew = stages.deskewFilter()->settings()->getPageParams(fresh);
  ASSERT_TRUE(deskew);
  EXPECT_EQ(deskew->angleDegrees, 0.0);
  EXPECT_EQ(deskew->mode, AutoManualMode::MODE_AUTO);
  const auto content = stages.selectContentFilter()->settings()->getPageParams(fresh);
  ASSERT_TRUE(content);
  // The page box comes from the profile and not from the 2500 x 3500 image: 210 x 297 mm at ten
  // pixels per millimetre. The content box stays null because nothing has been detected yet.
  EXPECT_EQ(content->pageRect.size().toSize(), QSize(2100, 2970));
  EXPECT_TRUE(content->contentRect.isNull());
  EXPECT_EQ(content->contentDetectionMode, AutoManualMode::MODE_AUTO);
  EXPECT_EQ(content->pageDetectionMode, AutoManualMode::MODE_DISABLED);
  const auto margins = stages.pageLayoutFilter()->settings()->getPageParams(fresh);
  ASSERT_TRUE(margins);
  // Left and top have different defaults, 10 and 5 mm, so a swap of the two would be noticed.
  EXPECT_NEAR(margins->hardMarginsMM().left(), 10, 1e-9);
  EXPECT_NEAR(margins->hardMarginsMM().top(), 5, 1e-9);
  EXPECT_EQ(margins->alignment(), page_layout::Alignment());
  // The content size stays marked as unmeasured until a margins task has run.
  EXPECT_EQ(margins->contentSizeMM(), QSizeF(-1, -1));
  EXPECT_EQ(stages.pageLayoutFilter()->settings()->getHardMarginsMM(known), kept);
}

}  // namespace
