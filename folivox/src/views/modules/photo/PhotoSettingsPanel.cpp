/*
 * Connects the photo controls to two view models: the settings model stores the choices, and the
 * photo model receives crop and effect directly and carries out captures. Handlers push user
 * changes outwards, and syncFromSettings brings stored values back with the controls' signals
 * blocked. A click on the button branches on the capture mode: 0 takes one picture, 1 lets the
 * photo model run the automatic capture, and 2 counts down on the panel's own timer. Either model
 * may be absent, so uses of them are guarded.
 */
#include "views/modules/photo/PhotoSettingsPanel.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <type_traits>

#include "viewmodels/modules/PhotoSettingsViewModel.h"
#include "viewmodels/modules/PhotoViewModel.h"
#include "views/shared/ModelEffectHint.h"
#include "views/shared/ScanControlsBinding.h"
#include "views/shared/SettingsPanelParts.h"

namespace {

const settingsPanel::Choices& photoFormatEntries() {
  // No translation context is needed, since the entries are plain format names. The numbering is
  // this panel's own: 0 means JPG here but BMP in the document panel, so stored values can't be
  // exchanged between the two.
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

// Entries are filled before the signals are connected, so setting up the combos doesn't write to a
// model or emit the crop signals.
PhotoSettingsPanel::PhotoSettingsPanel(QWidget* parent) : QWidget(parent) {
  setupUi();
  populateCombos();
  connectSignals();
  retranslateUi();
}

// The timer is a child of the panel and is deleted later, by the base class. Stopping it here ends
// the ticks before the panel's own members go.
PhotoSettingsPanel::~PhotoSettingsPanel() { timer->stop(); }

void PhotoSettingsPanel::setupUi() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  QVBoxLayout* options = settingsPanel::addScanOptions(this, layout);
  QWidget* optionsWidget = options->parentWidget();
  // Creates a label and a control and stores both in the members passed by reference. The
  // control's class is taken from the member's pointer type, so a QComboBox* yields a QComboBox
  // and a QLineEdit* yields a QLineEdit.
  const auto addPair = [&](QLabel*& label, auto*& control) {
    label = new QLabel(optionsWidget);
    control = new std::remove_reference_t<decltype(*control)>(optionsWidget);
    options->addWidget(label);
    options->addWidget(control);
  };
  addPair(photoModeLabel, photoModeCombo);
  addPair(intervalLabel, intervalCombo);
  intervalLabel->hide();
  intervalCombo->hide();
  addPair(cropLabel, cropCombo);
  addPair(effectLabel, effectCombo);
  options->addWidget(effectHint = new ModelEffectHint(effectCombo, optionsWidget));
  addPair(formatLabel, formatCombo);
  addPair(namingLabel, namingCombo);
  addPair(prefixLabel, prefixEdit);
  options->addStretch();
  for (QComboBox* combo :
       {photoModeCombo, intervalCombo, cropCombo, effectCombo, formatCombo, namingCombo}) {
    settingsPanel::setUpCombo(combo);
  }
  prefixEdit->setObjectName(QStringLiteral("settingsEdit"));
  // Set before connectSignals, so this default is not sent on as if the user had typed it.
  prefixEdit->setText(QStringLiteral("IMG"));

  buttonArea = new QWidget(this);
  buttonArea->setObjectName(QStringLiteral("photoButtonWidget"));
  buttonArea->setFixedHeight(100);
  auto* buttonLayout = new QVBoxLayout(buttonArea);
  buttonLayout->setContentsMargins(10, 10, 10, 10);
  photoButton = new QPushButton(buttonArea);
  photoButton->setObjectName(QStringLiteral("photoButton"));
  // A checkable button has already switched state when clicked is emitted. onPhotoButtonClicked
  // therefore reads the new state: checked means start, unchecked means stop.
  photoButton->setCheckable(true);
  photoButton->setFixedHeight(80);
  buttonLayout->addWidget(photoButton);
  layout->addWidget(buttonArea);
  settingsPanel::setActionVariant(photoButton, "primary", tr("拍照"));

  timer = new QTimer(this);
}

void PhotoSettingsPanel::populateCombos() {
  settingsPanel::fillCombo(photoModeCombo, settingsPanel::captureModeEntries());
  settingsPanel::fillCombo(intervalCombo, settingsPanel::intervalEntries());
  settingsPanel::fillCombo(cropCombo, settingsPanel::cropEntries());
  settingsPanel::fillCombo(effectCombo, settingsPanel::effectEntries());
  settingsPanel::fillCombo(formatCombo, photoFormatEntries());
  settingsPanel::fillCombo(namingCombo, settingsPanel::namingEntries());
}

void PhotoSettingsPanel::connectSignals() {
  const auto changed = qOverload<int>(&QComboBox::currentIndexChanged);
  connect(photoModeCombo, changed, this, &PhotoSettingsPanel::onPhotoModeChanged);
  connect(intervalCombo, changed, this, &PhotoSettingsPanel::onPhotoIntervalChanged);
  connect(cropCombo, changed, this, &PhotoSettingsPanel::onCropSelectionChanged);
  connect(effectCombo, changed, this, &PhotoSettingsPanel::onOutputEffectChanged);
  connect(formatCombo, changed, this, &PhotoSettingsPanel::onOutputFormatChanged);
  connect(namingCombo, changed, this, &PhotoSettingsPanel::onNamingMethodChanged);
  connect(photoButton, &QPushButton::clicked, this, &PhotoSettingsPanel::onPhotoButtonClicked);
  connect(prefixEdit, &QLineEdit::textChanged, this, &PhotoSettingsPanel::onNamePrefixChanged);
  connect(timer, &QTimer::timeout, this, &PhotoSettingsPanel::onTimerTimeout);
}

void PhotoSettingsPanel::setSettingsViewModel(PhotoSettingsViewModel* settings) {
  // Cuts the old model off from this panel before the new one is stored. Passing null just
  // detaches the panel and leaves the controls as they are.
  if (settingsViewModel) disconnect(settingsViewModel, nullptr, this, nullptr);
  settingsViewModel = settings;
  if (!settings) return;
  connect(settings, &PhotoSettingsViewModel::paramsChanged, this,
          &PhotoSettingsPanel::syncFromSettings);
  syncFromSettings();
}

void PhotoSettingsPanel::setViewModel(PhotoViewModel* model) {
  viewModel = model;
  // The condition is true while an automatic or timed run is on, that is, in a mode other than 0
  // with the button checked.
  bindScanControls(this, model, photoButton,
                   [this] { return captureMode() != 0 && photoButton->isChecked(); });
}

int PhotoSettingsPanel::captureMode() const { return settingsPanel::selectedValue(photoModeCombo); }

int PhotoSettingsPanel::interval() const { return settingsPanel::selectedValue(intervalCombo); }

void PhotoSettingsPanel::syncFromSettings() {
  if (!settingsViewModel) return;
  // The blockers hold until the function returns. Without them, filling the crop combo would run
  // onCropSelectionChanged, which emits the crop signals and writes the value back to the
  // settings.
  const QSignalBlocker blockCrop(cropCombo);
  const QSignalBlocker blockEffect(effectCombo);
  const QSignalBlocker blockFormat(formatCombo);
  const QSignalBlocker blockNaming(namingCombo);
  const QSignalBlocker blockPrefix(prefixEdit);
  const int crop = settingsViewModel->cropMode();
  // Converted once, so the combo and the photo model agree: a stored 5 selects entry 2 and also
  // sends 2 to the photo model. The stored value itself is not altered.
  const int effect = shownEffect(settingsViewModel->outputEffect());
  settingsPanel::selectValue(cropCombo, crop);
  settingsPanel::selectValue(effectCombo, effect);
  settingsPanel::selectValue(formatCombo, settingsViewModel->outputFormat());
  if (settingsPanel::selectValue(namingCombo, settingsViewModel->namingRule())) {
    prefixLabel->show();
    prefixEdit->show();
  }
  // Set only when it differs, so the cursor of a user typing in the middle stays.
  if (prefixEdit->text() != settingsViewModel->customPrefix()) {
    prefixEdit->setText(settingsViewModel->customPrefix());
  }
  if (viewModel) {
    // A crop value outside 0 to 4 is not forwarded, and the photo model keeps the one it had.
    if (crop >= 0 && crop <= 4) viewModel->setCropMode(crop);
    if (effect >= 0 && effect <= 5) viewModel->setImageEffect(effect);
  }
}

void PhotoSettingsPanel::onPhotoModeChanged(int) {
  const int mode = captureMode();
  // Modes 1 and 2 both repeat captures and need an interval, while a single picture does not.
  intervalLabel->setVisible(mode == 1 || mode == 2);
  intervalCombo->setVisible(mode == 1 || mode == 2);
  updatePhotoButtonStyle();
}

// The interval is read when a capture mode starts and on every tick.
void PhotoSettingsPanel::onPhotoIntervalChanged(int) {}

void PhotoSettingsPanel::onCropSelectionChanged(int) {
  const int value = settingsPanel::selectedValue(cropCombo);
  // Value 4 emits addCustomRect(true) and then cropModeChanged(false, 4, 0). Value 2 emits
  // delCustomRect and then cropModeChanged(true, 2, 0). Any choice other than 3 or 4 thus removes
  // a custom area.
  if (value == 3) {
    emit addCustomRect(false);
  } else if (value == 4) {
    emit addCustomRect(true);
  } else {
    emit delCustomRect();
  }
  emit cropModeChanged(value == 1 || value == 2, value, 0);
  if (settingsViewModel) settingsViewModel->setCropModeInt(value);
  // The settings get the value as chosen, but the photo model gets 0 for anything outside 1 to 4.
  if (viewModel) viewModel->setCropMode(value >= 1 && value <= 4 ? value : 0);
}

void PhotoSettingsPanel::onOutputEffectChanged(int) {
  const int value = settingsPanel::selectedValue(effectCombo);
  if (settingsViewModel) settingsViewModel->setOutputEffectInt(value);
  // Same split as for the crop: the raw value is stored, and the photo model sees 1 to 5 or else
  // 0.
  if (viewModel) viewModel->setImageEffect(value >= 1 && value <= 5 ? value : 0);
}

void PhotoSettingsPanel::onOutputFormatChanged(int) {
  if (settingsViewModel) {
    settingsViewModel->setOutputFormatInt(settingsPanel::selectedValue(formatCombo));
  }
}

void PhotoSettingsPanel::onNamingMethodChanged(int) {
  if (settingsViewModel) {
    settingsViewModel->setNamingRuleInt(settingsPanel::selectedValue(namingCombo));
  }
  prefixLabel->show();
  prefixEdit->show();
}

void PhotoSettingsPanel::onNamePrefixChanged() {
  if (settingsViewModel) settingsViewModel->setCustomPrefix(prefixEdit->text());
}

void PhotoSettingsPanel::onPhotoButtonClicked() {
  switch (captureMode()) {
    case 0:
      // Undoes the switch made by the click, so the button never stays pressed after a single
      // picture. setChecked doesn't emit clicked, so this handler is not entered again.
      photoButton->setChecked(false);
      doPhotograph();
      break;
    case 2:
      if (photoButton->isChecked()) {
        // Only the mode is locked. The interval stays open to change, because onTimerTimeout reads
        // it again on each tick.
        photoModeCombo->setEnabled(false);
        elapsedSeconds = 0;
        // Shows the full interval at once, as the first tick comes a second later.
        if (viewModel) viewModel->notifyCountdown(interval());
        timer->start(1000);
        updatePhotoButtonStyle();
      } else {
        timer->stop();
        photoModeCombo->setEnabled(true);
        updatePhotoButtonStyle();
        // Zero clears the countdown: PhotoOverlay paints a number only above 0.
        if (viewModel) viewModel->notifyCountdown(0);
      }
      break;
    case 1:
      autoCaptureRunning = photoButton->isChecked();
      photoModeCombo->setEnabled(!autoCaptureRunning);
      // Unlike the timed mode, the interval is handed over once, at the start, so its combo is
      // locked until the run ends.
      intervalCombo->setEnabled(!autoCaptureRunning);
      if (viewModel) {
        if (autoCaptureRunning) {
          viewModel->startAutoCapture(interval());
        } else {
          viewModel->stopAutoCapture();
        }
      }
      updatePhotoButtonStyle();
      break;
    default:
      break;
  }
}

void PhotoSettingsPanel::onTimerTimeout() {
  // A capture still being processed holds the countdown where it is.
  if (viewModel && viewModel->isBusy()) return;
  if (captureMode() != 2) return;
  // With an interval of 3, the start announces 3 and the ticks announce 2, 1 and 0. The picture is
  // taken on the tick that announces 0, and 3 is announced again for the next round.
  ++elapsedSeconds;
  const int seconds = interval();
  if (viewModel) viewModel->notifyCountdown(seconds - elapsedSeconds);
  // Not a test for equality: if the interval is shortened during a run to no more than the seconds
  // already counted, the picture is taken on this tick.
  if (elapsedSeconds < seconds) return;
  // Stopped during the capture and started afresh below, so the time spent in doPhotograph doesn't
  // count towards the next interval.
  timer->stop();
  doPhotograph();
  // The button is read after the capture, since it may no longer be checked by then. In that case
  // the run ends and the mode can be changed again.
  if (!photoButton->isChecked()) {
    photoModeCombo->setEnabled(true);
    updatePhotoButtonStyle();
  } else {
    elapsedSeconds = 0;
    timer->start(1000);
    if (viewModel) viewModel->notifyCountdown(seconds);
  }
}

void PhotoSettingsPanel::doPhotograph() {
  if (viewModel) {
    viewModel->capture();
  } else {
    qWarning() << "PhotoViewModel not bound";
  }
}

void PhotoSettingsPanel::updatePhotoButtonStyle() {
  // The mode is tested first, so a single picture keeps its own look whatever the checked state
  // is.
  if (captureMode() == 0) {
    settingsPanel::setActionVariant(photoButton, "primary", tr("拍照"));
  } else if (photoButton->isChecked()) {
    settingsPanel::setActionVariant(photoButton, "warning", tr("停止"));
  } else {
    settingsPanel::setActionVariant(photoButton, "success", tr("开始"));
  }
}

void PhotoSettingsPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslateUi();
  QWidget::changeEvent(event);
}

void PhotoSettingsPanel::retranslateUi() {
  photoModeLabel->setText(tr("拍照模式"));
  intervalLabel->setText(tr("拍照间隔"));
  cropLabel->setText(tr("裁剪选择"));
  effectLabel->setText(tr("输出效果"));
  formatLabel->setText(tr("输出格式"));
  namingLabel->setText(tr("命名方式"));
  prefixLabel->setText(tr("命名前缀"));
  prefixEdit->setPlaceholderText(tr("输入前缀"));
  // The format combo is left alone, because its entries are the same in every language.
  settingsPanel::refillCombo(photoModeCombo, settingsPanel::captureModeEntries());
  settingsPanel::refillCombo(cropCombo, settingsPanel::cropEntries());
  settingsPanel::refillCombo(effectCombo, settingsPanel::effectEntries());
  settingsPanel::refillCombo(namingCombo, settingsPanel::namingEntries());
  effectHint->refresh();
  // Also supplies the button's translated text, which is not set anywhere else in this function.
  updatePhotoButtonStyle();
}
