/*
 * Checks how the orientation stage keeps its settings and what its task passes on and shows.
 * Rotations are stored per image and so shared by both halves of a spread, while black-and-white
 * thresholds are stored per page. Most tests put values into the filter's settings first, then run
 * the task on a small upright page and look at the data or the interface calls that result.
 */
#include <gtest/gtest.h>

#include <QDomDocument>

#include "RecordingUi.h"
#include "StageFixture.h"
#include "core/ImageSettings.h"
#include "core/ProjectWriter.h"
#include "core/TaskStatus.h"
#include "fix_orientation/Filter.h"
#include "fix_orientation/OptionsWidget.h"
#include "fix_orientation/Settings.h"
#include "fix_orientation/Task.h"

namespace {

const ImageId kOrientationImage("/scans/orientation.png", 0);
const PageId kOrientationLeft(kOrientationImage, PageId::Left);
const PageId kOrientationRight(kOrientationImage, PageId::Right);

class FixOrientationTest : public ::testing::Test, public StageFixture {
 protected:
  fix_orientation::Filter& filter() { return *stages.fixOrientationFilter(); }

  FilterResult::Ptr run(const PageId& page, bool batch) {
    SimpleTaskStatus status;
    return filter().createTask(page, nullptr, batch)->process(status, FilterData(m_page));
  }

  // The reference points into the result, so it may be used within the expression that made the
  // result but not kept beyond it. A result of another type throws std::bad_cast instead of giving
  // null.
  static const FilterData& dataOf(const FilterResult::Ptr& result) {
    return dynamic_cast<fix_orientation::Task::UiUpdater&>(*result).data();
  }

  QImage m_page = textPage(QSize(400, 300), 150, 0.0);
};

TEST_F(FixOrientationTest, OnlyTurnedImagesAreWritten) {
  const ImageId unturned("/scans/unturned.png", 0);
  OrthogonalRotation quarter;
  quarter.rotateClockwise();
  filter().settings()->setRotation(kOrientationImage, quarter);
  filter().settings()->setRotation(unturned, OrthogonalRotation());
  // Both images are in the sequence, so the missing entry for the unturned one is due to its
  // rotation and not to the writer lacking its page.
  const PageSequence sequence = {
      PageInfo(PageId(kOrientationImage, PageId::Single), ImageMetadata(), 1, false, false),
      PageInfo(PageId(unturned, PageId::Single), ImageMetadata(), 1, false, false)};
  QDomDocument doc;
  const QDomElement element = filter().writeSettings(ProjectWriter(sequence), doc);
  const QDomNodeList images = element.elementsByTagName("image");
  ASSERT_EQ(images.size(), 1);
  EXPECT_EQ(images.at(0).namedItem("rotation").toElement().attribute("degrees"), "90");
  EXPECT_FALSE(filter().settings()->isRotationUnset(unturned));
  EXPECT_TRUE(filter().settings()->isRotationUnset(ImageId("/scans/other.png", 0)));
}

TEST_F(FixOrientationTest, OneTurnServesBothHalvesOfAnImage) {
  OrthogonalRotation half;
  half.rotateClockwise();
  half.rotateClockwise();
  filter().settings()->setRotationForPages({kOrientationLeft}, half);
  // The turn was set through the left page and is read through the right one, which works because
  // both ids hold the same image.
  EXPECT_EQ(dataOf(run(kOrientationRight, true)).xform().preRotation(), half);
  EXPECT_EQ(filter().settings()->rotationOf(kOrientationImage), half);
}

TEST_F(FixOrientationTest, TheThresholdIsComputedOnlyForPagesWithoutOne) {
  const ImageSettings::PageParams stored(imageproc::BinaryThreshold(17), false);
  // A threshold of 17 with inverted polarity is unlike what the run computes for this page, so an
  // overwritten value would show in either check.
  filter().imageSettings()->setPageParams(kOrientationLeft, stored);
  EXPECT_EQ(dataOf(run(kOrientationLeft, true)).bwThreshold(), 17);
  EXPECT_FALSE(filter().imageSettings()->getPageParams(kOrientationLeft)->isBlackOnWhite());

  run(kOrientationRight, true);
  const auto computed = filter().imageSettings()->getPageParams(kOrientationRight);
  ASSERT_TRUE(computed);
  EXPECT_EQ(int(computed->getBwThreshold()),
            int(imageproc::BinaryThreshold::otsuThreshold(FilterData(m_page).grayImage().toQImage())));
  EXPECT_TRUE(computed->isBlackOnWhite());
}

TEST_F(FixOrientationTest, ABatchResultOnlyInvalidatesTheWholeImagesThumbnail) {
  RecordingUi ui;
  run(kOrientationRight, true)->updateUI(&ui);
  // The run was for the right half, yet the id reported is the Single one of the image, since a
  // turn changes the thumbnail as a whole.
  EXPECT_EQ(ui.invalidated, std::vector<PageId>{PageId(kOrientationImage, PageId::Single)});
  EXPECT_FALSE(ui.options);
  EXPECT_FALSE(ui.imageView);

  // Interactive: the filter's own panel, told the turn, and a view of the page.
  RecordingUi shown;
  run(kOrientationRight, false)->updateUI(&shown);
  EXPECT_EQ(shown.options.get(), filter().optionsWidget());
  EXPECT_EQ(shown.optionsOwnership, FilterUiInterface::KEEP_OWNERSHIP);
  EXPECT_TRUE(shown.imageView);
}

TEST_F(FixOrientationTest, TheStageOffersNoPageOrders) {
  EXPECT_EQ(filter().pageOrderIndex(), -1);
  filter().setPageOrderIndex(1);
  EXPECT_EQ(filter().pageOrderIndex(), -1);
  EXPECT_TRUE(filter().pageOrderChoices().isEmpty());
  EXPECT_EQ(filter().viewKind(), AbstractFilter::ImageView);
  // The profile's turn only fills a gap.
  OrthogonalRotation quarter;
  quarter.rotateCounterClockwise();
  filter().settings()->setRotation(kOrientationImage, quarter);
  // The defaults arrive for the left page, but the image already has a turn, so the
  // counterclockwise quarter must remain.
  filter().applyDefaultSettings(PageInfo(kOrientationLeft, ImageMetadata(), 2, false, false));
  EXPECT_EQ(filter().settings()->rotationOf(kOrientationImage), quarter);
  const ImageId fresh("/scans/fresh.png", 0);
  filter().applyDefaultSettings(
      PageInfo(PageId(fresh, PageId::Single), ImageMetadata(), 1, false, false));
  EXPECT_FALSE(filter().settings()->isRotationUnset(fresh));
}

}  // namespace
