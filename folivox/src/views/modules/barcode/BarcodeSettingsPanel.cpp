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
#include "views/shared/ScanControlsBinding.h"
#include "views/shared/SettingsPanelFrame.h"
#include "views/shared/SettingsPanelParts.h"

namespace {

constexpr int kTickMs = 1000;

// Refills a combo box with (text, value) items and selects the remembered value again.
void refill(QComboBox* box, const QList<QPair<QString, int>>& items) {
  const QVariant current = box->currentData();
  const QSignalBlocker blocker(box);
  box->clear();
  for (const auto& [text, value] : items) box->addItem(text, value);
  const int index = box->findData(current);
  if (index >= 0) box->setCurrentIndex(index);
}

void selectData(QComboBox* box, int value) {
  const int index = box->findData(value);
  if (index >= 0) box->setCurrentIndex(index);
}

}  // namespace

BarcodeSettingsPanel::BarcodeSettingsPanel(QWidget* parent) : QWidget(parent), timer_(this) {
  timer_.setInterval(kTickMs);
  setupUi();
  connect(photoModeCombo_, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &BarcodeSettingsPanel::onPhotoModeChanged);
  connect(intervalCombo_, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &BarcodeSettingsPanel::onPhotoIntervalChanged);
  connect(scanModeCombo_, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &BarcodeSettingsPanel::onBarcodeScanModeChanged);
  connect(cropCombo_, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &BarcodeSettingsPanel::onCropSelectionChanged);
  connect(effectCombo_, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &BarcodeSettingsPanel::onOutputEffectChanged);
  connect(formatCombo_, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &BarcodeSettingsPanel::onOutputFormatChanged);
  connect(namingCombo_, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &BarcodeSettingsPanel::onNamingMethodChanged);
  connect(prefixEdit_, &QLineEdit::textChanged, this, &BarcodeSettingsPanel::onNamePrefixChanged);
  connect(scanButton_, &QPushButton::clicked, this, &BarcodeSettingsPanel::onScanButtonClicked);
  connect(&timer_, &QTimer::timeout, this, &BarcodeSettingsPanel::onTimerTimeout);
}

void BarcodeSettingsPanel::setupUi() {
  const SettingsPanelFrame frame = SettingsPanelFrame::build(this);
  QWidget* options = frame.options;
  const auto field = [&frame, options](QLabel*& label, QComboBox*& box) {
    label = new QLabel(options);
    box = new QComboBox(options);
    settingsPanel::setUpCombo(box);
    frame.optionsLayout->addWidget(label);
    frame.optionsLayout->addWidget(box);
  };
  field(photoModeLabel_, photoModeCombo_);
  field(intervalLabel_, intervalCombo_);
  field(scanModeLabel_, scanModeCombo_);
  field(cropLabel_, cropCombo_);
  field(effectLabel_, effectCombo_);
  field(formatLabel_, formatCombo_);
  field(namingLabel_, namingCombo_);
  prefixLabel_ = new QLabel(options);
  prefixEdit_ = new QLineEdit(QStringLiteral("BC"), options);
  prefixEdit_->setObjectName(QStringLiteral("settingsEdit"));
  frame.optionsLayout->addWidget(prefixLabel_);
  frame.optionsLayout->addWidget(prefixEdit_);
  frame.optionsLayout->addStretch();
  intervalLabel_->hide();
  intervalCombo_->hide();
  for (const int seconds : {3, 5, 7, 10})
    intervalCombo_->addItem(QString::number(seconds), seconds);

  buttonArea_ = frame.buttonArea;
  scanButton_ = frame.button;
  scanButton_->setProperty("action-variant", QStringLiteral("primary"));
  retranslateUi();
}

