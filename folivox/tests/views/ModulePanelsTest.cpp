/*
 * Drives the document and photo settings panels through their own widgets and checks what reaches
 * the view models, and the reverse. The fixtures reset the shared fake SDK, bind the view models
 * and then look the widgets up by object name or first item text. Timed capture is stepped by hand
 * with tick(), while signal spies record countdowns and announcements. The panels are never shown,
 * so visibility is asked relative to the panel.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "FakeSdk.h"
#include "viewmodels/modules/DocumentViewModel.h"
#include "viewmodels/modules/PhotoSettingsViewModel.h"
#include "viewmodels/modules/PhotoViewModel.h"
#include "views/modules/document/DocumentSettingsPanel.h"
#include "views/modules/photo/PhotoSettingsPanel.h"

namespace {

// The busy flag is the view model's own; tests hold it to see what the panels do meanwhile.
template <typename Model>
class Holdable : public Model {
 public:
  using BaseViewModel::setBusy;
};

// The lookup is limited to the "scanOptions" child, so that widget must exist: its pointer is used
// without a check.
QList<QComboBox*> combos(QWidget* panel) {
  return panel->findChild<QWidget*>("scanOptions")->findChildren<QComboBox*>("settingsCombo");
}

// The combo boxes share one object name, so the text of the first item tells them apart, as "3"
// does for the interval. The texts must match the language the panel starts in. Gives null when
// nothing matches, which the callers assert on.
QComboBox* comboWith(QWidget* panel, const QString& firstText) {
  for (QComboBox* combo : combos(panel)) {
    if (combo->itemText(0) == firstText) return combo;
  }
  return nullptr;
}

// Selects by item data, not by row. A value no item carries makes findData() return -1, which
// clears the selection.
void choose(QComboBox* combo, int value) { combo->setCurrentIndex(combo->findData(value)); }

// One tick of the panel's one-second capture timer, without waiting for it.
void tick(QWidget* panel) {
  QTimer* timer = panel->findChild<QTimer*>();
  ASSERT_NE(timer, nullptr);
  // Invoking the signal by name would work on a stopped timer too, so this check is what proves
  // that the capture is running.
  ASSERT_TRUE(timer->isActive());
  QMetaObject::invokeMethod(timer, "timeout");
}

QList<int> countdowns(const QSignalSpy& spy) {
  QList<int> values;
  for (const QList<QVariant>& call : spy) values << call.at(0).toInt();
  return values;
}

class DocumentPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fake SDK is one instance shared by all tests; without the reset, state left by an
    // earlier test would carry over.
    folivox::testing::FakeSdk::instance().reset();
    panel.setViewModel(&model);
    photoMode = comboWith(&panel, "手动拍照");
    scanMode = comboWith(&panel, "扫描单页");
    format = comboWith(&panel, "BMP");
    interval = comboWith(&panel, "3");
    scanButton = panel.findChild<QPushButton*>("photoButton");
    exportButton = panel.findChild<QPushButton*>("exportButton");
    ASSERT_TRUE(photoMode && scanMode && format && interval && scanButton && exportButton);
  }

  // Declared before the panel so that it is destroyed after it: the panel never outlives the model
  // it is bound to.
  Holdable<DocumentViewModel> model;
  DocumentSettingsPanel panel;
  QComboBox* photoMode = nullptr;
  QComboBox* scanMode = nullptr;
  QComboBox* format = nullptr;
  QComboBox* interval = nullptr;
  QPushButton* scanButton = nullptr;
  QPushButton* exportButton = nullptr;
};

TEST_F(DocumentPanelTest, ScanningAnIdCardForcesManualCaptureAndOffersTheExport) {
  // Timed capture is chosen first so that the switch to ID card scanning has something to undo,
  // both the mode and the visible interval.
  choose(photoMode, 2);
  EXPECT_EQ(model.photoMode(), 2);
  EXPECT_TRUE(interval->isVisibleTo(&panel));
  choose(scanMode, 2);
  EXPECT_EQ(model.scanMode(), 2);
  // The combo box and the model must both fall back to 0; if only one did, the panel would show a
  // mode that is not in force.
  EXPECT_EQ(photoMode->currentData().toInt(), 0);
  EXPECT_EQ(model.photoMode(), 0);
  EXPECT_FALSE(photoMode->isEnabled());
  EXPECT_FALSE(interval->isVisibleTo(&panel));
  EXPECT_TRUE(exportButton->isVisibleTo(&panel));
  // Leaving mode 2 unlocks the capture mode, while the export stays on offer until scan mode 0.
  choose(scanMode, 1);
  EXPECT_TRUE(photoMode->isEnabled());
  EXPECT_TRUE(exportButton->isVisibleTo(&panel));
  choose(scanMode, 0);
  EXPECT_FALSE(exportButton->isVisibleTo(&panel));
}

TEST_F(DocumentPanelTest, TimedCaptureCountsDownEveryIntervalWhilePressed) {
  QSignalSpy ticks(&model, &DocumentViewModel::countdownTick);
  choose(photoMode, 2);
  choose(interval, 3);
  EXPECT_EQ(scanButton->text(), "开始");
  EXPECT_EQ(scanButton->property("action-variant").toString(), "success");
  scanButton->click();
  EXPECT_EQ(scanButton->text(), "停止");
  EXPECT_EQ(scanButton->property("action-variant").toString(), "warning");
  EXPECT_FALSE(photoMode->isEnabled());
  tick(&panel);
  tick(&panel);
  model.setBusy(true);  // a scan still pending holds the countdown
  tick(&panel);
  model.setBusy(false);
  tick(&panel);
  // After 0 the countdown starts over at 3 with the button still pressed, which is how timed
  // capture repeats.
  EXPECT_EQ(countdowns(ticks), QList<int>({3, 2, 1, 0, 3}));
  scanButton->click();
  // The last value before this click was 3, so the 0 is a new signal sent by stopping; a countdown
  // display would otherwise keep its number.
  EXPECT_EQ(countdowns(ticks).last(), 0);
  EXPECT_FALSE(panel.findChild<QTimer*>()->isActive());
  EXPECT_TRUE(photoMode->isEnabled());
  EXPECT_EQ(scanButton->text(), "开始");
}

TEST_F(DocumentPanelTest, ManualScanKeepsThePrimaryLookAndReleasesTheButton) {
  EXPECT_EQ(scanButton->text(), "扫描");
  EXPECT_EQ(scanButton->property("action-variant").toString(), "primary");
  scanButton->click();
  // The button is checkable, so a click alone would leave it down; in manual mode the panel has to
  // release it again.
  EXPECT_FALSE(scanButton->isChecked());
}

TEST_F(DocumentPanelTest, OcrFormatsAreOfferedOnlyWhileOcrIsAvailable) {
  // Rows are hidden in the popup's list view, not removed from the combo box, so row numbers and
  // findData() stay the same whether OCR is available or not.
  auto* list = qobject_cast<QListView*>(format->view());
  ASSERT_NE(list, nullptr);
  for (int row : {5, 6, 7}) EXPECT_TRUE(list->isRowHidden(row)) << row;
  EXPECT_FALSE(list->isRowHidden(4));
  panel.applyOcrAvailability(true);
  for (int row : {5, 6, 7}) EXPECT_FALSE(list->isRowHidden(row)) << row;
  choose(format, 7);
  // Takes the seventh widget of this name in the whole panel, so the test depends on the order of
  // the panel's children. With fewer than seven, value(6) gives null.
  auto* ocrBox = panel.findChildren<QWidget*>("settingsCombo").value(6);
  EXPECT_EQ(model.outputFormat(), 7);
  // A language change makes the panel renew its texts; the chosen format has to survive that.
  QEvent change(QEvent::LanguageChange);
  QCoreApplication::sendEvent(&panel, &change);
  EXPECT_EQ(format->currentData().toInt(), 7);
  panel.applyOcrAvailability(false);
  // Format 7 is hidden once OCR is gone, so a selection left on it would be one the user can't see
  // in the list. Panel and model both move to 2.
  EXPECT_EQ(format->currentData().toInt(), 2);
  EXPECT_EQ(model.outputFormat(), 2);
  // Renewing the texts must not bring the hidden rows back either.
  QCoreApplication::sendEvent(&panel, &change);
  EXPECT_TRUE(list->isRowHidden(6));
  EXPECT_FALSE(ocrBox->isVisibleTo(&panel));
}

TEST_F(DocumentPanelTest, TheExportButtonWaitsWhileTheModelIsBusy) {
  choose(scanMode, 1);
  model.setBusy(true);
  EXPECT_FALSE(exportButton->isEnabled());
  EXPECT_FALSE(panel.findChild<QWidget*>("scanOptions")->isEnabled());
  model.setBusy(false);
  EXPECT_TRUE(panel.findChild<QWidget*>("scanOptions")->isEnabled());
}

TEST_F(DocumentPanelTest, TheViewModelsSettingsAreShownWithoutWritingBack) {
  QSignalSpy prefixChanges(&model, &DocumentViewModel::namePrefixChanged);
  model.setNamePrefix("SCAN");
  EXPECT_EQ(panel.findChild<QLineEdit*>("settingsEdit")->text(), "SCAN");
  // One signal for one setter call: filling the edit field did not cause a second change of the
  // prefix.
  EXPECT_EQ(prefixChanges.size(), 1);
  model.setOutputFormat(DocumentViewModel::DocumentOutputFormat(4));
  EXPECT_EQ(format->currentText(), "PDF(图像)");
}

// Greyscale and black and white keeping stamps need the detector model: a panel says so on
// those options and under the list while one of them is chosen.
void expectModelEffectsMarked(QWidget* panel) {
  QComboBox* effect = comboWith(panel, "原图");
  auto* hint = panel->findChild<QLabel*>("modelEffectHint");
  ASSERT_TRUE(effect && hint);
  // Values 1 and 3 need the model file, 0 and 2 don't. Going through them in order makes the hint
  // appear, vanish and appear again, so both directions are covered.
  for (int value = 0; value <= 3; ++value) {
    SCOPED_TRACE(value);
    const bool needsModel = value == 1 || value == 3;
    const QString tip = effect->itemData(effect->findData(value), Qt::ToolTipRole).toString();
    EXPECT_EQ(tip.contains("seal_detector.onnx"), needsModel);
    choose(effect, value);
    // isHidden() reads the label's own state; isVisible() would be false throughout because the
    // panel is not on screen.
    EXPECT_EQ(hint->isHidden(), !needsModel);
    if (needsModel) {
      EXPECT_EQ(hint->text(), tip);
    }
  }
}

TEST_F(DocumentPanelTest, TheEffectsThatNeedAModelFileSaySo) { expectModelEffectsMarked(&panel); }

class PhotoPanelTest : public ::testing::Test {
 protected:
  // Two view models are bound here, the stored settings first and then the capture model. Both are
  // declared before the panel and so outlive it.
  void SetUp() override {
    folivox::testing::FakeSdk::instance().reset();
    panel.setSettingsViewModel(&settings);
    panel.setViewModel(&model);
    captureMode = comboWith(&panel, "手动拍照");
    crop = comboWith(&panel, "不裁剪");
    effect = comboWith(&panel, "原图");
    interval = comboWith(&panel, "3");
    button = panel.findChild<QPushButton*>("photoButton");
    ASSERT_TRUE(captureMode && crop && effect && interval && button);
  }

  PhotoSettingsViewModel settings;
  Holdable<PhotoViewModel> model;
  PhotoSettingsPanel panel;
  QComboBox* captureMode = nullptr;
  QComboBox* crop = nullptr;
  QComboBox* effect = nullptr;
  QComboBox* interval = nullptr;
  QPushButton* button = nullptr;
};

TEST_F(PhotoPanelTest, TheEffectsThatNeedAModelFileSaySo) { expectModelEffectsMarked(&panel); }

TEST_F(PhotoPanelTest, SyncingACustomCropShowsItWithoutAskingForTheRectangle) {
  QSignalSpy added(&panel, &PhotoSettingsPanel::addCustomRect);
  settings.setCropModeInt(3);
  EXPECT_EQ(crop->currentText(), "自定义");
  // Setting the crop from the view model must not look like a user's choice, or merely loading
  // stored settings would start the drawing of a rectangle.
  EXPECT_EQ(added.size(), 0);
  EXPECT_EQ(model.cropMode(), 3);
}

TEST_F(PhotoPanelTest, StoredEffectsFourAndFiveShowAsGreyAndBlackAndWhite) {
  settings.setOutputEffectInt(5);
  EXPECT_EQ(effect->currentText(), "黑白");
  // The stored 5 is shown and passed on as effect 2, yet the settings keep 5: the mapping goes one
  // way and is not written back.
  EXPECT_EQ(model.imageEffect(), 2);
  EXPECT_EQ(settings.outputEffect(), 5);
  settings.setOutputEffectInt(4);
  EXPECT_EQ(effect->currentText(), "灰度");
}

TEST_F(PhotoPanelTest, ChoosingACropAnnouncesItAndStoresIt) {
  QSignalSpy crops(&panel, &PhotoSettingsPanel::cropModeChanged);
  QSignalSpy added(&panel, &PhotoSettingsPanel::addCustomRect);
  QSignalSpy removed(&panel, &PhotoSettingsPanel::delCustomRect);
  choose(crop, 4);
  choose(crop, 2);
  // Over the two choices the custom rectangle is asked for once and dropped once, while
  // cropModeChanged is sent for each choice, with the crop value as its second argument.
  ASSERT_EQ(added.size(), 1);
  EXPECT_TRUE(added[0][0].toBool());
  EXPECT_EQ(removed.size(), 1);
  ASSERT_EQ(crops.size(), 2);
  EXPECT_EQ(crops[0], QList<QVariant>({false, 4, 0}));
  EXPECT_EQ(crops[1], QList<QVariant>({true, 2, 0}));
  EXPECT_EQ(settings.cropMode(), 2);
  EXPECT_EQ(model.cropMode(), 2);

  // A fresh spy counts from here on, so it shows that renewing the texts announces no crop
  // although the combo box is refilled or relabelled.
  QSignalSpy later(&panel, &PhotoSettingsPanel::cropModeChanged);
  QEvent change(QEvent::LanguageChange);
  QCoreApplication::sendEvent(&panel, &change);
  EXPECT_EQ(crop->currentText(), "自动裁剪(多图)");
  EXPECT_EQ(later.size(), 0);
}

TEST_F(PhotoPanelTest, TheCaptureButtonLooksFollowModeAndPress) {
  const struct {
    int mode;
    bool pressed;
    const char* variant;
    const char* text;
  } cases[] = {{0, false, "primary", "拍照"},
               {1, false, "success", "开始"},
               {1, true, "warning", "停止"},
               {2, false, "success", "开始"}};
  for (const auto& c : cases) {
    // The trace number joins both inputs: 11 is mode 1 pressed, 20 is mode 2 not pressed.
    SCOPED_TRACE(c.mode * 10 + c.pressed);
    choose(captureMode, c.mode);
    if (c.pressed) button->click();
    EXPECT_EQ(button->property("action-variant").toString(), c.variant);
    EXPECT_EQ(button->text(), c.text);
    // The second click stops the capture again, so the next case starts from a released button.
    if (c.pressed) button->click();
  }
  // The last case left mode 2 selected, the timed one, so its interval must be showing.
  EXPECT_TRUE(interval->isVisibleTo(&panel));
}

TEST_F(PhotoPanelTest, TimedCaptureRepeatsUntilReleasedAndWaitsForAPendingCapture) {
  QSignalSpy ticks(&model, &PhotoViewModel::countdownTick);
  choose(captureMode, 2);
  choose(interval, 3);
  button->click();
  EXPECT_FALSE(captureMode->isEnabled());
  // Only the mode is locked during a timed capture; the interval stays open to change.
  EXPECT_TRUE(interval->isEnabled());
  tick(&panel);
  model.setBusy(true);
  tick(&panel);
  model.setBusy(false);
  tick(&panel);
  tick(&panel);
  // The same values as in the document panel, although the busy tick comes one step earlier: where
  // the wait falls does not change the sequence.
  EXPECT_EQ(countdowns(ticks), QList<int>({3, 2, 1, 0, 3}));
  button->click();
  EXPECT_EQ(countdowns(ticks).last(), 0);
  EXPECT_TRUE(captureMode->isEnabled());
}

TEST_F(PhotoPanelTest, EveryKeystrokeOfThePrefixIsStored) {
  QSignalSpy prefixes(&settings, &PhotoSettingsViewModel::customPrefixChanged);
  auto* prefix = panel.findChild<QLineEdit*>("settingsEdit");
  prefix->clear();
  QTest::keyClicks(prefix, "ab");
  EXPECT_EQ(settings.customPrefix(), "ab");
  // One change from clear() and one for each of the two keys make 3. This relies on the prefix not
  // being empty at the start, as clearing an empty field signals nothing.
  EXPECT_EQ(prefixes.size(), 3);
}

// With nothing bound, a click must neither touch a null view model nor leave the button down.
TEST(PhotoPanelUnboundTest, WithoutViewModelsACaptureOnlyLogs) {
  PhotoSettingsPanel panel;
  auto* button = panel.findChild<QPushButton*>("photoButton");
  button->click();
  EXPECT_FALSE(button->isChecked());
  EXPECT_EQ(button->text(), "拍照");
}

}  // namespace
