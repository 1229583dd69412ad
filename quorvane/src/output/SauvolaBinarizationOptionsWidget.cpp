/*
 * Ties two spin boxes to the black-and-white options of the current page. Loading a page fills the
 * boxes from the stored options; an edit goes the other way, through a slot that stores its one
 * field and then announces the change with stateChangedLater().
 */
#include "output/SauvolaBinarizationOptionsWidget.h"

namespace output {

SauvolaBinarizationOptionsWidget::SauvolaBinarizationOptionsWidget(
    std::shared_ptr<Settings> settings)
    : BinarizationOptionsWidget(std::move(settings)),
      m_connectionManager([this] { setupUiConnections(); }) {
  // Creates windowSize and sauvolaCoef, so it has to run before they are connected.
  setupUi(this);
  setupUiConnections();
}

void SauvolaBinarizationOptionsWidget::setupUiConnections() {
  m_connectionManager.addConnection(connect(windowSize, qOverload<int>(&QSpinBox::valueChanged),
                                            this,
                                            &SauvolaBinarizationOptionsWidget::windowSizeChanged));
  m_connectionManager.addConnection(connect(sauvolaCoef,
                                            qOverload<double>(&QDoubleSpinBox::valueChanged), this,
                                            &SauvolaBinarizationOptionsWidget::sauvolaCoefChanged));
}

void SauvolaBinarizationOptionsWidget::loadPage(const PageId& pageId) {
  // Held until the method returns, so that filling the boxes is not taken for an edit and stored.
  const auto block = m_connectionManager.getScopedBlock();
  // Comes before options(), which takes no page of its own.
  takePage(pageId);
  windowSize->setValue(options().windowSize);
  sauvolaCoef->setValue(options().sauvolaCoef);
}

void SauvolaBinarizationOptionsWidget::windowSizeChanged(int value) {
  store([value](BlackWhiteOptions& options) { options.windowSize = value; });
  stateChangedLater();
}

void SauvolaBinarizationOptionsWidget::sauvolaCoefChanged(double value) {
  store([value](BlackWhiteOptions& options) { options.sauvolaCoef = value; });
  stateChangedLater();
}

}  // namespace output
