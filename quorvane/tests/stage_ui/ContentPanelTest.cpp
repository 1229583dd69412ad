/*
 * Drives the content stage's options panel on its own: the fixture feeds it results through
 * preUpdateUI() and postUpdateUI(), then the tests press its buttons, edit its spin boxes or hand
 * it boxes as the view would. The outcome is checked on two sides, in the signals gathered by the
 * fixture's counters and vectors and in the params of the settings object shared with the panel.
 * The measuring unit belongs to a singleton, so the fixture sets it both before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <vector>

#include "ScriptedPageSelection.h"
#include "TestApplication.h"
#include "WithTestApplication.h"
#include "core/UnitsProvider.h"
#include "select_content/ApplyDialog.h"
#include "select_content/OptionsWidget.h"
#include "select_content/Settings.h"

namespace {

using select_content::OptionsWidget;

// The panel on page p2 of three 300 dpi pages, processed with a 2550 x 3300 page box at
// (10, 20) and content found automatically.
class ContentPanelTest : public WithTestApplication, public ::testing::Test {
 protected:
  ContentPanelTest() {
    // Expected values in millimetres, such as 101.6 for 1200 pixels, rest on this; a unit left by
    // another test would change them.
    UnitsProvider::getInstance().setUnits(MILLIMETRES);
    QObject::connect(&panel, &FilterOptionsWidget::reloadRequested, [this] { ++reloads; });
    QObject::connect(&panel, &OptionsWidget::pageRectStateChanged,
                     [this](bool on) { pageBoxStates.push_back(on); });
    QObject::connect(&panel, &OptionsWidget::pageRectChangedLocally,
                     [this](const QRectF& r) { pageRects.push_back(r); });
    // The signal is overloaded, so the variant that takes just a page is picked by its argument
    // type.
    QObject::connect(&panel, qOverload<const PageId&>(&FilterOptionsWidget::invalidateThumbnail),
                     [this](const PageId& page) { thumbnails.push_back(page); });
    // Runs after the connections: a signal sent by a mere update would be recorded here and upset
    // the counts, which the tests expect to start from zero.
    show(AutoManualMode::MODE_AUTO, AutoManualMode::MODE_DISABLED);
  }
  ~ContentPanelTest() override { UnitsProvider::getInstance().setUnits(MILLIMETRES); }

  // Plays one finished processing round for the page. Only the two modes vary; the boxes are the
  // same each time, so a test can call it again to return the panel to a known state.
  void show(AutoManualMode content, AutoManualMode page) {
    panel.preUpdateUI(kPage);
    OptionsWidget::UiData data;
    data.contentRect = QRectF(300, 400, 1900, 2500);
    data.pageRect = QRectF(10, 20, 2550, 3300);
    data.contentDetectionMode = content;
    data.pageDetectionMode = page;
    panel.postUpdateUI(data);
  }

  QPushButton* button(const char* name) { return panel.findChild<QPushButton*>(name); }
  QDoubleSpinBox* spin(const char* name) { return panel.findChild<QDoubleSpinBox*>(name); }
  QWidget* widget(const char* name) { return panel.findChild<QWidget*>(name); }
  // Opens the apply-to dialog and presses Ok on the choice, the options as they come.
  void applyTo(const char* choice) {
    button("applyToBtn")->click();
    auto* dialog = panel.findChild<select_content::ApplyDialog*>();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QRadioButton*>(choice)->setChecked(true);
    dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    // The dialog is a child of the panel, so one left alive could be found by the next call in
    // place of the new dialog.
    delete dialog;
  }
  std::optional<select_content::Params> stored() const { return settings->getPageParams(kPage); }

  const PageId kPage = ScriptedPageSelection::page(2);
  std::shared_ptr<ScriptedPageSelection> selection =
      std::make_shared<ScriptedPageSelection>(3, Dpi(300, 300));
  std::shared_ptr<select_content::Settings> settings = std::make_shared<select_content::Settings>();
  // Members are built in the order of declaration, so the settings and the selection have to stay
  // above the panel.
  OptionsWidget panel{settings, accessorOf(selection)};
  int reloads = 0;
  std::vector<bool> pageBoxStates;
  std::vector<QRectF> pageRects;
  std::vector<PageId> thumbnails;
};

TEST_F(ContentPanelTest, InInchesALetterPageShowsItsSizeWithTwoDecimals) {
  UnitsProvider::getInstance().setUnits(INCHES);
  EXPECT_EQ(spin("widthSpinBox")->decimals(), 2);
  EXPECT_DOUBLE_EQ(spin("widthSpinBox")->singleStep(), 0.01);
  // 2550 pixels / 300 dpi = 8.5 inches, and 3300 / 300 = 11.
  EXPECT_NEAR(spin("widthSpinBox")->value(), 8.50, 1e-9);
  EXPECT_NEAR(spin("heightSpinBox")->value(), 11.00, 1e-9);
  EXPECT_EQ(spin("widthSpinBox")->text(), QString("8.50"));

  UnitsProvider::getInstance().setUnits(PIXELS);
  EXPECT_EQ(spin("heightSpinBox")->decimals(), 1);
  EXPECT_DOUBLE_EQ(spin("heightSpinBox")->singleStep(), 1.0);
  EXPECT_DOUBLE_EQ(spin("heightSpinBox")->value(), 3300.0);
  // Changing the unit rewrites the spin box values, which must not pass for an edit of the page
  // box.
  EXPECT_TRUE(pageRects.empty());
}

TEST_F(ContentPanelTest, ManualAfterDisableShowsThePageBoxWithoutReprocessing) {
  // The panel is never shown, so isVisible() would be false for every child; isVisibleTo() tells
  // what would show if the panel did.
  EXPECT_FALSE(widget("pageDetectOptions")->isVisibleTo(&panel));
  QTest::mouseClick(button("pageDetectManualBtn"), Qt::LeftButton);
  EXPECT_EQ(reloads, 0);
  EXPECT_EQ(pageBoxStates, std::vector<bool>{true});
  EXPECT_EQ(thumbnails, std::vector<PageId>{kPage});
  EXPECT_TRUE(widget("dimensionsWidget")->isVisibleTo(&panel));
  EXPECT_FALSE(widget("fineTuneBtn")->isVisibleTo(&panel));
  ASSERT_TRUE(stored());
  EXPECT_EQ(stored()->pageDetectionMode, AutoManualMode::MODE_MANUAL);
  // The mode is kept twice, in the params and in their dependencies, and both have to change
  // together.
  EXPECT_EQ(stored()->dependencies.pageDetectionMode(), AutoManualMode::MODE_MANUAL);
  EXPECT_EQ(stored()->pageRect, QRectF(10, 20, 2550, 3300));

  // Manual after Auto: the shown box simply becomes the manual one.
  show(AutoManualMode::MODE_AUTO, AutoManualMode::MODE_AUTO);
  QTest::mouseClick(button("pageDetectManualBtn"), Qt::LeftButton);
  EXPECT_EQ(reloads, 0);
  // Still the one entry from the first click: the box was already on in Auto, so its state did not
  // change.
  EXPECT_EQ(pageBoxStates.size(), 1u);
}

TEST_F(ContentPanelTest, AutoAndDisableReprocessAndFineTuningOnlyInAuto) {
  QTest::mouseClick(button("pageDetectAutoBtn"), Qt::LeftButton);
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(widget("fineTuneBtn")->isVisibleTo(&panel));
  panel.findChild<QCheckBox*>("fineTuneBtn")->setChecked(true);
  EXPECT_EQ(reloads, 2);
  EXPECT_TRUE(stored()->fineTuneCorners);
  QTest::mouseClick(button("contentDetectDisableBtn"), Qt::LeftButton);
  EXPECT_EQ(reloads, 3);
  EXPECT_EQ(stored()->contentDetectionMode, AutoManualMode::MODE_DISABLED);

  // With a manual page box, unticking the option leaves the count at 3.
  show(AutoManualMode::MODE_AUTO, AutoManualMode::MODE_MANUAL);
  panel.findChild<QCheckBox*>("fineTuneBtn")->setChecked(false);
  EXPECT_EQ(reloads, 3);
}

TEST_F(ContentPanelTest, BoxesFromTheViewAreStoredAsManual) {
  panel.manualContentRectSet(QRectF(100, 100, 500, 600));
  EXPECT_TRUE(button("contentDetectManualBtn")->isChecked());
  EXPECT_EQ(stored()->contentRect, QRectF(100, 100, 500, 600));
  EXPECT_EQ(stored()->contentDetectionMode, AutoManualMode::MODE_MANUAL);
  EXPECT_EQ(reloads, 0);

  panel.manualPageRectSet(QRectF(0, 0, 1200, 1500));
  EXPECT_TRUE(button("pageDetectManualBtn")->isChecked());
  EXPECT_EQ(stored()->pageRect, QRectF(0, 0, 1200, 1500));
  // 1200 pixels / 300 dpi * 25.4 = 101.6 mm.
  EXPECT_DOUBLE_EQ(spin("widthSpinBox")->value(), 101.6);
  EXPECT_TRUE(widget("dimensionsWidget")->isVisibleTo(&panel));
  // One thumbnail for the content box and one for the page box.
  EXPECT_EQ(thumbnails.size(), 2u);
}

TEST_F(ContentPanelTest, ANewWidthKeepsThePageBoxCorner) {
  show(AutoManualMode::MODE_AUTO, AutoManualMode::MODE_MANUAL);
  spin("widthSpinBox")->setValue(200.0);
  ASSERT_EQ(pageRects.size(), 1u);
  EXPECT_EQ(pageRects[0].topLeft(), QPointF(10, 20));
  // 200 mm come to about 2362.2 pixels at 300 dpi.
  EXPECT_NEAR(pageRects[0].width(), 200.0 / 25.4 * 300, 0.1);
  // 3300 pixels are 279.4 mm; the tolerance of 0.6 pixel is about 0.05 mm.
  EXPECT_NEAR(pageRects[0].height(), 3300.0, 0.6);
  // Stored at once, or it would be lost with the next page.
  ASSERT_TRUE(stored());
  EXPECT_EQ(stored()->pageRect, pageRects[0]);
  EXPECT_EQ(stored()->pageDetectionMode, AutoManualMode::MODE_MANUAL);
  EXPECT_EQ(reloads, 0);
}

TEST_F(ContentPanelTest, AppliedBoxesKeepTheirPlaceOnEachPageBox) {
  show(AutoManualMode::MODE_MANUAL, AutoManualMode::MODE_MANUAL);
  // Page 1 gets a page box with another corner and size, so that copying the content box unchanged
  // would give a visibly different result.
  select_content::Params other{select_content::Dependencies()};
  other.pageRect = QRectF(110, 70, 2500, 3200);
  other.contentRect = QRectF(400, 400, 100, 100);
  settings->setPageParams(ScriptedPageSelection::page(1), other);

  applyTo("allPagesRB");
  const auto first = settings->getPageParams(ScriptedPageSelection::page(1));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->pageRect, other.pageRect);
  // The content box lies (290, 380) from the panel's page corner: 300 - 10 and 400 - 20. Added to
  // this page's corner (110, 70) that gives (400, 450), with the size unchanged.
  EXPECT_EQ(first->contentRect, QRectF(400, 450, 1900, 2500));
  // A page without params takes the panel's boxes as they are.
  const auto third = settings->getPageParams(ScriptedPageSelection::page(3));
  ASSERT_TRUE(third);
  EXPECT_EQ(third->pageRect, QRectF(10, 20, 2550, 3300));
  EXPECT_EQ(third->contentRect, QRectF(300, 400, 1900, 2500));
  EXPECT_TRUE(third->dependencies.rotatedPageOutline().isEmpty());
  // The panel's own page is left out of the writing, even with all pages chosen.
  EXPECT_FALSE(stored());
  // One request for the whole application, not one per page.
  EXPECT_EQ(reloads, 1);

  // "This page only": nothing happens.
  applyTo("thisPageOnlyRB");
  EXPECT_EQ(reloads, 1);
}

}  // namespace
