/*
 * Runs one evaluation at bind time and again on each connected signal. The connections use a named
 * helper object, a child of the panel, as their context, so deleting that child cuts them
 * together.
 */
#include "views/shared/ScanControlsBinding.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QWidget>

#include "viewmodels/BaseViewModel.h"

namespace {

const QString kBindingName = QStringLiteral("scanControlsBinding");

}  // namespace

void ScanControlsBinding::operator()() const {
  // A null or destroyed view model counts as idle, which enables the controls.
  const bool busy = !viewModel.isNull() && viewModel->isBusy();
  if (!scanOptions.isNull()) {
    if (busy) {
      // An open popup is a window of its own, so it is closed before its combo box is disabled.
      for (QComboBox* combo : scanOptions->findChildren<QComboBox*>()) combo->hidePopup();
    }
    scanOptions->setEnabled(!busy);
  }
  if (!captureButton.isNull()) {
    captureButton->setEnabled(!busy || (keepEnabledWhileBusy && keepEnabledWhileBusy()));
  }
}

void bindScanControls(QWidget* panel, BaseViewModel* viewModel, QAbstractButton* captureButton,
                      std::function<bool()> keepEnabledWhileBusy) {
  if (panel == nullptr) return;
  delete panel->findChild<QObject*>(kBindingName, Qt::FindDirectChildrenOnly);
  auto* binding = new QObject(panel);
  binding->setObjectName(kBindingName);

  const ScanControlsBinding evaluate{viewModel,
                                     panel->findChild<QWidget*>(QStringLiteral("scanOptions")),
                                     captureButton, std::move(keepEnabledWhileBusy)};
  if (viewModel != nullptr) {
    QObject::connect(viewModel, &BaseViewModel::busyChanged, binding, evaluate);
    // QPointer is already null when destroyed is emitted, so this last evaluation sees an idle
    // state.
    QObject::connect(viewModel, &QObject::destroyed, binding, evaluate);
  }
  if (captureButton != nullptr) {
    QObject::connect(captureButton, &QAbstractButton::toggled, binding, evaluate);
  }
  evaluate();
}
