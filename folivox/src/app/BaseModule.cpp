/*
 * Keeps the active flag, the view model and the subclass hooks in step, ignoring repeated calls to
 * activate or deactivate.
 */
#include "app/BaseModule.h"

#include <QWidget>

#include "viewmodels/BaseViewModel.h"

BaseModule::BaseModule(QObject* parent) : QObject(parent) {}

BaseModule::~BaseModule() {
  // The subclass's hook is gone by now; each module therefore calls shutdown itself first.
  if (!active_) return;
  active_ = false;
  if (BaseViewModel* model = viewModel()) model->setActive(false);
  emit deactivated();
}

void BaseModule::activate() {
  if (active_) return;
  active_ = true;
  if (BaseViewModel* model = viewModel()) model->setActive(true);
  onActivate();
  emit activated();
}

void BaseModule::deactivate() {
  if (!active_) return;
  // Runs before the flag is cleared, so the hook still sees the module and its model as active,
  // mirroring activate(), which sets both first.
  onDeactivate();
  active_ = false;
  if (BaseViewModel* model = viewModel()) model->setActive(false);
  emit deactivated();
}

void BaseModule::shutdown() {
  if (active_) deactivate();
  initialized_ = false;
}

void BaseModule::deleteUnlessHeld(QWidget* widget) {
  if (widget != nullptr && widget->parentWidget() == nullptr) delete widget;
}
