/*
 * Keeps a column of combo boxes and a prefix field in step with the view model in both directions.
 * A user's change runs a handler that calls one setter; a change signal from the view model makes
 * the panel reread every value with the widgets' signals blocked, so the two directions cannot
 * feed each other. Button presses and countdown ticks go to a CaptureModeButton, which reaches the
 * view model through the callbacks set up here. The view model may be absent, so handlers check
 * for it first.
 */
#include "views/modules/barcode/BarcodeSettingsPanel.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <vector>

#include "viewmodels/modules/BarcodeViewModel.h"
#include "views/shared/CaptureModeButton.h"
#include "views/shared/ScanControlsBinding.h"
#include "views/shared/SettingsPanelFrame.h"
#include "views/shared/SettingsPanelParts.h"

namespace {

// Refills a combo box with (text, value) items and selects the remembered value again.
void refill(QComboBox* box, const QList<QPair<QString, int>>& items) {
  const QVariant current = box->currentData();
  // Clearing and refilling moves the current index; unblocked, each move would run the change
  // handlers and write a value the user never chose into the view model.
  const QSignalBlocker blocker(box);
  box->clear();
  for (const auto& [text, value] : items) box->addItem(text, value);
  const int index = box->findData(current);
  // The choice is found again by value, not by position or text, so it survives a new language or
  // order. A value missing from the new items leaves the first item selected.
  if (index >= 0) box->setCurrentIndex(index);
}

// An unknown value leaves the selection as it is. Signals are not blocked here, so a caller that
// must not trigger the change handlers has to block them itself.
void selectData(QComboBox* box, int value) {
  const int index = box->findData(value);
  if (index >= 0) box->setCurrentIndex(index);
}

int valueOf(const settingsPanel::ChoiceRow& row) { return row.combo->currentData().toInt(); }

}  // namespace

BarcodeSettingsPanel::BarcodeSettingsPanel(QWidget* parent) : QWidget(parent) {
  // Has to come first: the connections below need the widgets created there, and the initial
  // filling of the combos happens before any handler of this panel is attached.
  setupUi();
  const auto changed = qOverload<int>(&QComboBox::currentIndexChanged);
  connect(photoModeRow_.combo, changed, this, &BarcodeSettingsPanel::onPhotoModeChanged);
  connect(intervalRow_.combo, changed, this, [this] {
    if (viewModel_ != nullptr) viewModel_->setTimedInterval(capture_->interval());
  });
  connect(scanModeRow_.combo, changed, this, &BarcodeSettingsPanel::onBarcodeScanModeChanged);
  connect(cropRow_.combo, changed, this, &BarcodeSettingsPanel::onCropSelectionChanged);
  connect(effectRow_.combo, changed, this, [this] {
    if (viewModel_ != nullptr) viewModel_->setOutputEffect(valueOf(effectRow_));
  });
  connect(formatRow_.combo, changed, this, [this] {
    if (viewModel_ != nullptr) viewModel_->setOutputFormat(valueOf(formatRow_));
  });
  connect(namingRow_.combo, changed, this, [this] {
    if (viewModel_ != nullptr) viewModel_->setNamingMethod(valueOf(namingRow_));
  });
  connect(prefixRow_.edit, &QLineEdit::textChanged, this, [this] {
    if (viewModel_ != nullptr) viewModel_->setNamePrefix(prefixRow_.edit->text());
  });
  connect(scanButton_, &QPushButton::clicked, this, &BarcodeSettingsPanel::onScanButtonClicked);
}

