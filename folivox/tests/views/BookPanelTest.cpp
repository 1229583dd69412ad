/*
 * Operates the book settings panel through its combo boxes and buttons and checks what reaches a
 * real view model and what the panel shows in return. The fixture looks the widgets up once, and
 * its tests fire the countdown timer by hand instead of waiting for seconds to pass. They have no
 * camera, so a capture shows up as an error that can be counted. The last test builds its own
 * service, model and panel, and holds a fake engine inside a running capture until the cancel
 * button has been checked.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "FakeBookScan.h"
#include "FakeSdk.h"
#include "services/BookScanService.h"
#include "viewmodels/modules/BookViewModel.h"
#include "views/modules/book/BookSettingsPanel.h"

namespace {

// The busy flag is the view model's own; tests hold it to see what the panel does meanwhile.
class HoldableBook : public BookViewModel {
 public:
  using BaseViewModel::setBusy;
};

// The combo boxes share one object name, so the text of the first entry tells them apart. Changing
// that entry's text or position makes the lookup return null.
QComboBox* bookCombo(QWidget* panel, const QString& firstText) {
  for (QComboBox* combo : panel->findChildren<QComboBox*>("settingsCombo")) {
    if (combo->count() > 0 && combo->itemText(0) == firstText) return combo;
  }
  return nullptr;
}

// The value is the entry's data, not its row. For a value that is not offered findData gives -1,
// which clears the selection.
void chooseValue(QComboBox* combo, int value) { combo->setCurrentIndex(combo->findData(value)); }

QList<int> secondsOf(const QSignalSpy& spy) {
  QList<int> values;
  for (const QList<QVariant>& call : spy) values << call.at(0).toInt();
  return values;
}

class BookPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folivox::testing::FakeSdk::instance().reset();
    panel.setViewModel(&model);
    photoMode = bookCombo(&panel, "手动拍照");
    interval = bookCombo(&panel, "3");
    scanMode = bookCombo(&panel, "扫描单页");
    effect = bookCombo(&panel, "原图");
    format = bookCombo(&panel, "BMP");
    scanButton = panel.findChild<QPushButton*>("photoButton");
    exportButton = panel.findChild<QPushButton*>("exportButton");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use these
    // pointers without checking them.
    ASSERT_TRUE(photoMode && interval && scanMode && effect && format && scanButton &&
                exportButton);
  }
  // One tick of the panel's one-second countdown, without waiting for it.
  void tick() {
    // An assertion in a helper leaves the helper alone; the calling test goes on after it.
    QTimer* timer = panel.findChild<QTimer*>();
    ASSERT_TRUE(timer != nullptr && timer->isActive());
    QMetaObject::invokeMethod(timer, "timeout");
  }
  QString look() const { return scanButton->property("action-variant").toString(); }

  // Declared before the panel so that it outlives the panel, which holds a pointer to it.
  HoldableBook model;
  BookSettingsPanel panel;
  QComboBox* photoMode = nullptr;
  QComboBox* interval = nullptr;
  QComboBox* scanMode = nullptr;
  QComboBox* effect = nullptr;
  QComboBox* format = nullptr;
  QPushButton* scanButton = nullptr;
  QPushButton* exportButton = nullptr;
};

TEST_F(BookPanelTest, TimedCaptureCountsDownCapturesAndStartsAgainWhilePressed) {
  QSignalSpy seconds(&model, &BookViewModel::countdownTick);
  // Without a camera every capture ends at once with an error.
  QSignalSpy captures(&model, &BaseViewModel::errorOccurred);
  // With the timed mode chosen the button starts and stops a series, so its text and look change
  // before anything is pressed.
  chooseValue(photoMode, 2);
  chooseValue(interval, 5);
  EXPECT_EQ(model.timedInterval(), 5);
  EXPECT_EQ(scanButton->text(), "开始");
  EXPECT_EQ(look(), "success");
  scanButton->click();
  EXPECT_EQ(scanButton->text(), "停止");
  EXPECT_EQ(look(), "warning");
  EXPECT_FALSE(photoMode->isEnabled());
  for (int i = 0; i < 2; ++i) tick();
  model.setBusy(true);  // a capture still being processed: the second is not counted
  tick();
  model.setBusy(false);
  EXPECT_TRUE(captures.isEmpty());
  for (int i = 0; i < 3; ++i) tick();
  // The press itself reports 5, two ticks give 4 and 3, and the busy tick adds nothing. The last
  // three give 2, 1 and 0; the capture at 0 ends at once, so the next round's 5 follows within the
  // same tick.
  EXPECT_EQ(secondsOf(seconds), (QList<int>{5, 4, 3, 2, 1, 0, 5}));
  ASSERT_EQ(captures.size(), 1);  // the capture at 0
  scanButton->click();
  // Stopping sends a closing 0 after the 5 of the new round, so a display that follows the signal
  // is not left with a number.
  EXPECT_EQ(secondsOf(seconds).last(), 0);
  EXPECT_FALSE(panel.findChild<QTimer*>()->isActive());
  EXPECT_TRUE(photoMode->isEnabled());
  EXPECT_EQ(scanButton->text(), "开始");
}

TEST_F(BookPanelTest, WhileTheModelIsBusyTheScanButtonWaits) {
  EXPECT_EQ(scanButton->text(), "扫描");
  EXPECT_EQ(look(), "primary");
  model.setBusy(true);
  EXPECT_FALSE(scanButton->isEnabled());
  EXPECT_EQ(scanButton->text(), "处理中…");
  // Being busy is not enough to offer a stop: the look stays primary because there is no capture
  // here that could be cancelled.
  EXPECT_EQ(look(), "primary");
  EXPECT_FALSE(panel.findChild<QWidget*>("scanOptions")->isEnabled());
  EXPECT_FALSE(panel.findChild<QPushButton*>("bookAdjustButton")->isEnabled());
  model.setBusy(false);
  EXPECT_TRUE(scanButton->isEnabled());
  EXPECT_EQ(scanButton->text(), "扫描");
  EXPECT_TRUE(panel.findChild<QPushButton*>("bookAdjustButton")->isEnabled());
}

TEST_F(BookPanelTest, OcrFormatsAreHiddenUntilTheEngineIsThere) {
  auto* list = qobject_cast<QListView*>(format->view());
  ASSERT_NE(list, nullptr);
  // Hidden rows stay in the combo box, so the row numbers and the data of the other formats do not
  // shift.
  for (int row : {5, 6, 7}) EXPECT_TRUE(list->isRowHidden(row)) << row;
  EXPECT_FALSE(list->isRowHidden(4));
  EXPECT_EQ(format->currentData().toInt(), int(model.outputFormat()));
  // Renewing the texts must not bring the hidden rows back, so they are checked again after the
  // event.
  QEvent change(QEvent::LanguageChange);
  QCoreApplication::sendEvent(&panel, &change);
  for (int row : {5, 6, 7}) EXPECT_TRUE(list->isRowHidden(row)) << row;
}

TEST_F(BookPanelTest, ControlsFollowTheModesTheyBelongTo) {
  auto* tone = panel.findChild<QCheckBox*>("bookPreservePictureTone");
  QComboBox* binary = bookCombo(&panel, "精细");
  ASSERT_TRUE(tone && binary);
  chooseValue(effect, 0);
  // The panel is not shown in these tests, so isVisible would be false for everything; isVisibleTo
  // asks whether the widget would appear along with the panel.
  EXPECT_FALSE(tone->isVisibleTo(&panel));
  EXPECT_FALSE(binary->isVisibleTo(&panel));
  chooseValue(effect, 3);
  EXPECT_EQ(model.outputEffect(), BookOutputEffect::BlackWhiteKeepStamps);
  EXPECT_TRUE(tone->isVisibleTo(&panel));
  EXPECT_TRUE(binary->isVisibleTo(&panel));
  EXPECT_EQ(effect->toolTip(), "正文和背景按黑白处理，检测到的红色、蓝色印章保留原色。");
  chooseValue(binary, 1);
  EXPECT_EQ(binary->toolTip(), "图片尺寸较小，便于查看和分享。");

  chooseValue(scanMode, 0);
  EXPECT_FALSE(exportButton->isVisibleTo(&panel));
  chooseValue(scanMode, 1);
  EXPECT_TRUE(exportButton->isVisibleTo(&panel));
  EXPECT_FALSE(exportButton->isEnabled());  // the cache is empty

  // The switch's parent holds the single-page controls and is shown or hidden as a whole, so the
  // parent is what gets checked.
  QWidget* singlePage = panel.findChild<QWidget*>("bookSwitchSinglePage")->parentWidget();
  EXPECT_TRUE(singlePage->isVisibleTo(&panel));
  model.setPageMode(BookPageMode::TwoPagesLeftToRight);
  EXPECT_FALSE(singlePage->isVisibleTo(&panel));
  // The mode was set on the model, so this checks the way back, from the model to the combo box.
  EXPECT_EQ(bookCombo(&panel, "单页")->currentData().toInt(), 1);
}

TEST_F(BookPanelTest, ALanguageChangeKeepsTheSelectionsAndTheButtonsLook) {
  chooseValue(photoMode, 2);
  chooseValue(interval, 7);
  chooseValue(effect, 3);
  // The countdown is started so that the language change meets the stop text, which renewing the
  // idle text would overwrite.
  scanButton->click();
  ASSERT_EQ(scanButton->text(), "停止");
  QEvent change(QEvent::LanguageChange);
  QCoreApplication::sendEvent(&panel, &change);
  EXPECT_EQ(photoMode->currentData().toInt(), 2);
  EXPECT_EQ(interval->currentData().toInt(), 7);
  EXPECT_EQ(effect->currentData().toInt(), 3);
  EXPECT_EQ(effect->toolTip(), "正文和背景按黑白处理，检测到的红色、蓝色印章保留原色。");
  EXPECT_EQ(scanButton->text(), "停止");
  EXPECT_EQ(look(), "warning");
  // Refilling a combo box can change its index on the way; the model must not be left with such a
  // passing value.
  EXPECT_EQ(model.photoMode(), BookPhotoMode::Timed);
  EXPECT_EQ(model.outputEffect(), BookOutputEffect::BlackWhiteKeepStamps);
}

TEST_F(BookPanelTest, ChoosingAPageSideAgainIsPassedOnEveryTime) {
  QComboBox* side = bookCombo(&panel, "自动取主页");
  ASSERT_NE(side, nullptr);
  QSignalSpy selection(&model, &BookViewModel::singlePageSelectionChanged);
  side->setCurrentIndex(side->findData(1));
  // setCurrentIndex does not emit activated, which stands for a choice made by the user, so the
  // test emits it itself.
  emit side->activated(side->currentIndex());
  EXPECT_EQ(model.params().singlePageSide, 1);
  side->setCurrentIndex(side->findData(-1));
  emit side->activated(side->currentIndex());
  emit side->activated(side->currentIndex());  // automatic chosen again: decided anew
  EXPECT_EQ(model.params().singlePageSide, -1);
  // Three activations give three signals, though the last one left the index unchanged. A handler
  // on index changes would have missed it.
  EXPECT_EQ(selection.size(), 3);
  model.setSinglePageSide(0);  // the view model's side is shown
  EXPECT_EQ(side->currentData().toInt(), 0);
}

// A manual capture whose spread engine waits until the test lets it finish.
TEST(BookPanelCapture, AManualCaptureRunningOffersStop) {
  using folivox::testing::FakeBookScan;
  using folivox::testing::FakeSpreadRun;
  FakeBookScan::instance().reset();
  QTemporaryDir models;
  QTemporaryDir folder;
  QFile(QDir(models.path()).filePath("bookscan_ctc.onnx")).open(QIODevice::WriteOnly);
  // The variable is set just while the service is constructed, so the folder has to be read there;
  // later tests do not inherit it.
  qputenv("QUENDAL_BOOKSCAN_MODEL_DIR", models.path().toUtf8());
  BookScanService service;
  qunsetenv("QUENDAL_BOOKSCAN_MODEL_DIR");
  BookViewModel model;
  model.setBookScanService(&service);
  model.setSavePath(folder.path());
  BookSettingsPanel panel;
  panel.setViewModel(&model);
  auto* scanButton = panel.findChild<QPushButton*>("photoButton");
  // The capture's thread sets the first flag to say it has arrived and then waits for the second,
  // which the test sets. Both are atomic because two threads use them.
  std::atomic<bool> inside{false};
  std::atomic<bool> release{false};
  FakeSpreadRun run;
  run.during = [&]() -> std::optional<int> {
    inside.store(true);
    // At most 2000 x 5 ms, about ten seconds, so a test that never releases the engine does not
    // block the pool forever.
    for (int i = 0; i < 2000 && !release.load(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return std::nullopt;
  };
  FakeBookScan::instance().queueSpread(run);
  QImage photo(320, 240, QImage::Format_RGB888);
  photo.fill(qRgb(200, 190, 180));
  model.performScan(photo, nullptr, nullptr, nullptr, QString(), -1, nullptr);
  for (int i = 0; i < 2000 && !inside.load(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(inside.load());
  EXPECT_TRUE(scanButton->isEnabled());
  EXPECT_EQ(scanButton->text(), "停止");
  EXPECT_EQ(scanButton->property("action-variant").toString(), "warning");
  scanButton->click();  // cancels the capture
  EXPECT_FALSE(model.canCancelScan());
  // Cancelling is a request: the engine is still inside its run, so the button shows processing
  // and stays disabled until the run has ended.
  EXPECT_EQ(scanButton->text(), "处理中…");
  EXPECT_FALSE(scanButton->isEnabled());
  release.store(true);
  // The order matters: the worker has to finish first, and its result then reaches the panel
  // through events handled on this thread.
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
  EXPECT_EQ(scanButton->text(), "扫描");
  EXPECT_TRUE(scanButton->isEnabled());
}

}  // namespace
