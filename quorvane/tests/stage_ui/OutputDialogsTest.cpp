/*
 * Operates the colour, resolution and dewarping dialogs through their own widgets and records what
 * their accepted signals carry. The dialogs are never executed modally: a test sets the controls,
 * clicks Ok, and the connected lambda has run by the time the click returns. A scripted selection
 * of four pages supplies the page sets that the scope buttons stand for.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <memory>
#include <optional>
#include <set>

#include "ScriptedPageSelection.h"
#include "WithTestApplication.h"
#include "output/ApplyColorsDialog.h"
#include "output/ChangeDewarpingDialog.h"
#include "output/ChangeDpiDialog.h"

namespace {

using Pages = std::set<PageId>;

// Clicks the real button instead of calling accept(), so the dialog's own checks and signals take
// part. The lookup depends on the object name "buttonBox".
void pressOk(QDialog& dialog) {
  dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
}

void choose(QDialog& dialog, const char* scope) {
  dialog.findChild<QRadioButton*>(scope)->setChecked(true);
}

// Four pages, p2 current, p3 and p4 selected.
class OutputDialogsTest : public WithTestApplication, public ::testing::Test {
 protected:
  // The members below are initialized before this body runs, so the selection already exists here.
  OutputDialogsTest() { selection->select({{3, 4}}); }

  const PageId current = ScriptedPageSelection::page(2);
  std::shared_ptr<ScriptedPageSelection> selection = std::make_shared<ScriptedPageSelection>(4);
};

TEST_F(OutputDialogsTest, TheApplyDialogsThisPageIsAlreadyAppliedAndSendsNoPage) {
  const struct {
    const char* scope;
    // Empty for "this page": the settings are already on p2, so the dialog has nothing to send for
    // it.
    Pages sent;
  } cases[] = {
      {"thisPageRB", {}},
      {"allPagesRB", ScriptedPageSelection::pages({1, 2, 3, 4})},
      {"thisPageAndFollowersRB", ScriptedPageSelection::pages({2, 3, 4})},
      {"selectedPagesRB", ScriptedPageSelection::pages({3, 4})},
  };
  for (const auto& c : cases) {
    output::ApplyColorsDialog dialog(nullptr, current, accessorOf(selection));
    EXPECT_EQ(dialog.windowTitle(), "Apply Mode");
    EXPECT_EQ(dialog.thisPageRB->text(), "This page only (already applied)");
    // The optional separates a signal with an empty page set, which the first case expects, from
    // no signal at all.
    std::optional<Pages> sent;
    // QDialog has an accepted() signal without arguments, so the overload with the pages has to be
    // named.
    QObject::connect(&dialog, qOverload<const Pages&>(&output::ApplyColorsDialog::accepted),
                     [&](const Pages& pages) { sent = pages; });
    choose(dialog, c.scope);
    pressOk(dialog);
    ASSERT_TRUE(sent) << c.scope;
    EXPECT_EQ(*sent, c.sent) << c.scope;
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
}

// The scope needs at least two selected pages: p3 alone leaves it disabled, p3 and p4 enable it.
TEST_F(OutputDialogsTest, OnePageSelectedCannotBeChosen) {
  const auto one = std::make_shared<ScriptedPageSelection>(4);
  one->select({{3}});
  output::ApplyColorsDialog colors(nullptr, current, accessorOf(one));
  EXPECT_FALSE(colors.selectedPagesRB->isEnabled());
  output::ChangeDpiDialog dpi(nullptr, Dpi(600, 600), current, accessorOf(one));
  EXPECT_FALSE(dpi.selectedPagesWidget->isEnabled());
  output::ApplyColorsDialog two(nullptr, current, accessorOf(selection));
  EXPECT_TRUE(two.selectedPagesRB->isEnabled());
}

// What the DPI dialog sent, or the warning it gave, on Ok with a typed value.
struct DpiAnswer {
  // Stays empty when the dialog refuses the value and sends no signal.
  std::optional<Dpi> dpi;
  Pages pages;
  QString warning;
};

// Opens the dialog on 500, which is not a preset, so the combo box is editable from the start;
// setEditText() has no effect on one that is not.
DpiAnswer typeDpi(const QString& text, const PageId& current,
                  const std::shared_ptr<ScriptedPageSelection>& selection) {
  output::ChangeDpiDialog dialog(nullptr, Dpi(500, 500), current, accessorOf(selection));
  DpiAnswer answer;
  QObject::connect(&dialog, qOverload<const Pages&, const Dpi&>(&output::ChangeDpiDialog::accepted),
                   [&](const Pages& pages, const Dpi& dpi) {
                     answer.pages = pages;
                     answer.dpi = dpi;
                   });
  dialog.dpiSelector->setEditText(text);
  // The warning runs its own event loop; it is read and closed from there.
  QTimer closer;
  // The timer repeats because the box may not be up at the first tick. For a refused value
  // pressOk() returns only after a tick has closed the box.
  QObject::connect(&closer, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
        answer.warning = box->text();
        box->accept();
      }
    }
  });
  closer.start(10);
  pressOk(dialog);
  return answer;
}

// Both limits are inclusive, so each is tested together with its neighbour: 71 and 72, 1200 and
// 1201.
TEST_F(OutputDialogsTest, ResolutionsFrom72To1200AreAccepted) {
  const struct {
    const char* typed;
    const char* warning;
  } cases[] = {
      {"71", "DPI is too low!"},
      {"1201", "DPI is too high!"},
      {"", "DPI is not set."},
      {"72", ""},
      {"1200", ""},
  };
  for (const auto& c : cases) {
    const DpiAnswer answer = typeDpi(c.typed, current, selection);
    EXPECT_EQ(answer.warning, c.warning) << c.typed;
    // A resolution and a warning exclude each other: just one of them comes out of each try.
    EXPECT_EQ(answer.dpi.has_value(), answer.warning.isEmpty()) << c.typed;
    if (answer.dpi) {
      EXPECT_EQ(*answer.dpi, Dpi(QString(c.typed).toInt(), QString(c.typed).toInt()));
      // No scope was chosen, so the default applies, and here it sends the current page, unlike in
      // the colour dialog.
      EXPECT_EQ(answer.pages, Pages({current}));
    }
  }
}

TEST_F(OutputDialogsTest, TheDpiDialogOpensOnThePresetOfTheLargerValueOrOnCustom) {
  output::ChangeDpiDialog preset(nullptr, Dpi(300, 600), current, accessorOf(selection));
  EXPECT_EQ(preset.dpiSelector->currentText(), "600");
  EXPECT_FALSE(preset.dpiSelector->isEditable());

  output::ChangeDpiDialog custom(nullptr, Dpi(500, 500), current, accessorOf(selection));
  EXPECT_EQ(custom.dpiSelector->currentIndex(), 3);
  ASSERT_TRUE(custom.dpiSelector->isEditable());
  EXPECT_EQ(custom.dpiSelector->currentText(), "500");
  // Differs from the initial 500, so the last check can tell remembered text from the opening
  // value.
  custom.dpiSelector->setEditText("450");
  // A preset, then "Custom" again: the typed text comes back.
  custom.dpiSelector->setCurrentIndex(0);
  // Changing the index in code does not emit activated(), which Qt sends only for a user's choice,
  // so the test emits it.
  emit custom.dpiSelector->activated(0);
  EXPECT_FALSE(custom.dpiSelector->isEditable());
  custom.dpiSelector->setCurrentIndex(3);
  emit custom.dpiSelector->activated(3);
  EXPECT_EQ(custom.dpiSelector->currentText(), "450");
}

TEST_F(OutputDialogsTest, TheDewarpingDialogSendsTheChosenModeWithThePagesAngle) {
  output::DewarpingOptions options(output::DewarpingOptions::Manual, true);
  // The angle has to pass through the dialog untouched, whatever mode is chosen.
  options.setPostDeskewAngle(1.25);
  std::optional<output::DewarpingOptions> sent;
  Pages pages;
  // Each run opens a new dialog on the same options, so the second starts from Manual with deskew
  // on again.
  const auto run = [&](const std::function<void(output::ChangeDewarpingDialog&)>& act) {
    output::ChangeDewarpingDialog dialog(nullptr, current, options, accessorOf(selection));
    QObject::connect(&dialog,
                     qOverload<const Pages&, const output::DewarpingOptions&>(
                         &output::ChangeDewarpingDialog::accepted),
                     [&](const Pages& p, const output::DewarpingOptions& o) {
                       pages = p;
                       sent = o;
                     });
    act(dialog);
    pressOk(dialog);
  };
  run([](output::ChangeDewarpingDialog& dialog) {
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("manualRB")->isChecked());
  });
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->dewarpingMode(), output::DewarpingOptions::Manual);
  EXPECT_EQ(pages, Pages({current}));

  run([](output::ChangeDewarpingDialog& dialog) {
    dialog.findChild<QRadioButton*>("marginalRB")->click();
    dialog.findChild<QCheckBox*>("dewarpingPostDeskewCB")->setChecked(false);
  });
  // The value of the first run is not cleared, but it was Manual, so Marginal here proves that a
  // second signal came.
  EXPECT_EQ(sent->dewarpingMode(), output::DewarpingOptions::Marginal);
  EXPECT_FALSE(sent->needPostDeskew());
  EXPECT_EQ(sent->postDeskewAngle(), 1.25);
}

}  // namespace