void BarcodeSettingsPanel::setupUi() {
  const SettingsPanelFrame frame = SettingsPanelFrame::build(this);
  QVBoxLayout* options = frame.optionsLayout;
  photoModeRow_ = settingsPanel::addChoiceRow(options);
  intervalRow_ = settingsPanel::addChoiceRow(options);
  scanModeRow_ = settingsPanel::addChoiceRow(options);
  cropRow_ = settingsPanel::addChoiceRow(options);
  effectRow_ = settingsPanel::addChoiceRow(options);
  formatRow_ = settingsPanel::addChoiceRow(options);
  namingRow_ = settingsPanel::addChoiceRow(options);
  prefixRow_ = settingsPanel::addPrefixRow(options, QStringLiteral("BC"));
  options->addStretch();
  intervalRow_.setVisible(false);
  // The seconds are both text and value. They need no translation, so they are added once here and
  // not in fillTranslatedCombos().
  for (const int seconds : {3, 5, 7, 10})
    intervalRow_.combo->addItem(QString::number(seconds), seconds);

  scanButton_ = frame.button;
  scanButton_->setProperty("action-variant", QStringLiteral("primary"));

  CaptureModeButton::Actions actions;
  actions.capture = [this] { viewModel_->scan(); };
  actions.timedCapture = [this] {
    // A countdown goes on between clicks, and the QPointer turns null if the view model is
    // destroyed meanwhile, so the check made at the click is not enough here.
    if (viewModel_ != nullptr) viewModel_->capture();
  };
  actions.startAutomatic = [this](int seconds) {
    // The interval is handed over before the start, so the automatic scan begins with the value
    // chosen in the panel.
    viewModel_->setTimedInterval(seconds);
    viewModel_->startAutoScan();
  };
  actions.stopAutomatic = [this] { viewModel_->stopAutoScan(); };
  actions.showCountdown = [this](int remaining) {
    if (viewModel_ != nullptr) viewModel_->notifyCountdown(remaining);
  };
  // A running scan pauses the count.
  actions.holdsCountdown = [this] { return viewModel_ != nullptr && viewModel_->isBusy(); };
  actions.restyle = [this] { updateButtonStyle(); };
  // Needs the button and both combos, so it is built only after the rows exist.
  capture_ = new CaptureModeButton(scanButton_, photoModeRow_.combo, intervalRow_.combo,
                                   std::move(actions), this);
  retranslateUi();
}

// The numbers are the values passed to the view model's setters and looked up again by
// selectData(). Items may be reordered or reworded freely, but a changed number selects a
// different setting.
void BarcodeSettingsPanel::fillTranslatedCombos() {
  refill(photoModeRow_.combo, {{tr("手动拍照"), 0}, {tr("自动拍照"), 1}, {tr("定时拍照"), 2}});
  refill(scanModeRow_.combo, {{tr("单码扫描"), 0}, {tr("多码扫描"), 1}, {tr("网址访问"), 2}});
  refill(cropRow_.combo, {{tr("不裁剪"), 0},
                          {tr("自动裁剪"), 1},
                          {tr("自动裁剪(多图)"), 2},
                          {tr("自定义"), 3},
                          {tr("自定义(矩形)"), 4}});
  refill(effectRow_.combo,
         {{tr("原图"), 0}, {tr("灰度"), 1}, {tr("黑白"), 2}, {tr("黑白（保留印章）"), 3}});
  refill(formatRow_.combo, {{QStringLiteral("BMP"), 0},
                            {QStringLiteral("PNG"), 1},
                            {QStringLiteral("JPG"), 2},
                            {QStringLiteral("TIF"), 3},
                            {tr("PDF(图像)"), 4},
                            {tr("Text"), 5},
                            {tr("Text+JPG"), 6},
                            {tr("Excel"), 7},
                            {tr("Excel+JPG"), 8}});
  refill(namingRow_.combo,
         {{tr("序列号"), 0}, {tr("日期时间"), 1}, {tr("无后缀"), 2}, {tr("条码内容"), 3}});
}

void BarcodeSettingsPanel::retranslateUi() {
  photoModeRow_.label->setText(tr("拍照模式"));
  intervalRow_.label->setText(tr("拍照间隔"));
  scanModeRow_.label->setText(tr("扫码模式"));
  cropRow_.label->setText(tr("裁剪选择"));
  effectRow_.label->setText(tr("输出效果"));
  formatRow_.label->setText(tr("输出格式"));
  namingRow_.label->setText(tr("命名方式"));
  prefixRow_.label->setText(tr("命名前缀"));
  prefixRow_.edit->setPlaceholderText(tr("输入前缀"));
  scanButton_->setText(tr("扫描"));
  fillTranslatedCombos();
}

void BarcodeSettingsPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslateUi();
  QWidget::changeEvent(event);
}

void BarcodeSettingsPanel::setViewModel(BarcodeViewModel* viewModel) {
  if (viewModel_ != nullptr) disconnect(viewModel_, nullptr, this, nullptr);
  viewModel_ = viewModel;
  if (viewModel != nullptr) {
    for (const auto signal :
         {&BarcodeViewModel::barcodeScanModeChanged, &BarcodeViewModel::photoModeChanged,
          &BarcodeViewModel::timedIntervalChanged, &BarcodeViewModel::cropSelectionChanged,
          &BarcodeViewModel::outputEffectChanged, &BarcodeViewModel::outputFormatChanged,
          &BarcodeViewModel::namingMethodChanged, &BarcodeViewModel::namePrefixChanged}) {
      // One slot serves all these signals because it rereads everything. The loop works only while
      // the signals share one signature, since the list needs a single element type.
      connect(viewModel, signal, this, &BarcodeSettingsPanel::updateUIFromViewModel);
    }
    connect(viewModel, &BarcodeViewModel::autoScanStateChanged, this,
            &BarcodeSettingsPanel::updateButtonStyle);
    updateUIFromViewModel();
  }
  // While a scan runs the button can still stop a running automatic or timed mode.
  bindScanControls(this, viewModel, scanButton_, [this] {
    return viewModel_ != nullptr && viewModel_->photoMode() != BarcodeViewModel::ManualPhoto &&
           scanButton_->isChecked();
  });
}

