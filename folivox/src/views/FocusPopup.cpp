/*
 * Lets the user switch a camera between automatic and manual focus and set the distance with a
 * slider. Opening the popup reads mode, range and distance from the camera; changes by the user
 * are written through the service, and a refused write puts the widgets back to the value read.
 * Signals are blocked where camera values are shown, so that reading does not cause writing. While
 * a property operation runs, the popup neither opens nor writes.
 */
#include "views/FocusPopup.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "services/CameraService.h"
#include "views/ThemeManager.h"

namespace {

constexpr int kFocusModeProperty = 20;  // 0 automatic, 1 manual
constexpr int kFocusDistanceProperty = 21;

}  // namespace

FocusPopup::FocusPopup(QWidget* parent) : PopupPanel(parent) {
  setObjectName(QStringLiteral("focusPopup"));
  setFixedWidth(280);
  buildUi();
  setSliderEnabled(false);
  // Connected after buildUi, so the initial values set there do not reach the handlers. The two
  // radio buttons share a parent and exclude each other, so watching one of them covers both
  // directions.
  connect(autoRadio, &QRadioButton::toggled, this, &FocusPopup::onAutoToggled);
  connect(slider, &QSlider::valueChanged, this, &FocusPopup::onSliderChanged);
}

FocusPopup::~FocusPopup() = default;

void FocusPopup::buildUi() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->setSpacing(10);

  auto* modeRow = new QHBoxLayout;
  autoRadio = new QRadioButton(this);
  autoRadio->setChecked(true);
  manualRadio = new QRadioButton(this);
  modeRow->addWidget(autoRadio);
  modeRow->addWidget(manualRadio);
  modeRow->addStretch();
  layout->addLayout(modeRow);

  auto* sliderRow = new QHBoxLayout;
  sliderRow->setSpacing(8);
  nearLabel = new QLabel(this);
  nearLabel->setObjectName(QStringLiteral("focusLabel"));
  slider = new QSlider(Qt::Horizontal, this);
  slider->setObjectName(QStringLiteral("focusSlider"));
  // A starting range, replaced in refreshFromCamera when the camera reports its own.
  slider->setRange(0, 250);
  slider->setValue(0);
  farLabel = new QLabel(this);
  farLabel->setObjectName(QStringLiteral("focusLabel"));
  sliderRow->addWidget(nearLabel);
  sliderRow->addWidget(slider, 1);
  sliderRow->addWidget(farLabel);
  layout->addLayout(sliderRow);
  retranslate();
}

void FocusPopup::retranslate() {
  autoRadio->setText(tr("自动对焦"));
  manualRadio->setText(tr("手动对焦"));
  nearLabel->setText(tr("近"));
  farLabel->setText(tr("远"));
}

void FocusPopup::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  PopupPanel::changeEvent(event);
}

void FocusPopup::showAt(const QPoint& globalPos) {
  // Checked before anything is shown: values could not be read now, and the popup would open with
  // stale ones.
  if (propertiesBusy()) return;
  refreshFromCamera();
  PopupPanel::showAt(globalPos);
}

bool FocusPopup::propertiesBusy() const { return service && service->isPropertyOperationRunning(); }

tavisk_device_internal* FocusPopup::usableDevice() const {
  if (!service || propertiesBusy()) return nullptr;
  return service->currentDeviceHandle();
}

void FocusPopup::refreshFromCamera() {
  if (propertiesBusy()) return;
  if (!service || service->currentDeviceIndex() < 0) {
    // Signals are not blocked here: leaving manual mode runs onAutoToggled, which disables the
    // slider.
    autoRadio->setChecked(true);
    slider->setValue(0);
    return;
  }
  tavisk_device_internal* device = service->currentDeviceHandle();
  if (!device) return;
  // Without the blockers, each value shown would be written straight back to the camera. A
  // property that cannot be read leaves its widget as it was.
  const QSignalBlocker blockAuto(autoRadio);
  const QSignalBlocker blockManual(manualRadio);
  const QSignalBlocker blockSlider(slider);
  double value = 0.0;
  if (tavisk_get_property(device, kFocusModeProperty, &value) == 0) {
    showMode(static_cast<int>(value) == 0);
  }
  tavisk_property_info info{};
  if (tavisk_get_property_info(device, kFocusDistanceProperty, &info) == 0) {
    // The range must come before the value, because QSlider clamps: a distance of 300 set while
    // the range still ended at 250 would show as 250.
    slider->setRange(static_cast<int>(info.min), static_cast<int>(info.max));
  }
  if (tavisk_get_property(device, kFocusDistanceProperty, &value) == 0) {
    slider->setValue(static_cast<int>(value));
  }
}

void FocusPopup::showMode(bool automatic) {
  const QSignalBlocker blockAuto(autoRadio);
  const QSignalBlocker blockManual(manualRadio);
  // Both calls are needed: Qt refuses to uncheck the checked button of an exclusive pair, so when
  // going to manual it is the second call that moves the mark.
  autoRadio->setChecked(automatic);
  manualRadio->setChecked(!automatic);
  setSliderEnabled(!automatic);
}

void FocusPopup::setSliderEnabled(bool on) {
  slider->setEnabled(on);
  // A disabled slider is a flat bar without a handle.
  const QString flat = QStringLiteral(
      "QSlider::handle:horizontal{background:transparent;border:none;width:0;}"
      "QSlider::groove:horizontal{background:%1;border:none;}"
      "QSlider::sub-page:horizontal{background:%1;border:none;}");
  // One arg() call fills both %1 places. An empty sheet lifts the flat look and lets the inherited
  // style apply again.
  slider->setStyleSheet(on ? QString() : flat.arg(ThemeManager::bgHoverColor().name()));
  nearLabel->setEnabled(on);
  farLabel->setEnabled(on);
}

void FocusPopup::onAutoToggled(bool checked) {
  if (propertiesBusy()) return;
  // Done before the device check, so the slider follows the mode even without a camera.
  setSliderEnabled(!checked);
  if (!usableDevice()) return;
  const CameraPropertyWrite mode = service->writeProperty(kFocusModeProperty, checked ? 0 : 1);
  // A refused mode goes back to what the camera keeps.
  if (mode.status != 0 && mode.readStatus == 0) {
    showMode(static_cast<int>(mode.value) == 0);
    return;
  }
  // In automatic mode the slider is disabled, so the distance is read just for manual mode, which
  // then starts from the camera's present value instead of an old slider position.
  if (checked) return;
  double distance = 0.0;
  if (tavisk_get_property(usableDevice(), kFocusDistanceProperty, &distance) == 0) {
    const QSignalBlocker block(slider);
    slider->setValue(static_cast<int>(distance));
  }
}

void FocusPopup::onSliderChanged(int value) {
  if (!usableDevice()) return;
  // Runs for each value the slider passes through, dragging included. After a refusal, the value
  // read back is shown with signals blocked, or it would trigger another write.
  const CameraPropertyWrite write = service->writeProperty(kFocusDistanceProperty, value);
  if (write.status != 0 && write.readStatus == 0) {
    const QSignalBlocker block(slider);
    slider->setValue(static_cast<int>(write.value));
  }
}
