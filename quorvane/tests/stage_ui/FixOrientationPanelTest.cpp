/*
 * Turns pages through the orientation panel and checks the three things that follow a turn: the
 * rotation stored for the image, the signal that turns the view, and the thumbnails declared
 * stale. The fixture shows page 3 upright and records the signals, so a test sees only what its
 * own clicks cause. A last test, without the fixture, checks the view's side of a turn.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <memory>
#include <vector>

#include "ScriptedPageSelection.h"
#include "TestApplication.h"
#include "WithTestApplication.h"
#include "fix_orientation/ApplyDialog.h"
#include "fix_orientation/ImageView.h"
#include "fix_orientation/OptionsWidget.h"
#include "fix_orientation/Settings.h"

namespace {

// The panel on page p3 of six, with what it reports.
class FixOrientationPanelTest : public WithTestApplication, public ::testing::Test {
 protected:
  FixOrientationPanelTest() {
    testApplication();
    m_selection->select({{2, 3}});
    QObject::connect(&panel, &fix_orientation::OptionsWidget::rotated,
                     [this](OrthogonalRotation r) { rotations.push_back(r.toDegrees()); });
    QObject::connect(&panel, qOverload<const PageId&>(&FilterOptionsWidget::invalidateThumbnail),
                     [this](const PageId& page) { invalidated.push_back(page); });
    QObject::connect(&panel, &FilterOptionsWidget::invalidateAllThumbnails,
                     [this] { ++allInvalidated; });
    // Both updates carry the same rotation, so the panel has nothing to correct and the recorded
    // lists start empty.
    panel.preUpdateUI(kPage, OrthogonalRotation());
    panel.postUpdateUI(OrthogonalRotation());
  }

  // Looks for the common base class, so push buttons and tool buttons are found alike.
  void click(const char* name) { panel.findChild<QAbstractButton*>(name)->click(); }

  // Opens the apply-to dialog and submits a choice.
  void applyTo(const char* choice) {
    click("applyToBtn");
    auto* dialog = panel.findChild<fix_orientation::ApplyDialog*>();
    // On failure this leaves the helper only; the calling test carries on.
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QRadioButton*>(choice)->setChecked(true);
    dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    delete dialog;  // closed; its deferred deletion is not waited for
  }

  // Rotations are kept per image, so the two halves of a spread share one.
  int stored(const PageId& page) const { return settings->rotationOf(page.imageId()).toDegrees(); }

  const PageId kPage = ScriptedPageSelection::page(3);
  std::shared_ptr<ScriptedPageSelection> m_selection = std::make_shared<ScriptedPageSelection>(6);
  std::shared_ptr<fix_orientation::Settings> settings =
      std::make_shared<fix_orientation::Settings>();
  fix_orientation::OptionsWidget panel{settings, accessorOf(m_selection)};
  std::vector<int> rotations;
  std::vector<PageId> invalidated;
  int allInvalidated = 0;
};

TEST_F(FixOrientationPanelTest, FourTurnsComeBackUprightStoringEachStep) {
  std::vector<int> storedSteps;
  for (int i = 0; i < 4; ++i) {
    click("rotateRightBtn");
    storedSteps.push_back(stored(kPage));
  }
  // Angles wrap after 270 to 0 and never reach 360.
  EXPECT_EQ(storedSteps, (std::vector<int>{90, 180, 270, 0}));
  EXPECT_EQ(rotations, (std::vector<int>{90, 180, 270, 0}));
  EXPECT_EQ(invalidated, std::vector<PageId>(4, kPage));

  rotations.clear();
  // From upright the first left turn gives 270, not -90.
  for (int i = 0; i < 4; ++i) click("rotateLeftBtn");
  EXPECT_EQ(rotations, (std::vector<int>{270, 180, 90, 0}));
}

TEST_F(FixOrientationPanelTest, ResetUprightSaysNothingAndTurnsServeTheWholeImage) {
  click("resetBtn");
  EXPECT_TRUE(rotations.empty());
  EXPECT_TRUE(invalidated.empty());
  // Unset is a state of its own, distinct from a stored rotation of 0; a reset that changes
  // nothing must not write one.
  EXPECT_TRUE(settings->isRotationUnset(kPage.imageId()));

  // The left page of a spread turns the right one too.
  const ImageId spread("/scans/spread.tif", 0);
  panel.preUpdateUI(PageId(spread, PageId::Left), OrthogonalRotation());
  click("rotateLeftBtn");
  EXPECT_EQ(settings->rotationOf(spread).toDegrees(), 270);
  click("resetBtn");
  EXPECT_EQ(settings->rotationOf(spread).toDegrees(), 0);
}

TEST_F(FixOrientationPanelTest, UpdatesFromTheStageFireNoButtonSlot) {
  OrthogonalRotation quarter;
  // The rotation is changed in place: upright becomes 90 degrees.
  quarter.rotateClockwise();
  panel.preUpdateUI(kPage, quarter);
  EXPECT_TRUE(rotations.empty());
  EXPECT_EQ(panel.rotation(), quarter);
  // The task applied another turn than the panel knew: it is taken and stored.
  panel.postUpdateUI(OrthogonalRotation());
  // The panel knew 90 degrees and the task reports 0, so the difference is stored and passed on to
  // the view.
  EXPECT_EQ(rotations, std::vector<int>{0});
  EXPECT_EQ(stored(kPage), 0);
  panel.postUpdateUI(OrthogonalRotation());
  // The same result again agrees with the panel, so no second signal follows.
  EXPECT_EQ(rotations.size(), 1u);
}

TEST_F(FixOrientationPanelTest, ApplyingInvalidatesOneThumbnailOrAll) {
  click("rotateRightBtn");
  // Drops the entry from the turn itself, so that what is left comes from applying.
  invalidated.clear();

  applyTo("thisPageOnlyRB");  // already applied: nothing
  EXPECT_TRUE(invalidated.empty());
  EXPECT_EQ(allInvalidated, 0);

  applyTo("everyOtherRB");  // p1, p3, p5
  EXPECT_EQ(stored(ScriptedPageSelection::page(1)), 90);
  EXPECT_EQ(stored(ScriptedPageSelection::page(5)), 90);
  // Page 2 lies between the chosen pages and must stay without any stored rotation, not get a 0.
  EXPECT_TRUE(settings->isRotationUnset(ScriptedPageSelection::page(2).imageId()));
  EXPECT_EQ(allInvalidated, 1);

  // The panel's page is now at 180 while pages 1 and 5 still have 90, so the next results can be
  // told from the earlier ones.
  click("rotateRightBtn");
  invalidated.clear();
  applyTo("thisPageAndFollowersRB");
  // Page 6 was not among the odd pages, so its 180 comes from this choice.
  EXPECT_EQ(stored(ScriptedPageSelection::page(6)), 180);
  EXPECT_EQ(allInvalidated, 2);

  applyTo("allPagesRB");
  // Page 2 precedes the panel's page and was reached by neither earlier choice; only now does it
  // get a rotation.
  EXPECT_EQ(stored(ScriptedPageSelection::page(2)), 180);
  EXPECT_EQ(allInvalidated, 3);
}

TEST(FixOrientationViewTest, TheViewFollowsTheTurn) {
  // There is no fixture here to set up the application object that Qt needs before any widget is
  // made.
  testApplication();
  QImage image(100, 50, QImage::Format_RGB32);
  image.fill(Qt::white);
  fix_orientation::ImageView view(image, QImage(),
                                  ImageTransformation(image.rect(), Dpi(300, 300)));
  EXPECT_EQ(view.virtualDisplayArea(), QRectF(0, 0, 100, 50));
  OrthogonalRotation quarter;
  quarter.rotateClockwise();
  view.setPreRotation(quarter);
  EXPECT_EQ(view.xform().preRotation(), quarter);
  // A quarter turn swaps the sides, 100 x 50 to 50 x 100, and the area still starts at (0, 0).
  EXPECT_EQ(view.virtualDisplayArea(), QRectF(0, 0, 50, 100));
}

}  // namespace
