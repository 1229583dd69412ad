/*
 * Edits one signed threshold offset of the current page's black-and-white options through a
 * slider, two step links and a reset button. Each of these ends in applyThresholdAdjustment, which
 * stores the offset if it differs; listeners are then told at once after a drag or reset, and
 * later after small steps. Code that moves the slider itself first blocks the managed connections,
 * so valueChanged does not run the user-input path as well.
 */
#include "output/OtsuBinarizationOptionsWidget.h"

#include "core/RichTextForLink.h"
#include "output/SliderToolTip.h"

namespace output {

OtsuBinarizationOptionsWidget::OtsuBinarizationOptionsWidget(std::shared_ptr<Settings> settings)
    : BinarizationOptionsWidget(std::move(settings)),
      m_connectionManager([this] { setupUiConnections(); }) {
  setupUi(this);
  lighterThresholdLink->setText(richTextForLink(lighterThresholdLink->text(), "#"));
  darkerThresholdLink->setText(richTextForLink(darkerThresholdLink->text(), "#"));
  thresholdSlider->setToolTip(QString::number(thresholdSlider->value()));
  // QSlider starts with a range of 0 to 99, so without this a stored -20 would show as 0.
  thresholdSlider->setRange(-100, 100);
  thresholLabel->setText(QString::number(thresholdSlider->value()));
  setupUiConnections();
}

void OtsuBinarizationOptionsWidget::setupUiConnections() {
  m_connectionManager.addConnection(connect(lighterThresholdLink, &QLabel::linkActivated, this,
                                            &OtsuBinarizationOptionsWidget::setLighterThreshold));
  m_connectionManager.addConnection(connect(darkerThresholdLink, &QLabel::linkActivated, this,
                                            &OtsuBinarizationOptionsWidget::setDarkerThreshold));
  m_connectionManager.addConnection(
      connect(thresholdSlider, &QSlider::sliderReleased, this,
              &OtsuBinarizationOptionsWidget::thresholdSliderReleased));
  m_connectionManager.addConnection(
      connect(thresholdSlider, &QSlider::valueChanged, this,
              &OtsuBinarizationOptionsWidget::thresholdSliderValueChanged));
  m_connectionManager.addConnection(connect(neutralThresholdBtn, &QToolButton::clicked, this,
                                            &OtsuBinarizationOptionsWidget::setNeutralThreshold));
}

void OtsuBinarizationOptionsWidget::loadPage(const PageId& pageId) {
  // Without the block, moving the slider to the loaded value would count as a user edit and call
  // for a state change. The label is therefore set by hand below.
  const auto block = m_connectionManager.getScopedBlock();
  takePage(pageId);
  thresholdSlider->setValue(options().thresholdAdj);
  thresholLabel->setText(QString::number(options().thresholdAdj));
}

void OtsuBinarizationOptionsWidget::thresholdSliderValueChanged(int value) {
  thresholLabel->setText(QString::number(value));
  showSliderToolTip(thresholdSlider, QString::number(value));
  // A drag from 0 to 30 only updates the label and tooltip on its way; sliderReleased then stores
  // 30 once. Keyboard and wheel changes go on from here.
  if (thresholdSlider->isSliderDown()) return;
  applyThresholdAdjustment(value);
  stateChangedLater();
}

void OtsuBinarizationOptionsWidget::thresholdSliderReleased() {
  applyThresholdAdjustment(thresholdSlider->value());
  emit stateChanged();
}

void OtsuBinarizationOptionsWidget::stepThreshold(int step) {
  {
    const auto block = m_connectionManager.getScopedBlock();
    // The slider clamps the sum: at 100 a step of 1 stays at 100, so the value is read back before
    // storing.
    thresholdSlider->setValue(thresholdSlider->value() + step);
  }
  applyThresholdAdjustment(thresholdSlider->value());
  stateChangedLater();
}

void OtsuBinarizationOptionsWidget::setLighterThreshold() { stepThreshold(-1); }

void OtsuBinarizationOptionsWidget::setDarkerThreshold() { stepThreshold(1); }

void OtsuBinarizationOptionsWidget::setNeutralThreshold() {
  {
    const auto block = m_connectionManager.getScopedBlock();
    thresholdSlider->setValue(0);
  }
  applyThresholdAdjustment(0);
  emit stateChanged();
}

void OtsuBinarizationOptionsWidget::applyThresholdAdjustment(int value) {
  if (value == options().thresholdAdj) return;
  thresholLabel->setText(QString::number(value));
  store([value](BlackWhiteOptions& options) { options.thresholdAdj = value; });
}

}  // namespace output
