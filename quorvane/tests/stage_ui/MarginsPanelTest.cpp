/*
 * Works the margins panel through its child widgets, found by object name, and checks the signals
 * it sends and the values it leaves in the page settings. The fixture builds the panel on shared
 * settings and a scripted selection of four pages, connects recorders to its signals and shows
 * page 2; the tests then type, click or toggle and read the recorders. Units and link flags live
 * in application-wide singletons, so they are set to known values before the panel is built.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <vector>

#include "ScriptedPageSelection.h"
#include "SettingsEnvironment.h"
#include "TestApplication.h"
#include "core/ApplicationSettings.h"
#include "core/UnitsProvider.h"
#include "page_layout/ApplyDialog.h"
#include "page_layout/OptionsWidget.h"
#include "page_layout/Settings.h"

namespace {

using page_layout::Alignment;

// Listed first: both links on and millimetres before the panel reads them.
struct MarginsPanelDefaults {
  // Base classes are constructed before the members of the derived fixture, so this runs before
  // the panel member exists. testApplication() comes first because widgets cannot be created
  // without an application object.
  MarginsPanelDefaults() {
    testApplication();
    ApplicationSettings::getInstance().setLeftRightMarginsLinked(true);
    ApplicationSettings::getInstance().setTopBottomMarginsLinked(true);
    UnitsProvider::getInstance().setUnits(MILLIMETRES);
  }
  // Tests switch to pixels, centimetres or inches and do not switch back, so the units are put
  // back here. The link flags need no such step, as the constructor sets them again for the next
  // test.
  ~MarginsPanelDefaults() { UnitsProvider::getInstance().setUnits(MILLIMETRES); }
};

// The panel on page p2 of four 300 dpi pages, processed with 10 mm margins all round.
class MarginsPanelTest : public MarginsPanelDefaults, public ::testing::Test {
 protected:
  // The recorders are connected before the first show(), so a signal sent while a page is being
  // loaded would be recorded too. Tests that expect no margins, or exactly one alignment, rely on
  // loading being silent.
  MarginsPanelTest() {
    QObject::connect(&panel, &page_layout::OptionsWidget::marginsSetLocally,
                     [this](const Margins& m) { emitted.push_back(m); });
    QObject::connect(&panel, &page_layout::OptionsWidget::alignmentChanged,
                     [this](const Alignment& a) { alignments.push_back(a); });
    QObject::connect(&panel, &FilterOptionsWidget::reloadRequested, [this] { ++reloads; });
    QObject::connect(&panel, &page_layout::OptionsWidget::aggregateHardSizeChanged,
                     [this] { ++aggregateChanges; });
    show(kPage, Margins(10, 10, 10, 10));
  }

  // Switches the panel to a page, and may be called again for another one. The margins go to both
  // the settings and the panel, while the alignment is given to the panel alone.
  void show(const PageId& page, const Margins& margins, const Alignment& alignment = {}) {
    settings->setHardMarginsMM(page, margins);
    panel.preUpdateUI(selection->allPages().pageInfoOf(page), margins, alignment);
    panel.postUpdateUI();
  }

  QDoubleSpinBox* spin(const char* name) { return panel.findChild<QDoubleSpinBox*>(name); }
  QToolButton* tool(const char* name) { return panel.findChild<QToolButton*>(name); }
  QComboBox* combo(const char* name) { return panel.findChild<QComboBox*>(name); }
  QCheckBox* check(const char* name) { return panel.findChild<QCheckBox*>(name); }

  // Selecting all makes the first key replace the old text. The keys arrive one at a time, so the
  // box can pass through 1 on its way to 12; tests therefore read emitted.back() instead of
  // counting entries.
  void type(QDoubleSpinBox* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }

  // Opens the margins' apply-to dialog and presses Ok on the choice.
  void applyMarginsTo(const char* choice) {
    // The dialog is looked up after click() has returned, so it has to open without blocking. A
    // failed ASSERT leaves this helper but not the calling test.
    panel.findChild<QPushButton*>("applyMarginsBtn")->click();
    auto* dialog = panel.findChild<page_layout::ApplyDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Apply Margins");
    dialog->findChild<QRadioButton*>(choice)->setChecked(true);
    dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    // Deleted at once, so that a second call in the same test finds its own dialog and not the one
    // just closed.
    delete dialog;
  }

  const PageId kPage = ScriptedPageSelection::page(2);
  std::shared_ptr<ScriptedPageSelection> selection =
      std::make_shared<ScriptedPageSelection>(4, Dpi(300, 300));
  std::shared_ptr<page_layout::Settings> settings = std::make_shared<page_layout::Settings>();
  // Members are initialised in the order they are declared, so settings and selection have to stay
  // above the panel that is built from them.
  page_layout::OptionsWidget panel{settings, accessorOf(selection)};
  std::vector<Margins> emitted;
  std::vector<Alignment> alignments;
  int reloads = 0;
  int aggregateChanges = 0;
};

TEST_F(MarginsPanelTest, TwelveTypedIntoTopShowsInBottomAndGoesOutInMillimetres) {
  type(spin("topMarginSpinBox"), "12");
  EXPECT_DOUBLE_EQ(spin("bottomMarginSpinBox")->value(), 12.0);
  ASSERT_FALSE(emitted.empty());
  // Margins takes left, top, right, bottom. With the top and bottom linked, typing 12 changes the
  // second and fourth values and leaves left and right at 10.
  EXPECT_EQ(emitted.back(), Margins(10, 12, 10, 12));

  // In centimetres the same margin is typed as 1.5 and still goes out in millimetres.
  UnitsProvider::getInstance().setUnits(CENTIMETRES);
  type(spin("leftMarginSpinBox"), "1.5");
  EXPECT_DOUBLE_EQ(spin("rightMarginSpinBox")->value(), 1.5);
  EXPECT_NEAR(emitted.back().left(), 15.0, 0.01);
  EXPECT_NEAR(emitted.back().right(), 15.0, 0.01);
}

// The panel converts at the Dpi of the page it is given, not at the one the project lists.
TEST_F(MarginsPanelTest, ConvertsAtTheDpiOfThePageItIsGiven) {
  UnitsProvider::getInstance().setUnits(PIXELS);
  const PageInfo sharper(kPage, ImageMetadata(QSize(), Dpi(600, 600)), 1, false, false);
  panel.preUpdateUI(sharper, Margins(10, 10, 10, 10), Alignment());
  panel.postUpdateUI();
  // 10 mm at 600 dpi is 10 / 25.4 * 600 = 236.22 pixels, shown as 236.2. At the 300 dpi that the
  // selection lists for this page it would be 118.1. The tolerance covers rounding to one decimal.
  EXPECT_NEAR(spin("topMarginSpinBox")->value(), 236.2, 0.051);
  type(spin("topMarginSpinBox"), "600");  // an inch at 600 dpi
  ASSERT_FALSE(emitted.empty());
  EXPECT_NEAR(emitted.back().top(), 25.4, 0.01);
}

TEST_F(MarginsPanelTest, TheUnitsSetDecimalsAndStep) {
  struct UnitsCase {
    Units units;
    int decimals;
    double step;
    // The 10 mm margin as the box shows it at 300 dpi: 118.11 pixels rounds to 118.1, and 0.3937
    // inch rounds to 0.39.
    double shownTen;  // 10 mm
  };
  for (const UnitsCase& c :
       {UnitsCase{PIXELS, 1, 1.0, 118.1}, UnitsCase{MILLIMETRES, 1, 1.0, 10},
        UnitsCase{CENTIMETRES, 2, 0.01, 1.0}, UnitsCase{INCHES, 2, 0.01, 0.39}}) {
    UnitsProvider::getInstance().setUnits(c.units);
    for (const char* name :
         {"topMarginSpinBox", "bottomMarginSpinBox", "leftMarginSpinBox", "rightMarginSpinBox"}) {
      EXPECT_EQ(spin(name)->decimals(), c.decimals) << name << " " << c.units;
      EXPECT_DOUBLE_EQ(spin(name)->singleStep(), c.step) << name << " " << c.units;
      EXPECT_NEAR(spin(name)->value(), c.shownTen, 0.051) << name << " " << c.units;
    }
  }
  // Refilling the boxes in new units must not count as an edit. Otherwise a rounded value would
  // come back as a margin: 0.39 inch is 9.906 mm, not 10.
  EXPECT_TRUE(emitted.empty());
}

TEST_F(MarginsPanelTest, UnequalMarginsBreakTheLinkForThatPageOnly) {
  // Left 5 and right 7 differ, so that link goes off for this page, while top and bottom are both
  // 10 and stay linked. The application setting stays on, which is what lets the link return on
  // page 4.
  show(ScriptedPageSelection::page(3), Margins(5, 10, 7, 10));
  EXPECT_FALSE(panel.leftRightLinked());
  EXPECT_TRUE(panel.topBottomLinked());
  EXPECT_TRUE(ApplicationSettings::getInstance().isLeftRightMarginsLinked());
  type(spin("leftMarginSpinBox"), "6");
  // Without the link, the 6 typed on the left leaves the right margin at 7.
  EXPECT_DOUBLE_EQ(spin("rightMarginSpinBox")->value(), 7.0);

  show(ScriptedPageSelection::page(4), Margins(8, 10, 8, 10));
  EXPECT_TRUE(panel.leftRightLinked());

  // A click breaks it for good, and is remembered.
  std::vector<bool> toggles;
  QObject::connect(&panel, &page_layout::OptionsWidget::leftRightLinkToggled,
                   [&](bool linked) { toggles.push_back(linked); });
  // Unlike the break caused by unequal margins, a click also writes the application setting. The
  // second click turns it on again.
  tool("leftRightLink")->click();
  EXPECT_EQ(toggles, std::vector<bool>{false});
  EXPECT_FALSE(ApplicationSettings::getInstance().isLeftRightMarginsLinked());
  tool("leftRightLink")->click();
  EXPECT_TRUE(ApplicationSettings::getInstance().isLeftRightMarginsLinked());
}

TEST_F(MarginsPanelTest, AutomaticModesLeaveOnlyTheButtonsOfTheOtherAxis) {
  // A default Alignment is centred on both axes, so the middle button starts out checked.
  EXPECT_TRUE(tool("alignCenterBtn")->isChecked());
  tool("alignTopRightBtn")->click();
  ASSERT_EQ(alignments.size(), 1u);
  EXPECT_EQ(alignments.back(), Alignment(Alignment::TOP, Alignment::RIGHT));

  // In the mode boxes, index 0 is automatic, 1 is manual and 2 is original, as the alignments
  // expected below show.
  combo("vAlignmentModeCB")->setCurrentIndex(0);
  EXPECT_EQ(alignments.back(), Alignment(Alignment::VAUTO, Alignment::RIGHT));
  // With the vertical axis automatic, the buttons differ in the horizontal axis alone, so one row
  // of three stays enabled.
  const std::vector<std::pair<const char*, bool>> middleRow = {
      {"alignTopLeftBtn", false},    {"alignTopBtn", false},    {"alignTopRightBtn", false},
      {"alignLeftBtn", true},        {"alignCenterBtn", true},  {"alignRightBtn", true},
      {"alignBottomLeftBtn", false}, {"alignBottomBtn", false}, {"alignBottomRightBtn", false}};
  for (const auto& [name, enabled] : middleRow) EXPECT_EQ(tool(name)->isEnabled(), enabled) << name;
  // The checked button moves from top right to right: the horizontal choice survives, and the row
  // becomes the one still enabled.
  EXPECT_TRUE(tool("alignRightBtn")->isChecked());
  tool("alignLeftBtn")->click();
  EXPECT_EQ(alignments.back(), Alignment(Alignment::VAUTO, Alignment::LEFT));

  combo("hAlignmentModeCB")->setCurrentIndex(2);
  EXPECT_EQ(alignments.back(), Alignment(Alignment::VAUTO, Alignment::HORIGINAL));
  // Neither axis is manual now, so the buttons have nothing left to choose and all nine are
  // disabled.
  for (const auto& [name, enabled] : middleRow) EXPECT_FALSE(tool(name)->isEnabled()) << name;

  // Back to manual: the checked button gives the value.
  combo("vAlignmentModeCB")->setCurrentIndex(1);
  // The checked button is by now the left one of the middle row, which stands for VCENTER. The TOP
  // chosen at the start of the test does not come back.
  EXPECT_EQ(alignments.back(), Alignment(Alignment::VCENTER, Alignment::HORIGINAL));
}

TEST_F(MarginsPanelTest, MatchSizeOffGivesANullAlignmentAndBackTheSameModes) {
  combo("hAlignmentModeCB")->setCurrentIndex(0);
  check("alignWithOthersCB")->setChecked(false);
  ASSERT_FALSE(alignments.empty());
  EXPECT_TRUE(alignments.back().isNull());
  // The null flag is separate from the modes: the alignment still carries HAUTO while it is null,
  // which is how the same mode can return when the box is checked again.
  EXPECT_EQ(alignments.back().horizontal(), Alignment::HAUTO);
  EXPECT_FALSE(combo("hAlignmentModeCB")->isEnabled());
  EXPECT_FALSE(combo("vAlignmentModeCB")->isEnabled());
  EXPECT_FALSE(tool("alignCenterBtn")->isEnabled());

  check("alignWithOthersCB")->setChecked(true);
  EXPECT_FALSE(alignments.back().isNull());
  EXPECT_EQ(alignments.back().horizontal(), Alignment::HAUTO);
  EXPECT_TRUE(combo("vAlignmentModeCB")->isEnabled());
  // The horizontal axis is automatic, so the buttons of the middle column are the ones that stay
  // usable, and the top one is among them.
  EXPECT_TRUE(tool("alignTopBtn")->isEnabled());
}

TEST_F(MarginsPanelTest, AMarginFromTheViewEndsAutomaticMargins) {
  check("autoMargins")->setChecked(true);
  EXPECT_TRUE(settings->isPageAutoMarginsEnabled(kPage));
  EXPECT_FALSE(spin("topMarginSpinBox")->isEnabled());
  // Turning automatic margins on asks for a reload, and leaving the mode below asks for a second
  // one.
  EXPECT_EQ(reloads, 1);

  // Left 4 and right 6 differ, so the left-right link breaks here just as it does when a page with
  // unequal margins is shown.
  panel.marginsSetExternally(Margins(4, 5, 6, 7));
  EXPECT_FALSE(check("autoMargins")->isChecked());
  EXPECT_FALSE(settings->isPageAutoMarginsEnabled(kPage));
  EXPECT_TRUE(spin("topMarginSpinBox")->isEnabled());
  EXPECT_EQ(reloads, 2);
  EXPECT_DOUBLE_EQ(spin("leftMarginSpinBox")->value(), 4.0);
  EXPECT_DOUBLE_EQ(spin("bottomMarginSpinBox")->value(), 7.0);
  EXPECT_FALSE(panel.leftRightLinked());
  // Margins that come in from outside are not sent out again as local ones.
  EXPECT_TRUE(emitted.empty());
}

TEST_F(MarginsPanelTest, AppliedMarginsAreCopiedOrMadeAutomatic) {
  const PageId other = ScriptedPageSelection::page(3);
  // Gives page 3 stored parameters with a non-empty content box, so that the later check has
  // parameters to read and a box that can be seen to be dropped.
  settings->updateContentSizeAndGetParams(other, QRectF(0, 0, 100, 100), QRectF(10, 10, 50, 50),
                                          QSizeF(4, 4));
  applyMarginsTo("allPagesRB");
  EXPECT_EQ(settings->getHardMarginsMM(other), Margins(10, 10, 10, 10));
  EXPECT_FALSE(settings->isPageAutoMarginsEnabled(other));
  EXPECT_EQ(aggregateChanges, 1);

  check("autoMargins")->setChecked(true);
  // A marker value unlike the panel's 10 mm, which would show up if the margins were copied.
  settings->setHardMarginsMM(other, Margins(1, 1, 1, 1));
  applyMarginsTo("thisPageAndFollowersRB");
  EXPECT_TRUE(settings->isPageAutoMarginsEnabled(other));
  // Measured again rather than copied.
  EXPECT_EQ(settings->getHardMarginsMM(other), Margins(1, 1, 1, 1));
  // The emptied content box marks the page as unmeasured. The automatic flag spreads to page 3,
  // which follows page 2, but not to page 1, which comes before it.
  EXPECT_TRUE(settings->getPageParams(other)->contentRect().isNull());
  EXPECT_FALSE(settings->isPageAutoMarginsEnabled(ScriptedPageSelection::page(1)));

  // "This page only" submits nothing.
  applyMarginsTo("thisPageRB");
  // The count stays at the two earlier applications.
  EXPECT_EQ(aggregateChanges, 2);
}

TEST_F(MarginsPanelTest, AnAlignmentIsAppliedToTheOtherPages) {
  tool("alignBottomBtn")->click();
  panel.findChild<QPushButton*>("applyAlignmentBtn")->click();
  auto* dialog = panel.findChild<page_layout::ApplyDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Apply Alignment");
  // Every other page counted from page 2 takes in page 4 and skips page 3.
  dialog->findChild<QRadioButton*>("everyOtherRB")->setChecked(true);
  dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
  delete dialog;
  // The bottom button is in the middle column, so it sets HCENTER together with BOTTOM.
  const Alignment bottom(Alignment::BOTTOM, Alignment::HCENTER);
  EXPECT_EQ(settings->getPageAlignment(ScriptedPageSelection::page(4)), bottom);
  EXPECT_NE(settings->getPageAlignment(ScriptedPageSelection::page(3)), bottom);
}

}  // namespace