void BarcodeSettingsPanel::fillTranslatedCombos() {
  refill(photoModeCombo_, {{tr("手动拍照"), 0}, {tr("自动拍照"), 1}, {tr("定时拍照"), 2}});
  refill(scanModeCombo_, {{tr("单码扫描"), 0}, {tr("多码扫描"), 1}, {tr("网址访问"), 2}});
  refill(cropCombo_, {{tr("不裁剪"), 0},
                      {tr("自动裁剪"), 1},
                      {tr("自动裁剪(多图)"), 2},
                      {tr("自定义"), 3},
                      {tr("自定义(矩形)"), 4}});
  refill(effectCombo_,
         {{tr("原图"), 0}, {tr("灰度"), 1}, {tr("黑白"), 2}, {tr("黑白（保留印章）"), 3}});
  refill(formatCombo_, {{QStringLiteral("BMP"), 0},
                        {QStringLiteral("PNG"), 1},
                        {QStringLiteral("JPG"), 2},
                        {QStringLiteral("TIF"), 3},
                        {tr("PDF(图像)"), 4},
                        {tr("Text"), 5},
                        {tr("Text+JPG"), 6},
                        {tr("Excel"), 7},
                        {tr("Excel+JPG"), 8}});
  refill(namingCombo_,
         {{tr("序列号"), 0}, {tr("日期时间"), 1}, {tr("无后缀"), 2}, {tr("条码内容"), 3}});
}

void BarcodeSettingsPanel::retranslateUi() {
  photoModeLabel_->setText(tr("拍照模式"));
  intervalLabel_->setText(tr("拍照间隔"));
  scanModeLabel_->setText(tr("扫码模式"));
  cropLabel_->setText(tr("裁剪选择"));
  effectLabel_->setText(tr("输出效果"));
  formatLabel_->setText(tr("输出格式"));
  namingLabel_->setText(tr("命名方式"));
  prefixLabel_->setText(tr("命名前缀"));
  prefixEdit_->setPlaceholderText(tr("输入前缀"));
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
  const bool shown =
      photoMode == BarcodeViewModel::AutomaticPhoto || photoMode == BarcodeViewModel::TimedPhoto;
  intervalLabel_->setVisible(shown);
  intervalCombo_->setVisible(shown);
}

int BarcodeSettingsPanel::interval() const { return intervalCombo_->currentData().toInt(); }

void BarcodeSettingsPanel::updateUIFromViewModel() {
  if (viewModel_ == nullptr) return;
  std::vector<QSignalBlocker> blockers;
  for (QObject* widget :
       {static_cast<QObject*>(photoModeCombo_), static_cast<QObject*>(intervalCombo_),
        static_cast<QObject*>(scanModeCombo_), static_cast<QObject*>(cropCombo_),
        static_cast<QObject*>(effectCombo_), static_cast<QObject*>(formatCombo_),
        static_cast<QObject*>(namingCombo_), static_cast<QObject*>(prefixEdit_)}) {
    blockers.emplace_back(widget);
  }
  const int photo = photoModeCombo_->findData(viewModel_->photoMode());
  if (photo >= 0) {
    photoModeCombo_->setCurrentIndex(photo);
    showInterval(viewModel_->photoMode());
  }
  selectData(intervalCombo_, viewModel_->timedInterval());
  selectData(scanModeCombo_, viewModel_->barcodeScanMode());
  selectData(cropCombo_, viewModel_->cropSelection());
  selectData(effectCombo_, viewModel_->outputEffect());
  selectData(formatCombo_, viewModel_->outputFormat());
  selectData(namingCombo_, viewModel_->namingMethod());
  if (prefixEdit_->text() != viewModel_->namePrefix())
    prefixEdit_->setText(viewModel_->namePrefix());
  updateButtonStyle();
}

void BarcodeSettingsPanel::onPhotoModeChanged(int) {
  const int mode = photoModeCombo_->currentData().toInt();
  if (viewModel_ != nullptr) viewModel_->setPhotoMode(mode);
  showInterval(mode);
  updateButtonStyle();
}

void BarcodeSettingsPanel::onPhotoIntervalChanged(int) {
  if (viewModel_ != nullptr) viewModel_->setTimedInterval(interval());
}

