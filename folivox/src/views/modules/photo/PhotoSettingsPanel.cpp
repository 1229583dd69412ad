#include "views/modules/photo/PhotoSettingsPanel.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "viewmodels/modules/PhotoSettingsViewModel.h"
#include "viewmodels/modules/PhotoViewModel.h"
#include "views/shared/CaptureModeButton.h"
#include "views/shared/ModelEffectHint.h"
#include "views/shared/ScanControlsBinding.h"
#include "views/shared/SettingsPanelFrame.h"

namespace {

const settingsPanel::Choices& photoFormatEntries() {
  static const settingsPanel::Choices choices{
      nullptr, {{0, "JPG", false}, {1, "PNG", false}, {2, "BMP", false}, {3, "TIF", false}}};
  return choices;
}

// The stored effects 4 and 5 are shown as greyscale and black and white.
int shownEffect(int effect) {
  if (effect == 4) return 1;
  if (effect == 5) return 2;
  return effect;
}

}  // namespace

PhotoSettingsPanel::PhotoSettingsPanel(QWidget* parent) : QWidget(parent) {
  setupUi();
  populateCombos();
  connectSignals();
  retranslateUi();
}

void PhotoSettingsPanel::setupUi() {
  const SettingsPanelFrame frame = SettingsPanelFrame::build(this);
  QVBoxLayout* options = frame.optionsLayout;
  photoModeRow = settingsPanel::addChoiceRow(options);
  intervalRow = settingsPanel::addChoiceRow(options);
  intervalRow.setVisible(false);
  cropRow = settingsPanel::addChoiceRow(options);
  effectRow = settingsPanel::addChoiceRow(options);
  options->addWidget(effectHint = new ModelEffectHint(effectRow.combo, frame.options));
  formatRow = settingsPanel::addChoiceRow(options);
  namingRow = settingsPanel::addChoiceRow(options);
  prefixRow = settingsPanel::addPrefixRow(options, QStringLiteral("IMG"));
  options->addStretch();

  photoButton = frame.button;
  settingsPanel::setActionVariant(photoButton, "primary", tr("拍照"));

  CaptureModeButton::Actions actions;
  actions.capture = [this] { doPhotograph(); };
  actions.timedCapture = [this] { doPhotograph(); };
  actions.startAutomatic = [this](int seconds) {
    if (viewModel) viewModel->startAutoCapture(seconds);
  };
  actions.stopAutomatic = [this] {
    if (viewModel) viewModel->stopAutoCapture();
  };
  actions.showCountdown = [this](int remaining) {
    if (viewModel) viewModel->notifyCountdown(remaining);
  };
  // A capture still being processed holds the countdown where it is.
  actions.holdsCountdown = [this] { return viewModel && viewModel->isBusy(); };
  actions.restyle = [this] { updatePhotoButtonStyle(); };
  capture = new CaptureModeButton(photoButton, photoModeRow.combo, intervalRow.combo,
                                  std::move(actions), this);
}

void PhotoSettingsPanel::populateCombos() {
  settingsPanel::fillCombo(photoModeRow.combo, settingsPanel::captureModeEntries());
  settingsPanel::fillCombo(intervalRow.combo, settingsPanel::intervalEntries());
  settingsPanel::fillCombo(cropRow.combo, settingsPanel::cropEntries());
  settingsPanel::fillCombo(effectRow.combo, settingsPanel::effectEntries());
  settingsPanel::fillCombo(formatRow.combo, photoFormatEntries());
  settingsPanel::fillCombo(namingRow.combo, settingsPanel::namingEntries());
}

void PhotoSettingsPanel::connectSignals() {
  const auto changed = qOverload<int>(&QComboBox::currentIndexChanged);
  connect(photoModeRow.combo, changed, this, &PhotoSettingsPanel::onPhotoModeChanged);
  // The interval is read when a capture mode starts and on every tick, not stored on a change.
  connect(cropRow.combo, changed, this, &PhotoSettingsPanel::onCropSelectionChanged);
  connect(effectRow.combo, changed, this, &PhotoSettingsPanel::onOutputEffectChanged);
  connect(formatRow.combo, changed, this, [this] {
    if (settingsViewModel) {
      settingsViewModel->setOutputFormatInt(settingsPanel::selectedValue(formatRow.combo));
    }
  });
  connect(namingRow.combo, changed, this, &PhotoSettingsPanel::onNamingMethodChanged);
  connect(photoButton, &QPushButton::clicked, capture, &CaptureModeButton::press);
  connect(prefixRow.edit, &QLineEdit::textChanged, this, [this] {
    if (settingsViewModel) settingsViewModel->setCustomPrefix(prefixRow.edit->text());
  });
}