void BarcodeSettingsPanel::showInterval(int photoMode) {
  intervalRow_.setVisible(photoMode == BarcodeViewModel::AutomaticPhoto ||
                          photoMode == BarcodeViewModel::TimedPhoto);
}

bool BarcodeSettingsPanel::isTimedScanRunning() const { return capture_->isCountingDown(); }

void BarcodeSettingsPanel::updateUIFromViewModel() {
  if (viewModel_ == nullptr) return;
  // The blockers live until the function returns, so none of the selections below runs a change
  // handler. Whatever a handler would have done for the display must therefore be done here
  // explicitly, as with showInterval() and updateButtonStyle().
  std::vector<QSignalBlocker> blockers;
  for (QObject* widget :
       {static_cast<QObject*>(photoModeRow_.combo), static_cast<QObject*>(intervalRow_.combo),
        static_cast<QObject*>(scanModeRow_.combo), static_cast<QObject*>(cropRow_.combo),
        static_cast<QObject*>(effectRow_.combo), static_cast<QObject*>(formatRow_.combo),
        static_cast<QObject*>(namingRow_.combo), static_cast<QObject*>(prefixRow_.edit)}) {
    blockers.emplace_back(widget);
  }
  const int photo = photoModeRow_.combo->findData(viewModel_->photoMode());
  // A mode without an item leaves both the combo and the interval row untouched.
  if (photo >= 0) {
    photoModeRow_.combo->setCurrentIndex(photo);
    showInterval(viewModel_->photoMode());
  }
  selectData(intervalRow_.combo, viewModel_->timedInterval());
  selectData(scanModeRow_.combo, viewModel_->barcodeScanMode());
  selectData(cropRow_.combo, viewModel_->cropSelection());
  selectData(effectRow_.combo, viewModel_->outputEffect());
  selectData(formatRow_.combo, viewModel_->outputFormat());
  selectData(namingRow_.combo, viewModel_->namingMethod());
  // Typing a prefix can come back here through namePrefixChanged. Setting the same text again
  // would move the cursor to the end while the user edits in the middle.
  if (prefixRow_.edit->text() != viewModel_->namePrefix())
    prefixRow_.edit->setText(viewModel_->namePrefix());
  updateButtonStyle();
}

void BarcodeSettingsPanel::onPhotoModeChanged(int) {
  const int mode = valueOf(photoModeRow_);
  // The view model is set first because updateButtonStyle() reads the mode back from it, not from
  // the combo.
  if (viewModel_ != nullptr) viewModel_->setPhotoMode(mode);
  showInterval(mode);
  updateButtonStyle();
}

void BarcodeSettingsPanel::onBarcodeScanModeChanged(int) {
  const int mode = valueOf(scanModeRow_);
  if (viewModel_ != nullptr) viewModel_->setBarcodeScanMode(mode);
  if (mode == BarcodeViewModel::AddressMode) {
    selectData(cropRow_.combo, BarcodeViewModel::AutoCrop);
    // Called directly because selectData() emits nothing when AutoCrop is already selected. If the
    // selection did change, the view model just gets the same value twice.
    onCropSelectionChanged(cropRow_.combo->currentIndex());
    // This mode fixes the cropping, so the choice is locked. Leaving the mode unlocks it again but
    // does not bring back the earlier crop selection.
    cropRow_.combo->setEnabled(false);
  } else {
    cropRow_.combo->setEnabled(true);
  }
}

void BarcodeSettingsPanel::onCropSelectionChanged(int) {
  if (viewModel_ != nullptr) viewModel_->setCropSelection(valueOf(cropRow_));
}

void BarcodeSettingsPanel::onScanButtonClicked() {
  // The capture and automatic-scan callbacks use the view model without a check of their own, so a
  // press is dropped while there is none.
  if (viewModel_ != nullptr) capture_->press();
}

void BarcodeSettingsPanel::onTimerTimeout() { capture_->tick(); }

void BarcodeSettingsPanel::updateButtonStyle() {
  if (viewModel_ == nullptr) return;
  settingsPanel::showCaptureState(scanButton_, viewModel_->photoMode(), tr("扫描"), tr("停止"),
                                  tr("开始"));
}
