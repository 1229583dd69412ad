/*
 * Opens the apply dialogs of several stages on a scripted page selection, checks a radio button,
 * presses Ok or Cancel and compares the page sets that the dialogs' signals carry. The widgets are
 * looked up by object name, so those names are part of what is tested. applyDialogChoose serves
 * the dialogs that have separate signals for a page set and for all pages; applyDialogPick serves
 * the others, whose tests connect their own signal first. Signals are collected in vectors, so a
 * missing or repeated signal shows up as well as a wrong set.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <set>
#include <vector>

#include "ScriptedPageSelection.h"
#include "TestApplication.h"
#include "deskew/ApplyDialog.h"
#include "fix_orientation/ApplyDialog.h"
#include "page_layout/ApplyDialog.h"
#include "select_content/ApplyDialog.h"

namespace {

using Pages = std::set<PageId>;

// What a dialog reported on one Ok or Cancel.
struct ApplyReport {
  // One entry for each signal. An empty vector means that nothing was sent, while an entry holding
  // an empty set means that the dialog sent "no pages"; the tests tell the two apart.
  std::vector<Pages> appliedTo;
  std::vector<Pages> appliedToAll;
  bool closed = false;
};

// A template because the signals belong to each dialog class and not to a common base. The
// connections are made before the click and run directly in it, so the report is filled when the
// function returns.
template <typename Dialog>
ApplyReport applyDialogChoose(Dialog& dialog, const char* choice,
                              QDialogButtonBox::StandardButton press = QDialogButtonBox::Ok) {
  ApplyReport report;
  QObject::connect(&dialog, &Dialog::appliedTo,
                   [&report](const Pages& pages) { report.appliedTo.push_back(pages); });
  QObject::connect(&dialog, &Dialog::appliedToAllPages,
                   [&report](const Pages& pages) { report.appliedToAll.push_back(pages); });
  // finished is emitted for Ok and for Cancel alike, so closed says nothing about which was
  // pressed.
  QObject::connect(&dialog, &QDialog::finished, [&report](int) { report.closed = true; });
  dialog.show();
  // The template keyword is needed because the type of dialog depends on the template parameter.
  QRadioButton* button = dialog.template findChild<QRadioButton*>(choice);
  // A fatal ASSERT works only in functions returning void, so a missing button is recorded here
  // and then skipped.
  EXPECT_NE(button, nullptr) << choice;
  if (button) button->setChecked(true);
  dialog.template findChild<QDialogButtonBox*>("buttonBox")->button(press)->click();
  return report;
}

// Checks the choice and presses Ok, for the dialogs with one signal of their own.
void applyDialogPick(QDialog& dialog, const char* choice) {
  // The caller must have connected its signal already, as the click sends it at once. A failed
  // ASSERT leaves only this helper, and the calling test goes on.
  dialog.show();
  QRadioButton* button = dialog.findChild<QRadioButton*>(choice);
  ASSERT_NE(button, nullptr) << choice;
  button->setChecked(true);
  dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
}

// One radio button and the pages it should give, seen from the current page. The sets are kept
// apart because the dialogs disagree on every other selected page.
struct ApplyCase {
  const char* name;
  const char* choice;
  int current;
  // fix_orientation::ApplyDialog, and the margins and content dialogs, which choose alike
  std::vector<int> orientationPages;
  std::vector<int> deskewPages;  // deskew::ApplyDialog
};

// The result is a set, so the order of the numbers does not matter and a repeated one counts once.
Pages applyPagesOf(const std::vector<int>& numbers) {
  Pages pages;
  for (int n : numbers) pages.insert(ScriptedPageSelection::page(n));
  return pages;
}

// Six pages; selected: the range 2, 3 and the range 5, 6 (the display order is the PageId
// order here).
std::shared_ptr<ScriptedPageSelection> applySixPages() {
  // Qt needs the application object before the first widget is made, so this comes ahead of any
  // dialog.
  testApplication();
  auto selection = std::make_shared<ScriptedPageSelection>(6);
  selection->select({{2, 3}, {5, 6}});
  return selection;
}

class ApplyDialogChoiceTest : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(ApplyDialogChoiceTest, EachDialogReportsItsPageSet) {
  const ApplyCase& c = GetParam();
  const auto selection = applySixPages();
  const PageId current = ScriptedPageSelection::page(c.current);

  fix_orientation::ApplyDialog orientation(nullptr, current, accessorOf(selection));
  const ApplyReport turned = applyDialogChoose(orientation, c.choice);
  // Fatal, because the next line reads the first entry.
  ASSERT_EQ(turned.appliedTo.size(), 1u);
  EXPECT_EQ(turned.appliedTo[0], applyPagesOf(c.orientationPages));
  EXPECT_TRUE(turned.closed);

  deskew::ApplyDialog deskew(nullptr, current, accessorOf(selection));
  const ApplyReport levelled = applyDialogChoose(deskew, c.choice);
  ASSERT_EQ(levelled.appliedTo.size(), 1u);
  EXPECT_EQ(levelled.appliedTo[0], applyPagesOf(c.deskewPages));
  EXPECT_TRUE(levelled.appliedToAll.empty());

  page_layout::ApplyDialog margins(nullptr, current, accessorOf(selection));
  std::vector<Pages> marginsPages;
  // QDialog already has an accepted signal without arguments; qOverload picks the one that carries
  // the pages.
  QObject::connect(&margins, qOverload<const Pages&>(&page_layout::ApplyDialog::accepted),
                   [&](const Pages& pages) { marginsPages.push_back(pages); });
  applyDialogPick(margins, c.choice);
  // Comparing with a vector of one set checks both that the signal came once and that its pages
  // are right.
  EXPECT_EQ(marginsPages, std::vector<Pages>{applyPagesOf(c.orientationPages)});

  select_content::ApplyDialog content(nullptr, current, accessorOf(selection));
  std::vector<Pages> contentPages;
  QObject::connect(&content, &select_content::ApplyDialog::applySelection,
                   [&](const Pages& pages, bool, bool) { contentPages.push_back(pages); });
  applyDialogPick(content, c.choice);
  EXPECT_EQ(contentPages, std::vector<Pages>{applyPagesOf(c.orientationPages)});
}

// For every other selected page, the selection is 2, 3 and 5, 6. From page 3 the orientation
// dialog stays in the range 2, 3 and gives only 3; deskew goes through 2, 3, 5, 6 from the start
// and gives 2 and 5. Page 5 is outside the first range, so the orientation set is empty, yet the
// signal is still expected. The name of each case becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Choices, ApplyDialogChoiceTest,
    ::testing::Values(
        ApplyCase{"Followers", "thisPageAndFollowersRB", 3, {3, 4, 5, 6}, {3, 4, 5, 6}},
        ApplyCase{"ThisAndEveryOther", "thisEveryOtherRB", 3, {3, 5}, {3, 5}},
        // From the third of six: the first, third and fifth.
        ApplyCase{"EveryOther", "everyOtherRB", 3, {1, 3, 5}, {1, 3, 5}},
        ApplyCase{"Selected", "selectedPagesRB", 1, {2, 3, 5, 6}, {2, 3, 5, 6}},
        // The first range from the current page, or every other selected page by PageId.
        ApplyCase{"EveryOtherSelected", "everyOtherSelectedRB", 3, {3}, {2, 5}},
        ApplyCase{"EveryOtherSelectedOutsideTheRange", "everyOtherSelectedRB", 5, {}, {2, 5}}),
    [](const ::testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.name); });

TEST(ApplyDialogTest, AllPagesGoesThroughItsOwnSignal) {
  const auto selection = applySixPages();
  fix_orientation::ApplyDialog orientation(nullptr, ScriptedPageSelection::page(2),
                                           accessorOf(selection));
  const ApplyReport turned = applyDialogChoose(orientation, "allPagesRB");
  // The page set for all pages must not also arrive through appliedTo, or a receiver connected to
  // both would act twice.
  EXPECT_TRUE(turned.appliedTo.empty());
  ASSERT_EQ(turned.appliedToAll.size(), 1u);
  EXPECT_EQ(turned.appliedToAll[0], applyPagesOf({1, 2, 3, 4, 5, 6}));

  deskew::ApplyDialog deskew(nullptr, ScriptedPageSelection::page(2), accessorOf(selection));
  EXPECT_EQ(applyDialogChoose(deskew, "allPagesRB").appliedToAll.size(), 1u);
}

// The two dialogs express "this page only" differently: orientation sends one empty set, whereas
// deskew sends no signal at all. Their radio buttons have different names too.
TEST(ApplyDialogTest, ThisPageOnlyChangesNothingAndCancelSaysNothing) {
  const auto selection = applySixPages();
  const PageId current = ScriptedPageSelection::page(4);
  fix_orientation::ApplyDialog orientation(nullptr, current, accessorOf(selection));
  const ApplyReport turned = applyDialogChoose(orientation, "thisPageOnlyRB");
  ASSERT_EQ(turned.appliedTo.size(), 1u);
  EXPECT_TRUE(turned.appliedTo[0].empty());
  EXPECT_TRUE(turned.closed);

  deskew::ApplyDialog deskew(nullptr, current, accessorOf(selection));
  const ApplyReport levelled = applyDialogChoose(deskew, "thisPageRB");
  EXPECT_TRUE(levelled.appliedTo.empty());
  EXPECT_TRUE(levelled.closed);

  fix_orientation::ApplyDialog cancelled(nullptr, current, accessorOf(selection));
  // "All pages" is checked first, so the empty report shows that Cancel drops a choice already
  // made.
  const ApplyReport none = applyDialogChoose(cancelled, "allPagesRB", QDialogButtonBox::Cancel);
  EXPECT_TRUE(none.appliedTo.empty());
  EXPECT_TRUE(none.appliedToAll.empty());
  EXPECT_TRUE(none.closed);
}

TEST(ApplyDialogTest, OneSelectedPageDisablesTheSelectionChoices) {
  testApplication();
  auto selection = std::make_shared<ScriptedPageSelection>(3);
  // With a single page selected there is nothing to spread a setting over, so the orientation
  // dialog must turn off both selection choices together with their hint labels.
  selection->select({{2}});
  fix_orientation::ApplyDialog dialog(nullptr, ScriptedPageSelection::page(2),
                                      accessorOf(selection));
  for (const char* name : {"selectedPagesRB", "everyOtherSelectedRB"}) {
    EXPECT_FALSE(dialog.findChild<QRadioButton*>(name)->isEnabled()) << name;
  }
  for (const char* name : {"selectedPagesHint", "everyOtherSelectedHint"}) {
    EXPECT_FALSE(dialog.findChild<QLabel*>(name)->isEnabled()) << name;
  }
  // The choice that touches no other page is the one checked at the start.
  EXPECT_TRUE(dialog.findChild<QRadioButton*>("thisPageOnlyRB")->isChecked());
  EXPECT_EQ(dialog.objectName(), "fix_orientation__ApplyDialog");
  EXPECT_EQ(dialog.windowTitle(), "Fix Orientation");
  EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);

  selection->select({{3}});
  deskew::ApplyDialog two(nullptr, ScriptedPageSelection::page(2), accessorOf(selection));
  EXPECT_TRUE(two.findChild<QRadioButton*>("everyOtherSelectedRB")->isEnabled());
  EXPECT_NE(two.findChild<QWidget*>("groupBox_2"), nullptr);
}

TEST(ApplyDialogTest, EveryOtherFollowerWalksThePageIdOrder) {
  testApplication();
  // Display order p1, p4, p2, p3: the followers of p4 sort as p2, p3, p4.
  auto selection = std::make_shared<ScriptedPageSelection>(0);
  // The pages are appended by hand because the order matters here. From p4 on, the display order
  // is p4, p2, p3, and taking every other one of those would give 3 and 4. Sorted by PageId they
  // are 2, 3, 4, which gives the expected 2 and 4.
  for (int n : {1, 4, 2, 3}) {
    selection->all.append(
        PageInfo(ScriptedPageSelection::page(n), ImageMetadata(), 1, false, false));
  }
  fix_orientation::ApplyDialog dialog(nullptr, ScriptedPageSelection::page(4),
                                      accessorOf(selection));
  const ApplyReport report = applyDialogChoose(dialog, "thisEveryOtherRB");
  ASSERT_EQ(report.appliedTo.size(), 1u);
  EXPECT_EQ(report.appliedTo[0], applyPagesOf({2, 4}));
}

TEST(ApplyDialogTest, TheContentDialogSendsItsOptionsAndThisPageOnlyAsNoPages) {
  const auto selection = applySixPages();
  const PageId current = ScriptedPageSelection::page(2);
  struct Sent {
    Pages pages;
    bool content;
    bool page;
  };
  // Both content dialogs below write to this vector, so the second one's signal is entry 1.
  std::vector<Sent> sent;
  select_content::ApplyDialog content(nullptr, current, accessorOf(selection));
  QObject::connect(&content, &select_content::ApplyDialog::applySelection,
                   [&](const Pages& pages, bool c, bool p) {
                     sent.push_back({pages, c, p});
                   });
  EXPECT_EQ(content.objectName(), "select_content__ApplyDialog");
  EXPECT_EQ(content.windowTitle(), "Select Content");
  auto* pageBox = content.findChild<QCheckBox*>("applyPageBoxOption");
  auto* contentBox = content.findChild<QCheckBox*>("applyContentBoxOption");
  // Both pointers are used right after this, so the test has to stop if either is missing.
  ASSERT_TRUE(pageBox && contentBox);
  EXPECT_FALSE(pageBox->isChecked());
  EXPECT_TRUE(contentBox->isChecked());
  // Both options are flipped from their defaults and end up different from each other, so a dialog
  // that ignored the boxes or swapped the two arguments would fail.
  pageBox->setChecked(true);
  contentBox->setChecked(false);
  applyDialogPick(content, "allPagesRB");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].pages, applyPagesOf({1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(sent[0].content);
  EXPECT_TRUE(sent[0].page);

  select_content::ApplyDialog again(nullptr, current, accessorOf(selection));
  QObject::connect(&again, &select_content::ApplyDialog::applySelection,
                   [&](const Pages& pages, bool c, bool p) {
                     sent.push_back({pages, c, p});
                   });
  applyDialogPick(again, "thisPageOnlyRB");
  ASSERT_EQ(sent.size(), 2u);
  // No pages stands for "this page only", so a receiver has to handle the current page itself.
  EXPECT_TRUE(sent[1].pages.empty());

  page_layout::ApplyDialog margins(nullptr, current, accessorOf(selection));
  std::vector<Pages> marginsPages;
  QObject::connect(&margins, qOverload<const Pages&>(&page_layout::ApplyDialog::accepted),
                   [&](const Pages& pages) { marginsPages.push_back(pages); });
  EXPECT_EQ(margins.objectName(), "page_layout__ApplyDialog");
  applyDialogPick(margins, "thisPageRB");
  // This is a vector holding one empty set, not an empty vector: the margins dialog must send its
  // signal once, with no pages in it.
  EXPECT_EQ(marginsPages, std::vector<Pages>{Pages()});
}

}  // namespace
