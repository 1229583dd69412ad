/*
 * Runs the deskew task over synthetic pages of known tilt and compares the angle it stores with
 * that tilt. The fixture builds the task's input and keeps its result, while the outcome is mostly
 * read back from the filter's settings. Task and tests share those settings, so preset parameters
 * have to be in place before a run. Tests without the fixture cover the confidence limit, the XML
 * form of the parameters, the removal of shadows and the page order.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <cmath>

#include "StageFixture.h"
#include "core/PageOrderProvider.h"
#include "core/StageUiUpdater.h"
#include "core/TaskStatus.h"
#include "deskew/Filter.h"
#include "deskew/Task.h"
#include "imaging/BinaryImage.h"
#include "imaging/SkewFinder.h"
#include "output/Filter.h"

namespace {

class DeskewTest : public ::testing::Test, public StageFixture {
 protected:
  // The page as the split step hands it on: its whole image as the page area.
  static FilterData splitPage(const QImage& image) {
    const FilterData data = pageData(image);
    ImageTransformation xform = data.xform();
    xform.setPageArea(QPolygonF(QRectF(image.rect())));
    return FilterData(data, xform);
  }

  // m_result keeps the result alive for the returned raw pointer. The next call replaces it, so a
  // pointer from an earlier run must not be used afterwards. A result of another type comes back
  // as null.
  deskew::Task::UiUpdater* run(const PageId& page, const QImage& image) {
    m_result = stages.deskewFilter()
                   ->createTask(page, nullptr, true, false)
                   ->process(m_status, splitPage(image));
    return dynamic_cast<deskew::Task::UiUpdater*>(m_result.get());
  }

  const PageId page{ImageId("/scans/skewed.png", 0), PageId::Single};
  SimpleTaskStatus m_status;
  FilterResult::Ptr m_result;
};

TEST_F(DeskewTest, MeasuresAutomaticAnglesAndKeepsTheUsersAngle) {
  const QImage skewed = textPage(QSize(800, 1000), 150, 2.0);
  // Preset as the processing interface does: angle 0, no outline, automatic.
  stages.deskewFilter()->settings()->setPageParams(page, deskew::Params());
  deskew::Task::UiUpdater* result = run(page, skewed);
  ASSERT_NE(result, nullptr);
  EXPECT_NEAR(std::abs(result->angleDegrees()), 2.0, 0.25);
  const auto stored = stages.deskewFilter()->settings()->getPageParams(page);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->mode, AutoManualMode::MODE_AUTO);
  EXPECT_EQ(stored->dependencies.pageOutline, QPolygonF(QRectF(0, 0, 800, 1000)));
  ASSERT_TRUE(stages.deskewFilter()->imageSettings()->getPageParams(page));

  // A zero automatic angle found for this very outline is not measured again.
  stages.deskewFilter()->settings()->setPageParams(
      page, deskew::Params(0.0, stored->dependencies, AutoManualMode::MODE_AUTO));
  // The image still leans by 2 degrees, so a new measurement would give about 2; exactly 0 shows
  // that the stored angle was taken.
  EXPECT_EQ(run(page, skewed)->angleDegrees(), 0.0);

  // The user's angle stays whatever the page shows, and follows its outline.
  stages.deskewFilter()->settings()->setPageParams(
      page, deskew::Params(-0.7, deskew::Dependencies(), AutoManualMode::MODE_MANUAL));
  EXPECT_EQ(run(page, skewed)->angleDegrees(), -0.7);
  EXPECT_EQ(stages.deskewFilter()->settings()->getPageParams(page)->dependencies.pageOutline,
            stored->dependencies.pageOutline);
}

// Dark bars (lines of text run together) turned by `degrees` about the page centre.
QImage barsPage(double degrees) {
  QImage image(1200, 1500, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // Qt applies the last of these calls to a point first: the centre (600, 750) moves to the
  // origin, the turn happens there, and the centre moves back.
  painter.translate(600, 750);
  painter.rotate(degrees);
  painter.translate(-600, -750);
  // The bars start at 250, 310 and so on up to 1210, which makes 17 of them, with 42 white rows
  // between neighbours.
  for (int y = 250; y < 1250; y += 60) painter.fillRect(QRect(200, y, 800, 18), Qt::black);
  painter.end();
  image.setDotsPerMeterX(11811);
  image.setDotsPerMeterY(11811);
  return image;
}

TEST_F(DeskewTest, TheStoredAngleLevelsTheBars) {
  for (const double degrees : {3.0, -3.0}) {
    const QImage image = barsPage(degrees);
    // The second round finds the first round's angle of about -3 still stored for the same page
    // and outline. It passes only if an automatic angle other than zero is measured anew.
    ASSERT_NE(run(page, image), nullptr);
    const double angle = stages.deskewFilter()->settings()->getPageParams(page)->angleDegrees;
    // Painted clockwise on screen, undone by the opposite post-rotation.
    EXPECT_NEAR(angle, -degrees, 0.1) << degrees;

    // The page turned by that angle has level bars.
    FilterData data = splitPage(image);
    ImageTransformation xform = data.xform();
    xform.setSkewAngle(angle);
    const QImage levelled = StageUiUpdater::renderPage(FilterData(data, xform));
    const PageId again(ImageId("/scans/levelled.png", 0), PageId::Single);
    ASSERT_NE(run(again, levelled), nullptr);
    EXPECT_NEAR(stages.deskewFilter()->settings()->getPageParams(again)->angleDegrees, 0, 0.1);
  }
}

TEST(DeskewAngleTest, OnlyConfidentSkewsTurnThePage) {
  EXPECT_EQ(deskew::Task::levellingAngle(imageproc::Skew(1.5, 1.99)), 0.0);
  // The limit is inclusive: 1.99 gives no turn, 2.0 gives the full one. The sign flips, because a
  // skew of 1.5 is levelled by turning the page by -1.5.
  EXPECT_EQ(deskew::Task::levellingAngle(imageproc::Skew(1.5, 2.0)), -1.5);
  EXPECT_EQ(deskew::Task::levellingAngle(imageproc::Skew(0.0, 2.0)), 0.0);
}

TEST_F(DeskewTest, AStraightPageGetsNoAngle) {
  ASSERT_NE(run(page, textPage(QSize(800, 1000), 150, 0.0)), nullptr);
  EXPECT_EQ(stages.deskewFilter()->settings()->getPageParams(page)->angleDegrees, 0.0);
}

TEST(DeskewParamsTest, XmlTextsOfTheAngleAndMode) {
  const struct {
    const char* xml;
    double angle;
    AutoManualMode mode;
  } cases[] = {
      {"<params angle='0.3' mode='disabled'/>", 0.3, AutoManualMode::MODE_AUTO},
      {"<params angle='-1.25' mode='manual'/>", -1.25, AutoManualMode::MODE_MANUAL},
      {"<params angle='x'/>", 0.0, AutoManualMode::MODE_AUTO},
  };
  for (const auto& c : cases) {
    QDomDocument doc;
    doc.setContent(QString(c.xml));
    const deskew::Params params(doc.documentElement());
    EXPECT_EQ(params.angleDegrees, c.angle) << c.xml;
    EXPECT_EQ(params.mode, c.mode) << c.xml;
    EXPECT_TRUE(params.dependencies.pageOutline.isEmpty());
  }
  OrthogonalRotation turn;
  turn.rotateClockwise();
  // 0.375 is 3/8 and exact in binary, so the angle can be compared for equality after its trip
  // through text. The quarter turn gives the dependencies a rotation that has to survive as well.
  const deskew::Params params(0.375, deskew::Dependencies(QPolygonF(QRectF(0, 0, 5, 7)), turn),
                              AutoManualMode::MODE_DISABLED);
  QDomDocument doc;
  const QDomElement element = params.toXml(doc, "params");
  EXPECT_EQ(element.attribute("mode"), "manual");  // every mode but auto is written as manual
  const deskew::Params back(element);
  EXPECT_EQ(back.angleDegrees, params.angleDegrees);
  EXPECT_TRUE(back.dependencies.matches(params.dependencies));
}

TEST(DeskewCleanupTest, RemovesLongHorizontalBandsAndKeepsText) {
  imageproc::BinaryImage image(400, 300, imageproc::WHITE);
  image.fill(QRect(0, 100, 400, 40), imageproc::BLACK);  // a shadow across the page
  image.fill(QRect(50, 200, 8, 10), imageproc::BLACK);   // a letter
  SimpleTaskStatus status;
  // The image is changed in place. The band spans all 400 columns and must vanish completely,
  // while the letter has to keep each of its 8 x 10 = 80 pixels.
  deskew::Task::cleanup(status, image, Dpi(300, 300));
  EXPECT_EQ(image.countBlackPixels(QRect(0, 100, 400, 40)), 0);
  EXPECT_EQ(image.countBlackPixels(QRect(50, 200, 8, 10)), 80);
}

}  // namespace

namespace {

TEST(DeskewOrderTest, PagesOrderByDecreasingDeviationOfTheirAngles) {
  StageFixture fixture;
  const auto& deskew = fixture.stages.deskewFilter();
  const auto choices = deskew->pageOrderChoices();
  ASSERT_EQ(choices.size(), 2);
  EXPECT_EQ(choices[0].first, "Natural order");
  EXPECT_FALSE(choices[0].second);
  EXPECT_EQ(choices[1].first, "Order by decreasing deviation");
  const PageId straight(ImageId("/a.png", 0), PageId::Single);
  const PageId skewed(ImageId("/b.png", 0), PageId::Single);
  const PageId usual(ImageId("/c.png", 0), PageId::Single);
  deskew->settings()->setPageParams(straight, deskew::Params(0.5, {}, AutoManualMode::MODE_AUTO));
  deskew->settings()->setPageParams(skewed, deskew::Params(4.0, {}, AutoManualMode::MODE_AUTO));
  deskew->settings()->setPageParams(usual, deskew::Params(1.0, {}, AutoManualMode::MODE_AUTO));
  // Of the angles 0.5, 4.0 and 1.0, the 4.0 lies farthest from the rest, so its page goes first;
  // asking the other way round must give false.
  EXPECT_TRUE(choices[1].second->precedes(skewed, false, usual, false));
  EXPECT_FALSE(choices[1].second->precedes(usual, false, skewed, false));
  // A page switched back to measuring leaves the order's values.
  deskew->settings()->removePageParams(skewed);
  EXPECT_TRUE(deskew->settings()->isParamsNull(skewed));
  EXPECT_EQ(deskew->settings()->deviationOf(skewed), -1.0);
  // Only 0.5 and 1.0 are left, with a mean of 0.75, so the deviation is 1.0 - 0.75 = 0.25. The
  // -1.0 above is the answer for a page without an angle.
  EXPECT_DOUBLE_EQ(deskew->settings()->deviationOf(usual), 0.25);
  // The output stage orders by completeness, not by deviation.
  EXPECT_EQ(fixture.stages.outputFilter()->pageOrderChoices().size(), 2);
}

}  // namespace
