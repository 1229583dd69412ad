/*
 * Works the output options panel against a real settings object and counts what it asks of its
 * host. A test stores parameters, loads the page, operates a control, then compares the stored
 * values with the number of reload and thumbnail requests. Some changes ask for a reload at once,
 * some after a delay, and some leave the update to the view, so the counts matter as much as the
 * values.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <memory>
#include <vector>

#include "ScriptedPageSelection.h"
#include "WithTestApplication.h"
#include "output/ApplyColorsDialog.h"
#include "output/FillColorProperty.h"
#include "output/OptionsWidget.h"
#include "output/SauvolaBinarizationOptionsWidget.h"
#include "output/Settings.h"

namespace {

// The panel on page p2 of four, counting what it asks of the host.
class OutputPanelTest : public WithTestApplication, public ::testing::Test {
 protected:
  // Connected after all members are initialized, so the counters start at zero and nothing the
  // panel emits while being built is counted.
  OutputPanelTest() {
    QObject::connect(&panel, &FilterOptionsWidget::reloadRequested, [this] { ++reloads; });
    QObject::connect(&panel, qOverload<const PageId&>(&FilterOptionsWidget::invalidateThumbnail),
                     [this](const PageId& page) { invalidated.push_back(page); });
    QObject::connect(&panel, &FilterOptionsWidget::invalidateAllThumbnails,
                     [this] { ++allInvalidated; });
  }

  // The parameters go into the settings first, because the panel takes its values from there when
  // it loads the page.
  void load(const output::Params& params) {
    settings->setParams(kPage, params);
    panel.loadPage(kPage);
  }

  // Reads the settings and not the panel's controls, so a change that only reached the screen does
  // not count as stored.
  output::ColorParams stored() const { return settings->getParams(kPage).colorParams; }

  // Runs the event loop until the delayed reload came, within a generous bound.
  void waitForReload() {
    // Ends with the first reload. If none comes, the loop gives up and leaves the counter at 0 for
    // the caller's check to report.
    const QDeadlineTimer deadline(20000);
    while (reloads == 0 && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
  }

  // Confirms the panel's apply dialog opened by `button` for every page.
  void applyToAllPages(QPushButton* button) {
    button->click();
    auto* dialog = panel.findChild<output::ApplyColorsDialog*>();
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(dialog);
    dialog->allPagesRB->setChecked(true);
    dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
  }

  const PageId kPage = ScriptedPageSelection::page(2);
  std::shared_ptr<ScriptedPageSelection> selection = std::make_shared<ScriptedPageSelection>(4);
  std::shared_ptr<output::Settings> settings = std::make_shared<output::Settings>();
  // Has to stay below the settings and the selection, since members are initialized in declaration
  // order and the panel is built from both.
  output::OptionsWidget panel{settings, accessorOf(selection)};
  int reloads = 0;
  std::vector<PageId> invalidated;
  int allInvalidated = 0;
};

TEST_F(OutputPanelTest, LoadingAPageStoresAndRequestsNothing) {
  output::Params params;
  params.colorParams.blackWhiteOptions.colorSegmenterOptions.redThresholdAdjustment = 5;
  params.despeckleLevel = 2.0;
  load(params);
  EXPECT_EQ(panel.redAdjustmentSB->value(), 5);
  // The slider counts in tenths, so a level of 2.0 stands at 20.
  EXPECT_EQ(panel.despeckleSlider->value(), 20);
  EXPECT_EQ(reloads, 0);
  // Setting the controls during a load must not write back through their change signals; the
  // parameters would differ here if it did.
  EXPECT_EQ(settings->getParams(kPage), params);
}

TEST_F(OutputPanelTest, ABurstOfAdjustmentsIsStoredAtOnceAndReloadsOnce) {
  output::Params params;
  params.colorParams.blackWhiteOptions.colorSegmenterOptions.enabled = true;
  load(params);
  for (int value : {3, 7, 11}) {
    panel.redAdjustmentSB->setValue(value);
    EXPECT_EQ(stored().blackWhiteOptions.colorSegmenterOptions.redThresholdAdjustment, value);
  }
  // The loop above processed no events, so a delayed reload cannot have arrived yet.
  EXPECT_EQ(reloads, 0);
  waitForReload();
  EXPECT_EQ(reloads, 1);
  // One more pass, so that a second reload already waiting would show up.
  QCoreApplication::processEvents();
  EXPECT_EQ(reloads, 1);
}

TEST_F(OutputPanelTest, TheResolutionShowsOneNumberOrBoth) {
  const struct {
    Dpi dpi;
    const char* shown;
  } cases[] = {{Dpi(300, 300), "300"}, {Dpi(300, 600), "300 x 600"}};
  for (const auto& c : cases) {
    output::Params params;
    params.dpi = c.dpi;
    load(params);
    EXPECT_EQ(panel.dpiLabel->text(), c.shown);
  }
}

// 0.123 is negated and rounded to -0.12. The angle appears for Manual with deskew on; Auto and Off
// show just their name even though deskew is on.
TEST_F(OutputPanelTest, TheDewarpingStatusShowsTheNegatedDeskewAngleInHundredths) {
  const struct {
    output::DewarpingOptions::Mode mode;
    bool postDeskew;
    const char* shown;
  } cases[] = {
      {output::DewarpingOptions::Manual, true, "Manual (deskew: -0.12\u00B0)"},
      {output::DewarpingOptions::Marginal, false, "Marginal (deskew disabled)"},
      {output::DewarpingOptions::Auto, true, "Auto"},
      {output::DewarpingOptions::Off, true, "Off"},
  };
  for (const auto& c : cases) {
    output::Params params;
    params.dewarpingOptions = output::DewarpingOptions(c.mode, c.postDeskew);
    params.dewarpingOptions.setPostDeskewAngle(0.123);
    load(params);
    EXPECT_EQ(panel.dewarpingStatusLabel->text(), QString::fromUtf8(c.shown));
  }
}

TEST_F(OutputPanelTest, MixedModeWithoutBlackAndWhiteEqualizationEqualizesNoPictures) {
  output::Params params;
  params.colorParams.blackWhiteOptions.normalizeIlluminationBW = false;
  params.colorParams.colorGrayscaleOptions.normalizeIlluminationColor = true;
  load(params);
  // Looks the entry up by its data value, so the order of the entries does not matter.
  panel.colorModeSelector->setCurrentIndex(panel.colorModeSelector->findData(2));
  EXPECT_EQ(stored().colorMode, output::ColorParams::Mixed);
  // The colour setting was on when loaded. Mixed mode clears it in the store and locks the box, as
  // equalization for black and white is off.
  EXPECT_FALSE(stored().colorGrayscaleOptions.normalizeIlluminationColor);
  EXPECT_FALSE(panel.equalizeIlluminationColorCB->isChecked());
  EXPECT_FALSE(panel.equalizeIlluminationColorCB->isEnabled());
  EXPECT_EQ(reloads, 1);
}

// The window size and the margins are changed by two different widgets, so each has to write its
// field on top of what is stored now, not on top of what it loaded earlier.
TEST_F(OutputPanelTest, EachControlStoresOnlyItsOwnField) {
  load(output::Params());
  auto* sauvola = panel.findChild<output::SauvolaBinarizationOptionsWidget*>();
  ASSERT_TRUE(sauvola);
  sauvola->windowSize->setValue(51);
  // The panel's copy still has the old window size; its change must not bring it back.
  panel.fillMarginsCB->click();
  EXPECT_EQ(stored().blackWhiteOptions.windowSize, 51);
  EXPECT_FALSE(stored().colorGrayscaleOptions.fillMargins);
}

TEST_F(OutputPanelTest, ApplyingTheProcessingSettingsKeepsEachPagesOwnFindings) {
  load(output::Params());
  const PageId other = ScriptedPageSelection::page(4);
  output::ProcessingParams found;
  // Only p4 has this finding. After the apply it must still be there on p4 and must not have
  // spread to p2.
  found.autoZonesFound = true;
  settings->setProcessingParams(other, found);
  panel.blackOnWhiteCB->click();
  applyToAllPages(panel.applyProcessingOptionsButton);
  EXPECT_FALSE(settings->getParams(other).blackOnWhite);
  EXPECT_TRUE(settings->getProcessingParams(other).autoZonesFound);
  EXPECT_TRUE(settings->getProcessingParams(other).blackOnWhiteSetManually);
  EXPECT_FALSE(settings->getProcessingParams(kPage).autoZonesFound);
  EXPECT_EQ(allInvalidated, 1);
  // Covers both the click on the checkbox and the apply, with no waiting in between.
  EXPECT_EQ(reloads, 2);
}

TEST_F(OutputPanelTest, ADespeckleLevelTheViewShowsItselfNeedsNoReload) {
  output::Params params;
  params.despeckleLevel = 1.5;
  load(params);
  bool viewShows = true;
  std::vector<double> levels;
  // The receiver answers through the pointer, so it has to run before the emit returns. True means
  // the view shows the new level itself and no reload is needed.
  QObject::connect(&panel, &output::OptionsWidget::despeckleLevelChanged,
                   [&](double level, bool* handled) {
                     levels.push_back(level);
                     *handled = viewShows;
                   });
  panel.despeckleCB->click();
  EXPECT_EQ(settings->getParams(kPage).despeckleLevel, 0.0);
  EXPECT_FALSE(panel.despeckleSlider->isEnabled());
  // Switching off stores 0.0 but leaves the slider at 15, from which switching on again restores
  // 1.5.
  EXPECT_EQ(panel.despeckleSlider->value(), 15);
  EXPECT_EQ(invalidated, std::vector<PageId>({kPage}));
  EXPECT_EQ(reloads, 0);

  // The lambda holds this by reference, so the next click gets the other answer and must lead to a
  // reload.
  viewShows = false;
  panel.despeckleCB->click();
  EXPECT_DOUBLE_EQ(settings->getParams(kPage).despeckleLevel, 1.5);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(levels.size(), 2u);
}

TEST_F(OutputPanelTest, DepthAndCurveEditsGoToTheViewWithoutAReload) {
  load(output::Params());
  std::vector<double> depths;
  QObject::connect(&panel, &output::OptionsWidget::depthPerceptionChanged,
                   [&](double value) { depths.push_back(value); });
  panel.depthPerceptionSlider->setValue(25);
  EXPECT_EQ(depths, std::vector<double>({2.5}));
  EXPECT_EQ(settings->getParams(kPage).depthPerception.value(), 2.5);

  // Plays the part of the view reporting an edited curve, which makes the page's mode Manual.
  panel.distortionModelChanged(dewarping::DistortionModel());
  EXPECT_EQ(settings->getParams(kPage).dewarpingOptions.dewarpingMode(),
            output::DewarpingOptions::Manual);
  EXPECT_TRUE(panel.dewarpingStatusLabel->text().startsWith("Manual (deskew: "));
  EXPECT_EQ(reloads, 0);
}

TEST_F(OutputPanelTest, SwitchingTabsReloadsOnlyWhatTheOutputNoLongerShows) {
  load(output::Params());
  panel.tabChanged(output::TabFillZones);
  EXPECT_EQ(panel.currentTab(), output::TabFillZones);
  EXPECT_EQ(reloads, 0);
  ZoneSet fill;
  fill.add(
      Zone(ZoneSpline(QPolygonF(QRectF(0, 0, 10, 10))), settings->defaultFillZoneProperties()));
  // The first switch changed nothing in the output. This zone does, so going back to the output
  // tab has to ask for a reload.
  settings->setFillZones(kPage, fill);
  panel.tabChanged(output::TabOutput);
  EXPECT_EQ(reloads, 1);
}

TEST_F(OutputPanelTest, TheDewarpingTabShowsOnlyTheDewarpingPanels) {
  load(output::Params());
  // isVisible() is false for children of a hidden widget, so without this the checks for visible
  // panels would fail and those for hidden ones would prove nothing.
  panel.show();
  panel.tabChanged(output::TabDewarping);
  EXPECT_FALSE(panel.modePanel->isVisible());
  EXPECT_TRUE(panel.depthPerceptionPanel->isVisible());
  panel.tabChanged(output::TabOutput);
  EXPECT_TRUE(panel.modePanel->isVisible());
  EXPECT_FALSE(panel.depthPerceptionPanel->isVisible());
}

}  // namespace