void PhotoSettingsPanel::setSettingsViewModel(PhotoSettingsViewModel* settings) {
  if (settingsViewModel) disconnect(settingsViewModel, nullptr, this, nullptr);
  settingsViewModel = settings;
  if (!settings) return;
  connect(settings, &PhotoSettingsViewModel::paramsChanged, this,
          &PhotoSettingsPanel::syncFromSettings);
  syncFromSettings();
}

void PhotoSettingsPanel::setViewModel(PhotoViewModel* model) {
  viewModel = model;
  bindScanControls(this, model, photoButton,
                   [this] { return captureMode() != 0 && photoButton->isChecked(); });
}

int PhotoSettingsPanel::captureMode() const { return capture->mode(); }

void PhotoSettingsPanel::syncFromSettings() {
  if (!settingsViewModel) return;
  const QSignalBlocker blockCrop(cropRow.combo);
  const QSignalBlocker blockEffect(effectRow.combo);
  const QSignalBlocker blockFormat(formatRow.combo);
  const QSignalBlocker blockNaming(namingRow.combo);
  const QSignalBlocker blockPrefix(prefixRow.edit);
  const int crop = settingsViewModel->cropMode();
  const int effect = shownEffect(settingsViewModel->outputEffect());
  settingsPanel::selectValue(cropRow.combo, crop);
  settingsPanel::selectValue(effectRow.combo, effect);
  settingsPanel::selectValue(formatRow.combo, settingsViewModel->outputFormat());
  if (settingsPanel::selectValue(namingRow.combo, settingsViewModel->namingRule())) {
    prefixRow.label->show();
    prefixRow.edit->show();
  }
  // Set only when it differs, so the cursor of a user typing in the middle stays.
  if (prefixRow.edit->text() != settingsViewModel->customPrefix()) {
    prefixRow.edit->setText(settingsViewModel->customPrefix());
  }
  if (viewModel) {
    if (crop >= 0 && crop <= 4) viewModel->setCropMode(crop);
    if (effect >= 0 && effect <= 5) viewModel->setImageEffect(effect);
  }
}

void PhotoSettingsPanel::onPhotoModeChanged(int) {
  const int mode = captureMode();
  intervalRow.setVisible(mode == 1 || mode == 2);
  updatePhotoButtonStyle();
}

void PhotoSettingsPanel::onCropSelectionChanged(int) {
  const int value = settingsPanel::selectedValue(cropRow.combo);
  if (value == 3) {
    emit addCustomRect(false);
  } else if (value == 4) {
    emit addCustomRect(true);
  } else {
    emit delCustomRect();
  }
  emit cropModeChanged(value == 1 || value == 2, value, 0);
  if (settingsViewModel) settingsViewModel->setCropModeInt(value);
  if (viewModel) viewModel->setCropMode(value >= 1 && value <= 4 ? value : 0);
}

void PhotoSettingsPanel::onOutputEffectChanged(int) {
  const int value = settingsPanel::selectedValue(effectRow.combo);
  if (settingsViewModel) settingsViewModel->setOutputEffectInt(value);
  if (viewModel) viewModel->setImageEffect(value >= 1 && value <= 5 ? value : 0);
}

void PhotoSettingsPanel::onNamingMethodChanged(int) {
  if (settingsViewModel) {
    settingsViewModel->setNamingRuleInt(settingsPanel::selectedValue(namingRow.combo));
  }
  prefixRow.label->show();
  prefixRow.edit->show();
}

void PhotoSettingsPanel::doPhotograph() {
  if (viewModel) {
    viewModel->capture();
  } else {
    qWarning() << "PhotoViewModel not bound";
  }
}

void PhotoSettingsPanel::updatePhotoButtonStyle() {
  settingsPanel::showCaptureState(photoButton, captureMode(), tr("拍照"), tr("停止"), tr("开始"));
}

void PhotoSettingsPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslateUi();
  QWidget::changeEvent(event);
}

void PhotoSettingsPanel::retranslateUi() {
  photoModeRow.label->setText(tr("拍照模式"));
  intervalRow.label->setText(tr("拍照间隔"));
  cropRow.label->setText(tr("裁剪选择"));
  effectRow.label->setText(tr("输出效果"));
  formatRow.label->setText(tr("输出格式"));
  namingRow.label->setText(tr("命名方式"));
  prefixRow.label->setText(tr("命名前缀"));
  prefixRow.edit->setPlaceholderText(tr("输入前缀"));
  settingsPanel::refillCombo(photoModeRow.combo, settingsPanel::captureModeEntries());
  settingsPanel::refillCombo(cropRow.combo, settingsPanel::cropEntries());
  settingsPanel::refillCombo(effectRow.combo, settingsPanel::effectEntries());
  settingsPanel::refillCombo(namingRow.combo, settingsPanel::namingEntries());
  effectHint->refresh();
  updatePhotoButtonStyle();
}
