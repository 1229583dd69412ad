/*
 * Checks the records that the content and margins stages keep, then runs both stages as a chain.
 * The first tests write alignments and params to XML and read them back, and compare dependencies
 * to see which box has to be detected again. The task tests put params into the filters' settings,
 * run the content task with the margins task behind it on a generated text page, and read the
 * boxes from the settings and from the margins result.
 */
#include <gtest/gtest.h>

#include <QDomDocument>

#include "StageFixture.h"
#include "core/FilterData.h"
#include "core/TaskStatus.h"
#include "page_layout/Alignment.h"
#include "page_layout/Filter.h"
#include "page_layout/Params.h"
#include "page_layout/Task.h"
#include "select_content/Filter.h"
#include "select_content/Params.h"
#include "select_content/Task.h"

namespace {

using page_layout::Alignment;

// The caller owns the document, so it stays alive while the returned element, a node of its tree,
// is in use.
QDomElement parsedIn(QDomDocument& doc, const QString& xml) {
  doc.setContent(xml);
  return doc.documentElement();
}

TEST(AlignmentTest, ReadsItsWordsAndFallsBackToTheCentre) {
  // Unknown words, an empty word and wrong capitals all give the centre. The null flag is read as
  // a number: 2 counts as true, while a missing value or "abc" counts as false.
  const struct {
    const char* xml;
    Alignment::Vertical vertical;
    Alignment::Horizontal horizontal;
    bool isNull;
  } cases[] = {
      {"<a vert='top' hor='left' null='0'/>", Alignment::TOP, Alignment::LEFT, false},
      {"<a vert='bottom' hor='right'/>", Alignment::BOTTOM, Alignment::RIGHT, false},
      {"<a vert='auto' hor='auto' null='1'/>", Alignment::VAUTO, Alignment::HAUTO, true},
      {"<a vert='original' hor='original' null='2'/>", Alignment::VORIGINAL, Alignment::HORIGINAL,
       true},
      {"<a vert='middle' hor='' null='abc'/>", Alignment::VCENTER, Alignment::HCENTER, false},
      {"<a vert='Top' hor='LEFT'/>", Alignment::VCENTER, Alignment::HCENTER, false},
  };
  for (const auto& c : cases) {
    QDomDocument doc;
    const Alignment alignment(parsedIn(doc, c.xml));
    EXPECT_EQ(alignment.vertical(), c.vertical) << c.xml;
    EXPECT_EQ(alignment.horizontal(), c.horizontal) << c.xml;
    EXPECT_EQ(alignment.isNull(), c.isNull) << c.xml;
  }
  // A null element has no attributes, so every value falls back and the result equals a default
  // alignment.
  EXPECT_EQ(Alignment(QDomElement()), Alignment());
  EXPECT_FALSE(Alignment().isNull());

  // The default is written out in full, so a reader does not have to rely on the fallback.
  QDomDocument doc;
  const QDomElement written = Alignment().toXml(doc, "alignment");
  EXPECT_EQ(written.attribute("vert"), "center");
  EXPECT_EQ(written.attribute("hor"), "center");
  EXPECT_EQ(written.attribute("null"), "0");
}

TEST(MarginsParamsTest, XmlRoundTripAndTheUnmeasuredSize) {
  Alignment alignment(Alignment::BOTTOM, Alignment::LEFT);
  alignment.setNull(true);
  // The default QSizeF is -1 x -1, which here stands for a content size not yet measured. It has
  // to survive the round trip as -1 and not turn into an empty 0 x 0.
  const page_layout::Params params(Margins(10, 5, 12.5, 7), QRectF(0, 0, 800, 1100),
                                   QRectF(40, 50, 700.25, 990), QSizeF(), alignment, true);
  QDomDocument doc;
  const QDomElement element = params.toXml(doc, "params");
  EXPECT_EQ(element.attribute("autoMargins"), "1");
  EXPECT_EQ(element.namedItem("contentSizeMM").toElement().attribute("width"), "-1");
  const page_layout::Params back(element);
  EXPECT_EQ(back.hardMarginsMM(), params.hardMarginsMM());
  EXPECT_EQ(back.pageRect(), params.pageRect());
  EXPECT_EQ(back.contentRect(), params.contentRect());
  EXPECT_EQ(back.contentSizeMM(), QSizeF(-1, -1));
  EXPECT_EQ(back.alignment(), alignment);
  EXPECT_TRUE(back.isAutoMarginsEnabled());

  // A 0 x 0 size is not written and reads back as 0 x 0; only "1" enables automatic margins.
  const page_layout::Params zero(Margins(), QRectF(), QRectF(), QSizeF(0, 0), Alignment(), false);
  QDomElement zeroElement = zero.toXml(doc, "params");
  EXPECT_TRUE(zeroElement.namedItem("contentSizeMM").isNull());
  // Overwrites the attribute to show that the reader compares with "1" and does not accept other
  // spellings of true.
  zeroElement.setAttribute("autoMargins", "true");
  EXPECT_EQ(page_layout::Params(zeroElement).contentSizeMM(), QSizeF(0, 0));
  EXPECT_FALSE(page_layout::Params(zeroElement).isAutoMarginsEnabled());
}

TEST(ContentParamsTest, DependenciesTellWhichBoxMustBeFoundAgain) {
  const QPolygonF outline(QRectF(0, 0, 100, 200));
  using M = AutoManualMode;
  // Each row pairs what the page needs now with what the stored result was made from. A changed
  // outline, 200 to 201 high, invalidates both boxes. Going from automatic to disabled content
  // detection invalidates the content box alone, while current manual modes accept a stored
  // automatic result, since there is nothing to detect.
  const struct {
    select_content::Dependencies current;
    select_content::Dependencies stored;
    bool contentChanged;
    bool pageChanged;
  } cases[] = {
      {{outline, M::MODE_AUTO, M::MODE_DISABLED, false},
       {outline, M::MODE_AUTO, M::MODE_DISABLED, false},
       false,
       false},
      {{outline, M::MODE_AUTO, M::MODE_DISABLED, false},
       {QPolygonF(QRectF(0, 0, 100, 201)), M::MODE_AUTO, M::MODE_DISABLED, false},
       true,
       true},
      {{outline, M::MODE_DISABLED, M::MODE_DISABLED, false},
       {outline, M::MODE_AUTO, M::MODE_DISABLED, false},
       true,
       false},
      {{outline, M::MODE_MANUAL, M::MODE_MANUAL, false},
       {outline, M::MODE_AUTO, M::MODE_AUTO, false},
       false,
       false},
      // Fine-tuning matters to automatic page detection only.
      {{outline, M::MODE_AUTO, M::MODE_AUTO, true},
       {outline, M::MODE_AUTO, M::MODE_AUTO, false},
       false,
       true},
      {{outline, M::MODE_AUTO, M::MODE_DISABLED, true},
       {outline, M::MODE_AUTO, M::MODE_DISABLED, false},
       false,
       false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Both flags start as false, so one that the call leaves alone counts as unchanged.
    bool content = false;
    bool page = false;
    const bool compatible = cases[i].current.compatibleWith(cases[i].stored, &content, &page);
    EXPECT_EQ(content, cases[i].contentChanged) << i;
    EXPECT_EQ(page, cases[i].pageChanged) << i;
    // The return value must agree with the flags: compatible exactly when neither box has to be
    // found again.
    EXPECT_EQ(compatible, !content && !page) << i;
  }
}

TEST(ContentParamsTest, XmlRoundTrip) {
  // The modes in the dependencies differ on purpose from those set on the record below. Content is
  // manual here and disabled there, so a reader that mixed up the two places would fail.
  select_content::Params params(select_content::Dependencies(QPolygonF(QRectF(0, 0, 640, 480)),
                                                             AutoManualMode::MODE_MANUAL,
                                                             AutoManualMode::MODE_AUTO, true));
  params.contentRect = QRectF(10, 20, 300.5, 400);
  params.pageRect = QRectF(0, 0, 640, 480);
  params.contentSizeMM = QSizeF(50.8, 67.7);
  params.contentDetectionMode = AutoManualMode::MODE_DISABLED;
  params.fineTuneCorners = true;
  QDomDocument doc;
  const select_content::Params back(params.toXml(doc, "params"));
  // Qt compares these floating-point boxes and sizes with a small tolerance, so values such as
  // 67.7 may pass through decimal text.
  EXPECT_EQ(back.contentRect, params.contentRect);
  EXPECT_EQ(back.pageRect, params.pageRect);
  EXPECT_EQ(back.contentSizeMM, params.contentSizeMM);
  EXPECT_EQ(back.contentDetectionMode, AutoManualMode::MODE_DISABLED);
  // Never set above, so this is the record's default and not the automatic mode of the
  // dependencies.
  EXPECT_EQ(back.pageDetectionMode, AutoManualMode::MODE_DISABLED);
  EXPECT_TRUE(back.fineTuneCorners);
  EXPECT_EQ(back.dependencies.rotatedPageOutline(), params.dependencies.rotatedPageOutline());
  EXPECT_EQ(back.dependencies.contentDetectionMode(), AutoManualMode::MODE_MANUAL);
  EXPECT_EQ(back.dependencies.pageDetectionMode(), AutoManualMode::MODE_AUTO);
  EXPECT_TRUE(back.dependencies.fineTuneCorners());

  // A fresh record: null boxes, unmeasured size, content automatic, page detection off.
  const select_content::Params fresh{select_content::Dependencies()};
  EXPECT_TRUE(fresh.contentRect.isNull());
  EXPECT_EQ(fresh.contentSizeMM, QSizeF(-1, -1));
  EXPECT_EQ(fresh.contentDetectionMode, AutoManualMode::MODE_AUTO);
  EXPECT_EQ(fresh.pageDetectionMode, AutoManualMode::MODE_DISABLED);
}

// Joins the stages of the fixture with a runner for the content and margins chain. The result is
// kept as a member because the tests work with a plain pointer into it.
class ContentTaskTest : public ::testing::Test, public StageFixture {
 protected:
  // The content box keeps one pixel of the detector's 150 dpi copy around the ink.
  static constexpr double kBoxGrowth = 254.0 / 150.0;

  // Runs the content and margins steps on the page; the margins step ends the chain.
  page_layout::Task::UiUpdater* run(const PageId& page, const QImage& image) {
    // The margins task comes first because the content task takes it as its successor and passes
    // the found boxes on to it.
    const auto margins = stages.pageLayoutFilter()->createTask(page, nullptr, true, false);
    const auto content = stages.selectContentFilter()->createTask(page, margins, true, false);
    m_result = content->process(m_status, pageData(image));
    // Null when the chain ended in another kind of result. The pointer is good until the next run,
    // which replaces the result that owns it.
    return dynamic_cast<page_layout::Task::UiUpdater*>(m_result.get());
  }

  SimpleTaskStatus m_status;
  FilterResult::Ptr m_result;
};

TEST_F(ContentTaskTest, ContentBoxByModeAndMarginsAroundIt) {
  const QImage image = textPage(QSize(600, 800), 254, 0.0, 8, QRect(100, 150, 300, 400));
  const PageId page(ImageId("/scans/page.png", 0), PageId::Single);
  const PageId blank(ImageId("/scans/blank.png", 0), PageId::Single);
  // Default params mean automatic content detection with page detection off, which is why the page
  // box below is the full 600 x 800 image.
  select_content::Params params{select_content::Dependencies()};
  stages.selectContentFilter()->settings()->setPageParams(page, params);
  // 10 mm around the content at 254 dpi are 100 pixels.
  stages.pageLayoutFilter()->settings()->setPageParams(
      page, page_layout::Params(Margins(10, 10, 10, 10), QRectF(), QRectF(), QSizeF(), Alignment(),
                                false));

  page_layout::Task::UiUpdater* result = run(page, image);
  ASSERT_NE(result, nullptr);
  const auto found = stages.selectContentFilter()->settings()->getPageParams(page);
  ASSERT_TRUE(found);
  // The growth is 254 / 150, about 1.69 pixels, so the left side is expected near 98.3.
  EXPECT_NEAR(found->contentRect.left(), 100 - kBoxGrowth, 1.5);
  EXPECT_NEAR(found->contentRect.top(), 150 - kBoxGrowth, 1.5);
  EXPECT_NEAR(found->contentRect.right(), 400 + kBoxGrowth, 1.5);
  // At 254 dpi ten pixels are one millimetre: 300 pixels of text are 30 mm, and the growth on both
  // sides adds about 0.34 mm.
  EXPECT_NEAR(found->contentSizeMM.width(), 30 + 0.2 * kBoxGrowth, 0.2);
  EXPECT_EQ(found->pageRect, QRectF(0, 0, 600, 800));
  // The content's left side at about 98.3 minus the 100-pixel margin is about -1.7: the margins
  // may reach beyond the image. The width is 300 + 200 + 3.4 pixels.
  EXPECT_NEAR(result->outerRect().left(), -kBoxGrowth, 1.5);
  EXPECT_NEAR(result->outerRect().width(), 500 + 2 * kBoxGrowth, 1.5);

  // With detection off the content is the whole page.
  params.contentDetectionMode = AutoManualMode::MODE_DISABLED;
  stages.selectContentFilter()->settings()->setPageParams(blank, params);
  // The same image, text included, runs under a second id, so a full-page box can come only from
  // the disabled mode and not from the lack of ink.
  run(blank, image);
  EXPECT_EQ(stages.selectContentFilter()->settings()->getPageParams(blank)->contentRect,
            QRectF(0, 0, 600, 800));
}

// Two pages with zero margins and content 400 and 200 pixels wide share one final size.
TEST_F(ContentTaskTest, AlignedPagesGrowToTheLargestHardSize) {
  const PageId large(ImageId("/scans/large.png", 0), PageId::Single);
  const PageId small(ImageId("/scans/small.png", 0), PageId::Single);
  for (const PageId& page : {large, small}) {
    stages.selectContentFilter()->settings()->setPageParams(
        page, select_content::Params{select_content::Dependencies()});
    stages.pageLayoutFilter()->settings()->setPageParams(
        page, page_layout::Params(Margins(), QRectF(), QRectF(), QSizeF(),
                                  Alignment(Alignment::TOP, Alignment::LEFT), false));
  }
  // The large page must run first, because its measured size has to be in the settings when the
  // small page is laid out.
  run(large, textPage(QSize(600, 800), 254, 0.0, 8, QRect(100, 100, 400, 600)));
  page_layout::Task::UiUpdater* result =
      run(small, textPage(QSize(600, 800), 254, 0.0, 4, QRect(200, 200, 200, 200)));
  ASSERT_NE(result, nullptr);
  // Top-left alignment: the small content keeps its corner, the box takes the large size.
  EXPECT_NEAR(result->outerRect().left(), 200 - kBoxGrowth, 1.5);
  EXPECT_NEAR(result->outerRect().top(), 200 - kBoxGrowth, 1.5);
  // The small page's own content is about 203 pixels wide; its box becomes about 403 pixels wide,
  // and the added space lies to the right of the content.
  EXPECT_NEAR(result->outerRect().width(), 400 + 2 * kBoxGrowth, 2);
  // The shared width in millimetres is that of the large page: 400 pixels are 40 mm, plus about
  // 0.34 mm of growth.
  EXPECT_NEAR(stages.pageLayoutFilter()->settings()->getAggregateHardSizeMM().width(),
              40 + 0.2 * kBoxGrowth, 0.3);
}

}  // namespace
