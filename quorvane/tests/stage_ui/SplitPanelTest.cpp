/*
 * Checks the page split options panel against real settings and project pages: which button
 * presses can reuse the stored cut, which need the page processed again, and what is written to
 * the settings. The fixture plays the part of the task by storing params and then updating the
 * panel, and it counts or records the signals the panel sends. Tests click the panel's named
 * buttons, or those of the dialog it opens, and compare the counters, the recorded layouts and the
 * stored record. Counters run on through a test, so later expectations include earlier reloads.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <memory>
#include <optional>
#include <vector>

#include "ScriptedPageSelection.h"
#include "TestApplication.h"
#include "WithTestApplication.h"
#include "core/ImageInfo.h"
#include "core/ProjectPages.h"
#include "page_split/OptionsWidget.h"
#include "page_split/Settings.h"
#include "page_split/SplitModeDialog.h"

namespace {

using page_split::PageLayout;
using page_split::Settings;

// The panel on p1 (of four) after the task stored and reported a one-page-with-offcut layout.
class SplitPanelTest : public WithTestApplication, public ::testing::Test {
 protected:
  SplitPanelTest() {
    testApplication();
    QObject::connect(&panel, &FilterOptionsWidget::reloadRequested, [this] { ++reloads; });
    QObject::connect(&panel, &page_split::OptionsWidget::pageLayoutSetLocally,
                     [this](const PageLayout& layout) { shown.push_back(layout); });
    // invalidateThumbnail is overloaded, so the one taking just a page id must be picked
    // explicitly.
    QObject::connect(&panel, qOverload<const PageId&>(&FilterOptionsWidget::invalidateThumbnail),
                     [this](const PageId& page) { invalidated.push_back(page); });
    QObject::connect(&panel, &FilterOptionsWidget::invalidateAllThumbnails,
                     [this] { ++allInvalidated; });
  }

  // Stores the layout for the page's image and shows the panel as the task would.
  void processed(const PageLayout& layout, AutoManualMode mode, const PageId& page) {
    // The dependencies carry the layout's own type, so the stored params agree with the layout
    // they come with. The settings are written before the panel is updated, so the panel finds the
    // new record whenever it looks during the update.
    const page_split::Dependencies dependencies(QSize(800, 600), OrthogonalRotation(),
                                                layout.toLayoutType());
    Settings::PageUpdate update;
    update.setParams(page_split::Params(layout, dependencies, mode));
    settings->updatePage(page.imageId(), update);
    panel.preUpdateUI(page);
    panel.postUpdateUI({layout, dependencies, mode, true});
  }

  void processed(AutoManualMode mode) { processed(offcut(), mode, kPage); }

  // One page with an offcut: the first cut leans from x = 120 to x = 130, the second lies on the
  // right edge. The lean makes the line easy to tell from an upright one that was computed afresh.
  static PageLayout offcut() {
    return PageLayout(QRectF(0, 0, 800, 600), QLineF(120, 0, 130, 600), QLineF(800, 0, 800, 600));
  }

  // findChild also matches derived classes, so the default type finds push, tool and radio buttons
  // alike.
  template <typename Widget = QAbstractButton>
  Widget* part(const char* name) {
    return panel.findChild<Widget*>(name);
  }

  // Empty when the record of p1 holds no params, which the tests use to see that they were
  // discarded.
  std::optional<page_split::Params> stored() const {
    return settings->getPageRecord(kPage.imageId()).params;
  }

  // The order of these members matters: `pages` is built from `kPage`, and `panel` from
  // `settings`, `pages` and `selection`, so each must be declared before its user. The counters
  // after the panel are still initialised before the constructor body connects to them.
  const PageId kPage = ScriptedPageSelection::page(1);
  std::shared_ptr<ScriptedPageSelection> selection = std::make_shared<ScriptedPageSelection>(4);
  std::shared_ptr<Settings> settings = std::make_shared<Settings>();
  std::shared_ptr<ProjectPages> pages = std::make_shared<ProjectPages>(
      Qt::LeftToRight,
      std::vector<ImageInfo>{ImageInfo(kPage.imageId(), ImageMetadata(), 1, false, false)});
  page_split::OptionsWidget panel{settings, pages, accessorOf(selection)};
  int reloads = 0;
  std::vector<PageLayout> shown;
  std::vector<PageId> invalidated;
  int allInvalidated = 0;
};

TEST_F(SplitPanelTest, TwoPagesOverAManualLineKeepsItWithoutReload) {
  processed(AutoManualMode::MODE_MANUAL);
  // The line is the user's own and two pages need one cut, so the panel can build the new layout
  // itself. It takes the first line, and both indexes then give that line; the offcut's second
  // line at x = 800 is dropped.
  part("twoPagesBtn")->click();
  EXPECT_EQ(reloads, 0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].type(), PageLayout::TWO_PAGES);
  EXPECT_EQ(shown[0].cutterLine(0), offcut().cutterLine(0));
  EXPECT_EQ(shown[0].cutterLine(1), offcut().cutterLine(0));
  ASSERT_TRUE(stored());
  EXPECT_EQ(stored()->pageLayout().type(), PageLayout::TWO_PAGES);
  EXPECT_EQ(settings->layoutTypeFor(kPage.imageId()), page_split::TWO_PAGES);
  // One thumbnail is refreshed, that of the page shown.
  EXPECT_EQ(invalidated, std::vector<PageId>{kPage});
  // The image now gives two pages.
  EXPECT_EQ(pages->pageSequence(ProjectPages::PageView).size(), 2);
  EXPECT_EQ(part<QLabel>("scopeLabel")->text(), "Set manually");
}

TEST_F(SplitPanelTest, TwoPagesUnderAnAutomaticLineAndOneCutPageReload) {
  processed(AutoManualMode::MODE_AUTO);
  part("twoPagesBtn")->click();
  // An automatic line belongs to the old layout type and is not kept, so the panel stores the type
  // and asks for a reload instead of showing a layout.
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(settings->layoutTypeFor(kPage.imageId()), page_split::TWO_PAGES);

  // A layout with one cut at x = 400 is two pages. A page with an offcut needs two cuts, so even a
  // manual line is not enough here and a second reload follows.
  processed(PageLayout(QRectF(0, 0, 800, 600), QLineF(400, 0, 400, 600)),
            AutoManualMode::MODE_MANUAL, kPage);
  part("pagePlusOffcutBtn")->click();
  EXPECT_EQ(reloads, 2);
  EXPECT_EQ(settings->layoutTypeFor(kPage.imageId()), page_split::PAGE_PLUS_OFFCUT);

  // The checked button again: nothing.
  part("pagePlusOffcutBtn")->click();
  EXPECT_EQ(reloads, 2);
}

TEST_F(SplitPanelTest, AutoSplitLineDiscardsTheParamsAndAManualLineIsStored) {
  processed(AutoManualMode::MODE_AUTO);
  EXPECT_TRUE(part("autoBtn")->isChecked());
  // Going manual keeps the params and changes their mode, so nothing has to be processed again.
  part("manualBtn")->click();
  ASSERT_TRUE(stored());
  EXPECT_EQ(stored()->mode(), AutoManualMode::MODE_MANUAL);
  EXPECT_EQ(reloads, 0);

  // Going automatic removes the params, so a reload has to find a new line.
  part("autoBtn")->click();
  EXPECT_FALSE(stored());
  EXPECT_EQ(reloads, 1);

  // A line the view moved is stored as the user's.
  processed(AutoManualMode::MODE_AUTO);
  // The params were just discarded, so the page is processed once more before the line moves from
  // x = 120 to x = 150.
  PageLayout moved = offcut();
  moved.setCutterLine(0, QLineF(150, 0, 150, 600));
  panel.pageLayoutSetExternally(moved);
  EXPECT_EQ(stored()->mode(), AutoManualMode::MODE_MANUAL);
  EXPECT_EQ(stored()->pageLayout().cutterLine(0), QLineF(150, 0, 150, 600));
  EXPECT_TRUE(part("manualBtn")->isChecked());
  // Still the one reload from the automatic button. The layout is not sent back through `shown`
  // either, since it came from outside the panel.
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(shown.empty());
}

TEST_F(SplitPanelTest, AutomaticDetectionChecksNoLayoutButtonUntilProcessed) {
  // Just the first half of an update: the page is known but its result is not, so neither the
  // layout buttons nor the line mode may show a state.
  panel.preUpdateUI(kPage);
  for (const char* name : {"singlePageUncutBtn", "pagePlusOffcutBtn", "twoPagesBtn"}) {
    EXPECT_FALSE(part(name)->isChecked()) << name;
  }
  EXPECT_EQ(part<QLabel>("scopeLabel")->text(), "?");
  EXPECT_FALSE(part("changeBtn")->isEnabled());
  EXPECT_FALSE(part("autoBtn")->isEnabled());
  EXPECT_FALSE(part("autoBtn")->isChecked());
  EXPECT_FALSE(part("manualBtn")->isChecked());

  processed(AutoManualMode::MODE_AUTO);
  EXPECT_TRUE(part("pagePlusOffcutBtn")->isChecked());
  EXPECT_EQ(part<QLabel>("scopeLabel")->text(), "Auto detected");
  EXPECT_EQ(reloads, 0);
}

TEST_F(SplitPanelTest, TheDialogAppliesATypeAndDoesNothingOnceTheParamsHaveGone) {
  processed(AutoManualMode::MODE_MANUAL);
  // Opens the dialog by the panel's button, picks manual and the given page choice, and presses
  // Ok. The dialog is deleted at once, so the next findChild cannot return this one.
  const auto submit = [this](const char* choice) {
    part("changeBtn")->click();
    auto* dialog = panel.findChild<page_split::SplitModeDialog*>();
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return;
    dialog->findChild<QRadioButton*>("modeManual")->click();
    dialog->findChild<QRadioButton*>(choice)->setChecked(true);
    dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    delete dialog;
  };
  // Manual takes the type of the stored layout, a page with an offcut. p3 was never processed, so
  // its type can come from nowhere but this choice.
  submit("allPagesRB");
  EXPECT_EQ(allInvalidated, 1);
  EXPECT_EQ(settings->layoutTypeFor(ScriptedPageSelection::page(3).imageId()),
            page_split::PAGE_PLUS_OFFCUT);

  // Opened over stored params that vanish before Ok: nothing is applied.
  part("changeBtn")->click();
  auto* dialog = panel.findChild<page_split::SplitModeDialog*>();
  ASSERT_NE(dialog, nullptr);
  // Clears the params behind the open dialog's back, so that Ok finds none.
  Settings::PageUpdate clear;
  clear.clearParams();
  settings->updatePage(kPage.imageId(), clear);
  dialog->findChild<QRadioButton*>("thisPageAndFollowersRB")->setChecked(true);
  dialog->findChild<QRadioButton*>("modeAuto")->click();
  dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
  delete dialog;
  // Had the dialog been applied, p2 would now be automatic. It keeps the type that the first
  // dialog gave to all pages.
  EXPECT_EQ(settings->layoutTypeFor(ScriptedPageSelection::page(2).imageId()),
            page_split::PAGE_PLUS_OFFCUT);
  EXPECT_EQ(allInvalidated, 1);
  EXPECT_EQ(reloads, 0);

  // Without params the dialog is not offered.
  part("changeBtn")->click();
  EXPECT_EQ(panel.findChild<page_split::SplitModeDialog*>(), nullptr);
}

TEST_F(SplitPanelTest, AButtonPressedBeforeTheNextPageReportsNeverStoresTheLastPagesCut) {
  // The panel's last reported layout is now the manual cut of p1, and it must not leak into the
  // record of p2.
  processed(AutoManualMode::MODE_MANUAL);
  const PageId next = ScriptedPageSelection::page(2);
  panel.preUpdateUI(next);  // Its run has not reported yet.
  part("singlePageUncutBtn")->click();
  const std::optional<page_split::Params> params = settings->getPageRecord(next.imageId()).params;
  ASSERT_TRUE(params);
  EXPECT_NE(params->pageLayout().cutterLine(0), offcut().cutterLine(0));
  // The stored cut did not come from the user, so it must not be marked manual.
  EXPECT_EQ(params->mode(), AutoManualMode::MODE_AUTO);
}

}  // namespace
