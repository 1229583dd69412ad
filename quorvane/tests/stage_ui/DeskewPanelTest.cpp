/*
 * Follows one skew angle through the deskew panel: in the spin box, where its sign is flipped, in
 * the settings, and in the signal that turns the view. An edit in the spin box goes to both the
 * settings and the view, while an angle that comes from the view is stored but not sent back. The
 * fixture starts each test from an automatic result and records what the panel emits from then on.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <vector>

#include "ScriptedPageSelection.h"
#include "TestApplication.h"
#include "WithTestApplication.h"
#include "deskew/ApplyDialog.h"
#include "deskew/OptionsWidget.h"
#include "deskew/Settings.h"

namespace {

// The panel on page p2 of four after the task measured 1.5 degrees automatically.
class DeskewPanelTest : public WithTestApplication, public ::testing::Test {
 protected:
  DeskewPanelTest() {
    testApplication();
    QObject::connect(&panel, &deskew::OptionsWidget::manualDeskewAngleSet,
                     [this](double angle) { emitted.push_back(angle); });
    // Reloads and thumbnails are counted apart: a manual angle only makes the thumbnail stale,
    // while Auto needs the page processed again.
    QObject::connect(&panel, &FilterOptionsWidget::reloadRequested, [this] { ++reloads; });
    QObject::connect(&panel, qOverload<const PageId&>(&FilterOptionsWidget::invalidateThumbnail),
                     [this](const PageId& page) { invalidated.push_back(page); });
    QObject::connect(&panel, &FilterOptionsWidget::invalidateAllThumbnails,
                     [this] { ++allInvalidated; });
    panel.preUpdateUI(kPage);
    panel.postUpdateUI({1.5, deskew::Dependencies(), AutoManualMode::MODE_AUTO});
  }

  QDoubleSpinBox* spinBox() { return panel.findChild<QDoubleSpinBox*>("angleSpinBox"); }
  QPushButton* button(const char* name) { return panel.findChild<QPushButton*>(name); }

  const PageId kPage = ScriptedPageSelection::page(2);
  std::shared_ptr<ScriptedPageSelection> selection = std::make_shared<ScriptedPageSelection>(4);
  std::shared_ptr<deskew::Settings> settings = std::make_shared<deskew::Settings>();
  deskew::OptionsWidget panel{settings, accessorOf(selection)};
  std::vector<double> emitted;
  std::vector<PageId> invalidated;
  int reloads = 0;
  int allInvalidated = 0;
};

TEST_F(DeskewPanelTest, TheSpinBoxShowsTheNegatedAngleWithinFortyFiveDegrees) {
  EXPECT_DOUBLE_EQ(spinBox()->value(), -1.5);
  EXPECT_TRUE(spinBox()->isEnabled());
  EXPECT_EQ(spinBox()->minimum(), -45.0);
  EXPECT_EQ(spinBox()->maximum(), 45.0);
  EXPECT_EQ(spinBox()->suffix(), QString(QChar(0x00B0)));
  EXPECT_TRUE(button("autoBtn")->isChecked());
  // Filling the spin box from a result must not look like an edit, or each processed page would
  // turn manual.
  EXPECT_TRUE(emitted.empty());

  // Before the next page is processed: "?" and no mode to choose.
  panel.preUpdateUI(ScriptedPageSelection::page(3));
  EXPECT_EQ(spinBox()->text(), "?");
  EXPECT_FALSE(spinBox()->isEnabled());
  EXPECT_FALSE(button("manualBtn")->isEnabled());
}

TEST_F(DeskewPanelTest, AnEditedAngleIsStoredAsManualAndTurnsTheView) {
  spinBox()->setValue(2.25);
  // The sign is flipped on the way out as well: 2.25 shown is -2.25 for the view and the settings.
  EXPECT_EQ(emitted, std::vector<double>{-2.25});
  EXPECT_TRUE(button("manualBtn")->isChecked());
  const auto stored = settings->getPageParams(kPage);
  ASSERT_TRUE(stored);
  EXPECT_DOUBLE_EQ(stored->angleDegrees, -2.25);
  EXPECT_EQ(stored->mode, AutoManualMode::MODE_MANUAL);
  EXPECT_EQ(invalidated, std::vector<PageId>{kPage});
}

TEST_F(DeskewPanelTest, AnAngleFromTheViewIsStoredExactlyAndShownRounded) {
  panel.manualDeskewAngleSetExternally(3.14159);
  // The view already has this angle, so sending it back would be an echo.
  EXPECT_TRUE(emitted.empty());
  EXPECT_DOUBLE_EQ(settings->getPageParams(kPage)->angleDegrees, 3.14159);
  // The box shows two decimals, -3.14. That rounded value must not find its way back into the
  // settings, which keep 3.14159.
  EXPECT_DOUBLE_EQ(spinBox()->value(), -3.14);
  EXPECT_TRUE(button("manualBtn")->isChecked());
  EXPECT_EQ(invalidated, std::vector<PageId>{kPage});
}

TEST_F(DeskewPanelTest, AutoForgetsTheAngleAndAsksForAReload) {
  button("manualBtn")->click();
  ASSERT_TRUE(settings->getPageParams(kPage));
  // Manual takes over the measured angle as it stands, so nothing has to be processed again.
  EXPECT_DOUBLE_EQ(settings->getPageParams(kPage)->angleDegrees, 1.5);
  EXPECT_EQ(settings->getPageParams(kPage)->mode, AutoManualMode::MODE_MANUAL);
  EXPECT_EQ(reloads, 0);

  button("autoBtn")->click();
  // The params are removed, not just switched to automatic, so no old angle is left for the next
  // run.
  EXPECT_FALSE(settings->getPageParams(kPage));
  EXPECT_EQ(reloads, 1);
}

TEST_F(DeskewPanelTest, ApplyingToOnePageInvalidatesOnlyItsThumbnail) {
  panel.manualDeskewAngleSetExternally(-0.5);
  // Setting the angle has already recorded this page's thumbnail; only those from applying are of
  // interest.
  invalidated.clear();
  selection->select({{3, 4}});

  const auto apply = [this](const char* choice) {
    button("applyDeskewBtn")->click();
    auto* dialog = panel.findChild<deskew::ApplyDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Apply Deskew");
    dialog->findChild<QRadioButton*>(choice)->setChecked(true);
    dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    // Deleted at once, so that the second call finds its own dialog among the panel's children and
    // not this one.
    delete dialog;
  };
  apply("everyOtherSelectedRB");  // of 3 and 4, the first
  EXPECT_EQ(invalidated, std::vector<PageId>{ScriptedPageSelection::page(3)});
  EXPECT_DOUBLE_EQ(settings->getPageParams(ScriptedPageSelection::page(3))->angleDegrees, -0.5);
  // A single changed page is reported by itself; the signal for all thumbnails is kept for larger
  // changes.
  EXPECT_EQ(allInvalidated, 0);

  apply("allPagesRB");
  EXPECT_EQ(allInvalidated, 1);
  // Page 4 was passed over by the first choice, so its params can only come from this one.
  EXPECT_EQ(settings->getPageParams(ScriptedPageSelection::page(4))->mode,
            AutoManualMode::MODE_MANUAL);
}

}  // namespace
