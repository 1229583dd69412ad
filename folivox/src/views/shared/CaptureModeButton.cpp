#include "views/shared/CaptureModeButton.h"

#include <QComboBox>
#include <QPushButton>

#include "views/shared/SettingsPanelParts.h"

namespace {

constexpr int kTickMs = 1000;

}  // namespace

CaptureModeButton::CaptureModeButton(QPushButton* button, QComboBox* modeCombo,
                                     QComboBox* intervalCombo, Actions actions, QObject* parent)
    : QObject(parent),
      button_(button),
      modeCombo_(modeCombo),
      intervalCombo_(intervalCombo),
      actions_(std::move(actions)),
      timer_(this) {
  connect(&timer_, &QTimer::timeout, this, &CaptureModeButton::tick);
}

int CaptureModeButton::mode() const { return settingsPanel::selectedValue(modeCombo_); }

int CaptureModeButton::interval() const { return settingsPanel::selectedValue(intervalCombo_); }

void CaptureModeButton::press() {
  const bool pressed = button_->isChecked();
  switch (mode()) {
    case 0:
      button_->setChecked(false);
      actions_.capture();
      break;
    case 1:
      modeCombo_->setEnabled(!pressed);
      intervalCombo_->setEnabled(!pressed);
      if (pressed) {
        actions_.startAutomatic(interval());
      } else {
        actions_.stopAutomatic();
      }
      actions_.restyle();
      break;
    case 2:
      if (pressed) {
        startCountdown();
      } else {
        stopCountdown();
      }
      break;
    default:
      break;
  }
}

void CaptureModeButton::startCountdown() {
  modeCombo_->setEnabled(false);
  elapsed_ = 0;
  actions_.showCountdown(interval());
  timer_.start(kTickMs);
  actions_.restyle();
}

void CaptureModeButton::stopCountdown() {
  timer_.stop();
  modeCombo_->setEnabled(true);
  actions_.restyle();
  actions_.showCountdown(0);
}

void CaptureModeButton::tick() {
  if (actions_.holdsCountdown() || mode() != 2) return;
  ++elapsed_;
  const int seconds = interval();
  actions_.showCountdown(seconds - elapsed_);
  if (elapsed_ < seconds) return;
  timer_.stop();
  actions_.timedCapture();
  if (button_->isChecked()) {
    elapsed_ = 0;
    timer_.start(kTickMs);
    actions_.showCountdown(seconds);
  } else {
    modeCombo_->setEnabled(true);
    actions_.restyle();
  }
}

void CaptureModeButton::endRun() {
  timer_.stop();
  elapsed_ = 0;
  button_->setChecked(false);
  modeCombo_->setEnabled(true);
  intervalCombo_->setEnabled(true);
}
