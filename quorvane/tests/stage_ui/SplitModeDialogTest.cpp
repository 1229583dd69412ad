/*
 * Drives the split mode dialog through its named widgets and checks what it reports on Ok, and
 * that Cancel reports nothing. The fixture opens dialogs over a scripted list of eight pages and
 * stores the arguments of the accepted signal in a shared list, which a test reads after pressing
 * a button. A last test checks the layout type icons by themselves.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <optional>
#include <vector>

#include "ScriptedPageSelection.h"
#include "TestApplication.h"
#include "page_split/LayoutTypeIcon.h"
#include "page_split/SplitModeDialog.h"

namespace {

using page_split::LayoutType;
using page_split::PageLayout;
using page_split::SplitModeDialog;

// The arguments of one accepted signal, copied so that they outlive the dialog.
struct SplitModeChoice {
  std::set<PageId> pages;
  LayoutType layoutType;
  bool applyCut;
};

class SplitModeDialogTest : public ::testing::Test {
 protected:
  SplitModeDialogTest() { testApplication(); }

  // `type` is the layout type in force and `kind` the type of the stored layout, which matters
  // when `type` is automatic. The dialog has no parent, so the returned pointer is its owner.
  // Dialogs opened in one test append to the same `choices`.
  std::unique_ptr<SplitModeDialog> open(LayoutType type, PageLayout::Type kind, int current = 3) {
    auto dialog = std::make_unique<SplitModeDialog>(nullptr, ScriptedPageSelection::page(current),
                                                    accessorOf(selection), type, kind);
    QObject::connect(dialog.get(), &SplitModeDialog::accepted,
                     [this](const std::set<PageId>& pages, LayoutType layoutType, bool cut) {
                       choices.push_back({pages, layoutType, cut});
                     });
    return dialog;
  }

  // The lookup needs both the object name and the widget type to match, otherwise findChild gives
  // null. Callers use the result directly, so the names must be those of the dialog's widgets.
  template <typename Widget>
  static Widget* part(SplitModeDialog& dialog, const char* name) {
    return dialog.findChild<Widget*>(name);
  }

  static void press(SplitModeDialog& dialog, QDialogButtonBox::StandardButton button) {
    part<QDialogButtonBox>(dialog, "buttonBox")->button(button)->click();
  }

  // The label shows the icon's picture.
  static bool shows(SplitModeDialog& dialog, LayoutType type) {
    // Compared as images, since QPixmap has no comparison by content. Both sides must have the
    // same size, hence 32 x 32.
    return part<QLabel>(dialog, "layoutTypeLabel")->pixmap(Qt::ReturnByValue).toImage() ==
           page_split::layoutTypeIcon(type).pixmap(32, 32).toImage();
  }

  std::shared_ptr<ScriptedPageSelection> selection = std::make_shared<ScriptedPageSelection>(8);
  std::vector<SplitModeChoice> choices;
};

TEST_F(SplitModeDialogTest, ManualUnderAutoDetectionTakesTheStoredLayoutsType) {
  auto dialog = open(page_split::AUTO_LAYOUT_TYPE, PageLayout::TWO_PAGES);
  EXPECT_TRUE(shows(*dialog, page_split::AUTO_LAYOUT_TYPE));
  EXPECT_TRUE(part<QRadioButton>(*dialog, "modeAuto")->isChecked());
  EXPECT_FALSE(part<QCheckBox>(*dialog, "applyCutOption")->isEnabled());

  // click() also emits clicked, as a user's press would; setChecked() emits just toggled.
  part<QRadioButton>(*dialog, "modeManual")->click();
  EXPECT_TRUE(shows(*dialog, page_split::TWO_PAGES));
  EXPECT_TRUE(part<QCheckBox>(*dialog, "applyCutOption")->isEnabled());
  part<QCheckBox>(*dialog, "applyCutOption")->setChecked(true);

  // Going back to automatic both disables and clears the cut option. Returning to manual does not
  // bring the tick back, which is why the reported applyCut is false.
  part<QRadioButton>(*dialog, "modeAuto")->click();
  EXPECT_FALSE(part<QCheckBox>(*dialog, "applyCutOption")->isEnabled());
  EXPECT_FALSE(part<QCheckBox>(*dialog, "applyCutOption")->isChecked());

  part<QRadioButton>(*dialog, "modeManual")->click();
  press(*dialog, QDialogButtonBox::Ok);
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices[0].layoutType, page_split::TWO_PAGES);
  // "This page only" is the current page itself.
  EXPECT_EQ(choices[0].pages, ScriptedPageSelection::pages({3}));
  EXPECT_FALSE(choices[0].applyCut);
}

TEST_F(SplitModeDialogTest, EveryOtherSelectedPageWalksTheSelectionInPageIdOrder) {
  selection->select({{2, 3}, {5}, {8}});
  // The selection in order is p2, p3, p5, p8, and taking every second one from the start gives p2
  // and p5. The result is the same from p3 and from p8, so the current page does not shift the
  // count. Nor does the count restart at each range, which would give p2, p5 and p8.
  for (int current : {3, 8}) {
    auto dialog = open(page_split::PAGE_PLUS_OFFCUT, PageLayout::SINGLE_CUT, current);
    EXPECT_TRUE(part<QRadioButton>(*dialog, "modeManual")->isChecked());
    EXPECT_TRUE(shows(*dialog, page_split::PAGE_PLUS_OFFCUT));
    part<QRadioButton>(*dialog, "everyOtherSelectedRB")->setChecked(true);
    part<QCheckBox>(*dialog, "applyCutOption")->setChecked(true);
    press(*dialog, QDialogButtonBox::Ok);
  }
  ASSERT_EQ(choices.size(), 2u);
  for (const SplitModeChoice& choice : choices) {
    EXPECT_EQ(choice.pages, ScriptedPageSelection::pages({2, 5}));
    EXPECT_EQ(choice.layoutType, page_split::PAGE_PLUS_OFFCUT);
    EXPECT_TRUE(choice.applyCut);
  }
}

TEST_F(SplitModeDialogTest, OneSelectedPageDisablesTheSelectionChoicesAndCancelSaysNothing) {
  selection->select({{4}});
  auto dialog = open(page_split::SINGLE_PAGE_UNCUT, PageLayout::SINGLE_UNCUT);
  EXPECT_FALSE(part<QRadioButton>(*dialog, "selectedPagesRB")->isEnabled());
  EXPECT_FALSE(part<QRadioButton>(*dialog, "everyOtherSelectedRB")->isEnabled());
  EXPECT_EQ(dialog->windowTitle(), "Split Pages");
  // A valid choice is made first, so the empty list shows that Cancel drops it.
  part<QRadioButton>(*dialog, "allPagesRB")->setChecked(true);
  press(*dialog, QDialogButtonBox::Cancel);
  EXPECT_TRUE(choices.empty());
}

TEST(LayoutTypeIconTest, EachTypeHasItsPictureAndOtherValuesNone) {
  testApplication();
  for (LayoutType type : {page_split::AUTO_LAYOUT_TYPE, page_split::SINGLE_PAGE_UNCUT,
                          page_split::PAGE_PLUS_OFFCUT, page_split::TWO_PAGES}) {
    EXPECT_FALSE(page_split::layoutTypeIcon(type).isNull()) << int(type);
  }
  // 7 is none of the four types above, and such a value gives a null icon rather than a default
  // picture.
  EXPECT_TRUE(page_split::layoutTypeIcon(LayoutType(7)).isNull());
}

}  // namespace