void BarcodeSettingsPanel::onBarcodeScanModeChanged(int) {
  const int mode = scanModeCombo_->currentData().toInt();
  if (viewModel_ != nullptr) viewModel_->setBarcodeScanMode(mode);
  if (mode == BarcodeViewModel::AddressMode) {
    selectData(cropCombo_, BarcodeViewModel::AutoCrop);
    onCropSelectionChanged(cropCombo_->currentIndex());
    cropCombo_->setEnabled(false);
  } else {
    cropCombo_->setEnabled(true);
  }
}

void BarcodeSettingsPanel::onCropSelectionChanged(int) {
  if (viewModel_ != nullptr) viewModel_->setCropSelection(cropCombo_->currentData().toInt());
}

void BarcodeSettingsPanel::onOutputEffectChanged(int) {
  if (viewModel_ != nullptr) viewModel_->setOutputEffect(effectCombo_->currentData().toInt());
}

void BarcodeSettingsPanel::onOutputFormatChanged(int) {
  if (viewModel_ != nullptr) viewModel_->setOutputFormat(formatCombo_->currentData().toInt());
}

void BarcodeSettingsPanel::onNamingMethodChanged(int) {
  if (viewModel_ != nullptr) viewModel_->setNamingMethod(namingCombo_->currentData().toInt());
}

void BarcodeSettingsPanel::onNamePrefixChanged() {
  if (viewModel_ != nullptr) viewModel_->setNamePrefix(prefixEdit_->text());
}

void BarcodeSettingsPanel::onScanButtonClicked() {
  if (viewModel_ == nullptr) return;
  const bool checked = scanButton_->isChecked();
  switch (photoModeCombo_->currentData().toInt()) {
    case BarcodeViewModel::ManualPhoto:
      scanButton_->setChecked(false);
      viewModel_->scan();
      break;
    case BarcodeViewModel::AutomaticPhoto:
      photoModeCombo_->setEnabled(!checked);
      intervalCombo_->setEnabled(!checked);
      if (checked) {
        viewModel_->setTimedInterval(interval());
        viewModel_->startAutoScan();
      } else {
        viewModel_->stopAutoScan();
      }
      updateButtonStyle();
      break;
    case BarcodeViewModel::TimedPhoto:
      if (checked) {
        photoModeCombo_->setEnabled(false);
        elapsed_ = 0;
        viewModel_->notifyCountdown(interval());
        timer_.start(kTickMs);
      } else {
        timer_.stop();
        photoModeCombo_->setEnabled(true);
        viewModel_->notifyCountdown(0);
      }
      updateButtonStyle();
      break;
    default:
      break;
  }
}

void BarcodeSettingsPanel::onTimerTimeout() {
  if (viewModel_ != nullptr && viewModel_->isBusy()) return;  // a running scan pauses the count
  if (photoModeCombo_->currentData().toInt() != BarcodeViewModel::TimedPhoto) return;
  ++elapsed_;
  if (viewModel_ != nullptr) viewModel_->notifyCountdown(interval() - elapsed_);
  if (elapsed_ < interval()) return;
  timer_.stop();
  if (viewModel_ != nullptr) viewModel_->capture();
  if (scanButton_->isChecked()) {
    elapsed_ = 0;
    timer_.start(kTickMs);
    if (viewModel_ != nullptr) viewModel_->notifyCountdown(interval());
  } else {
    photoModeCombo_->setEnabled(true);
    updateButtonStyle();
  }
}

void BarcodeSettingsPanel::updateButtonStyle() {
  if (viewModel_ == nullptr) return;
  QString variant = QStringLiteral("primary");
  QString text = tr("扫描");
  if (viewModel_->photoMode() != BarcodeViewModel::ManualPhoto) {
    const bool checked = scanButton_->isChecked();
    variant = checked ? QStringLiteral("warning") : QStringLiteral("success");
    text = checked ? tr("停止") : tr("开始");
  }
  SettingsPanelFrame::styleButton(scanButton_, variant, text);
}
