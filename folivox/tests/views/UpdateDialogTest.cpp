/*
 * Walks the update dialog through its states by calling its show methods directly, with no updater
 * behind it, and reads back the labels, the bar and the two buttons. The primary button is one
 * widget with several roles: its text, enabled state and emitted signal depend on the current
 * state. The dialog stays unshown in most tests, so they use isHidden(), which reports a widget's
 * own flag, where isVisible() would be false throughout.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

#include "views/shared/UpdateDialog.h"

namespace {

// Global because a Qt message handler is a plain function pointer and cannot carry captured state.
QStringList loggedLines;
void recordLine(QtMsgType, const QMessageLogContext&, const QString& message) {
  loggedLines << message;
}

class UpdateDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The version must be set before the dialog is built, since the first label already shows it
    // at that point.
    QCoreApplication::setApplicationVersion("4.1.0");
    dialog_ = std::make_unique<UpdateDialog>();
  }

  QString status() const { return label(2)->text(); }
  // The three text labels share one object name and are told apart by position: 0 is the running
  // version, 1 the new version, 2 the status. An index past the end gives null.
  QLabel* label(int index) const {
    return dialog_->findChildren<QLabel*>(QStringLiteral("modalFieldLabel")).value(index);
  }
  QProgressBar* bar() const { return dialog_->findChild<QProgressBar*>(); }
  // Looks a button up by its exact current text, so it returns null once the caption has changed.
  QPushButton* button(const QString& text) const {
    for (QPushButton* b : dialog_->findChildren<QPushButton*>()) {
      if (b->text() == text) return b;
    }
    return nullptr;
  }
  // Finds the button by its style variant, because its caption switches between states.
  QPushButton* primary() const {
    for (QPushButton* b : dialog_->findChildren<QPushButton*>()) {
      if (b->property("variant") == "primary") return b;
    }
    return nullptr;
  }

  std::unique_ptr<UpdateDialog> dialog_;
};

TEST_F(UpdateDialogTest, StartsCheckingWithTheRunningVersion) {
  EXPECT_EQ(dialog_->size(), QSize(420, 220));
  EXPECT_EQ(label(0)->text(), "当前版本: v4.1.0");
  EXPECT_TRUE(label(1)->isHidden());
  EXPECT_EQ(status(), "正在检查更新...");
  EXPECT_TRUE(bar()->isHidden());
  EXPECT_EQ(primary()->text(), "立即更新");
  EXPECT_FALSE(primary()->isEnabled());
}

TEST_F(UpdateDialogTest, PrimaryButtonAcceptsThenCancels) {
  QSignalSpy accepted(dialog_.get(), &UpdateDialog::updateAccepted);
  QSignalSpy cancelled(dialog_.get(), &UpdateDialog::cancelRequested);
  dialog_->showUpdateAvailable("4.2.0");
  EXPECT_EQ(label(1)->text(), "发现新版本: v4.2.0");
  EXPECT_FALSE(label(1)->isHidden());
  primary()->click();
  EXPECT_EQ(accepted.size(), 1);
  EXPECT_EQ(primary()->text(), "取消更新");
  EXPECT_FALSE(button("稍后")->isEnabled());
  // The same button now cancels: this click must raise cancelRequested and leave the accepted
  // count at 1.
  primary()->click();
  EXPECT_EQ(cancelled.size(), 1);
  EXPECT_EQ(accepted.size(), 1);

  dialog_->showReady();
  EXPECT_EQ(primary()->text(), "立即更新");
  EXPECT_TRUE(primary()->isEnabled());
  primary()->click();
  EXPECT_EQ(accepted.size(), 2);  // launches the apply phase
}

// One download report with the texts and bar value it should produce. PrintTo gives googletest the
// case name to print in place of raw bytes.
struct ProgressCase {
  const char* name;
  friend void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }
  qint64 received;
  qint64 total;
  bool sizes;
  const char* status;
  int value;  // -1: indeterminate
};

class ProgressTest : public UpdateDialogTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTest, ShowsPercentOrSizes) {
  dialog_->showDownloadProgress(GetParam().received, GetParam().total, GetParam().sizes);
  EXPECT_EQ(status(), GetParam().status);
  EXPECT_FALSE(bar()->isHidden());
  if (GetParam().value < 0) {
    // A QProgressBar whose minimum and maximum are both 0 runs as a busy indicator, so the maximum
    // is checked instead of a value.
    EXPECT_EQ(bar()->maximum(), 0);
  } else {
    EXPECT_EQ(bar()->value(), GetParam().value);
  }
}

constexpr qint64 kMiB = 1048576;
// Sizes appear only when they are requested and the package is large: 2 of 5 MiB shows just 40%,
// while 8 of 20 MiB shows "8.0 / 20.0 MB (40%)". With nothing received the percentage is dropped,
// and a total of -1 makes the bar indeterminate.
INSTANTIATE_TEST_SUITE_P(
    Downloads, ProgressTest,
    ::testing::Values(
        ProgressCase{"SmallFullPackage", 2 * kMiB, 5 * kMiB, true, "正在下载... 40%", 40},
        ProgressCase{"LargeFullPackage", 8 * kMiB, 20 * kMiB, true, "8.0 / 20.0 MB (40%)", 40},
        ProgressCase{"LargeNothingYet", 0, 20 * kMiB, true, "正在下载... (20.0 MB)", 0},
        ProgressCase{"PatchWithoutSizes", 8 * kMiB, 20 * kMiB, false, "正在下载... 40%", 40},
        ProgressCase{"NotStarted", 0, 5 * kMiB, false, "正在下载...", 0},
        ProgressCase{"SizeUnknown", 100, -1, true, "正在下载...", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateDialogTest, PreparationAndApplication) {
  dialog_->showUpdating("patching");
  EXPECT_EQ(status(), "正在准备更新...");
  EXPECT_EQ(primary()->text(), "更新中...");
  EXPECT_FALSE(primary()->isEnabled());
  EXPECT_FALSE(button("稍后")->isEnabled());
  EXPECT_EQ(bar()->maximum(), 0);
  // The phase name selects the text: "launching" reads as applying, whereas "patching" above reads
  // as preparing.
  dialog_->showUpdating("launching");
  EXPECT_EQ(status(), "正在应用更新...");
  dialog_->showError("更新失败: x");
  EXPECT_TRUE(bar()->isHidden());
  // Cancelling has to enable both buttons again, which showUpdating() had disabled.
  dialog_->showCancelled();
  EXPECT_EQ(status(), "已取消更新");
  EXPECT_TRUE(primary()->isEnabled());
  EXPECT_TRUE(button("稍后")->isEnabled());
}

TEST_F(UpdateDialogTest, AStatusIsLoggedOnce) {
  loggedLines.clear();
  // The handler is process-wide, so it is installed just around the calls under test and put back
  // before the comparison, keeping other output out of the list.
  const QtMessageHandler previous = qInstallMessageHandler(recordLine);
  dialog_->showBusy("正在准备更新...");
  // Repeating the same status must add no second line; a different text is logged again.
  dialog_->showBusy("正在准备更新...");
  dialog_->showError("当前已是最新版本");
  qInstallMessageHandler(previous);
  EXPECT_EQ(loggedLines, QStringList({"[UpdateDialog] \"正在准备更新...\"",
                                      "[UpdateDialog] \"当前已是最新版本\""}));
}

TEST_F(UpdateDialogTest, LanguageChangeKeepsARunningUpdatesButton) {
  dialog_->showUpdateAvailable("4.2.0");
  // Accepting puts the dialog into the running state, in which the primary button offers to
  // cancel.
  primary()->click();
  QEvent change(QEvent::LanguageChange);
  // Setting the texts again must respect that state; restoring the initial caption would offer to
  // start an update already in progress.
  QCoreApplication::sendEvent(dialog_.get(), &change);
  EXPECT_EQ(primary()->text(), "取消更新");
  EXPECT_EQ(button("稍后")->text(), "稍后");
}

TEST_F(UpdateDialogTest, SecondaryButtonClosesThePanel) {
  // The panel has to be open first, otherwise the final visibility check would pass without the
  // click having closed anything.
  dialog_->showCentered();
  EXPECT_TRUE(dialog_->isVisible());
  QSignalSpy rejected(dialog_.get(), &ModalPanel::rejected);
  button("稍后")->click();
  EXPECT_EQ(rejected.size(), 1);
  EXPECT_FALSE(dialog_->isVisible());
}

}  // namespace
