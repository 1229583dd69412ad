/*
 * Edits the Wolf binarization parameters of one page through four spin boxes. Loading a page fills
 * the boxes from its options; after that, a change in a box runs a slot that stores that single
 * field and then reports the change through stateChangedLater(). The connections live in a manager
 * so that loading can silence them.
 */
#include "output/WolfBinarizationOptionsWidget.h"

namespace output {

WolfBinarizationOptionsWidget::WolfBinarizationOptionsWidget(std::shared_ptr<Settings> settings)
    : BinarizationOptionsWidget(std::move(settings)),
      m_connectionManager([this] { setupUiConnections(); }) {
  // Creates the spin boxes, so it has to run before the connections are made: until then the
  // widget pointers lead nowhere.
  setupUi(this);
  setupUiConnections();
}

void WolfBinarizationOptionsWidget::setupUiConnections() {
  // valueChanged may be overloaded, so the int version is picked by type.
  const auto spin = qOverload<int>(&QSpinBox::valueChanged);
  m_connectionManager.addConnection(
      connect(windowSize, spin, this, &WolfBinarizationOptionsWidget::windowSizeChanged));
  m_connectionManager.addConnection(
      connect(lowerBound, spin, this, &WolfBinarizationOptionsWidget::lowerBoundChanged));
  m_connectionManager.addConnection(
      connect(upperBound, spin, this, &WolfBinarizationOptionsWidget::upperBoundChanged));
  m_connectionManager.addConnection(connect(wolfCoef,
                                            qOverload<double>(&QDoubleSpinBox::valueChanged), this,
                                            &WolfBinarizationOptionsWidget::wolfCoefChanged));
}

void WolfBinarizationOptionsWidget::loadPage(const PageId& pageId) {
  // Held until the function returns. setValue() emits valueChanged when the number changes, and
  // clamps to the box's range; unblocked, loading would write such values back into the page as if
  // the user had typed them.
  const auto block = m_connectionManager.getScopedBlock();
  // Comes first, as the options() calls below are to read the new page.
  takePage(pageId);
  windowSize->setValue(options().windowSize);
  lowerBound->setValue(options().wolfLowerBound);
  upperBound->setValue(options().wolfUpperBound);
  wolfCoef->setValue(options().wolfCoef);
}

void WolfBinarizationOptionsWidget::windowSizeChanged(int value) {
  store([value](BlackWhiteOptions& options) { options.windowSize = value; });
  stateChangedLater();
}

void WolfBinarizationOptionsWidget::lowerBoundChanged(int value) {
  store([value](BlackWhiteOptions& options) { options.wolfLowerBound = value; });
  stateChangedLater();
}

void WolfBinarizationOptionsWidget::upperBoundChanged(int value) {
  store([value](BlackWhiteOptions& options) { options.wolfUpperBound = value; });
  stateChangedLater();
}

void WolfBinarizationOptionsWidget::wolfCoefChanged(double value) {
  store([value](BlackWhiteOptions& options) { options.wolfCoef = value; });
  stateChangedLater();
}

}  // namespace output
