// Keeps a module settings panel in step with its view model's busy state: the panel's
// "scanOptions" container is disabled while busy, and its capture button stays enabled while
// busy only when the panel's predicate says so (a running automatic or timed capture is
// stopped with the same button).
#pragma once

#include <QPointer>
#include <functional>

class BaseViewModel;
class QAbstractButton;
class QWidget;

// The re-evaluation run on every busy change, view-model destruction and button toggle.
struct ScanControlsBinding {
  QPointer<BaseViewModel> viewModel;
  QPointer<QWidget> scanOptions;
  QPointer<QAbstractButton> captureButton;
  std::function<bool()> keepEnabledWhileBusy;  // an empty one counts as false

  void operator()() const;
};

// Binds (or re-binds) `panel`; at most one binding per panel. `viewModel` and `captureButton`
// may be null.
void bindScanControls(QWidget* panel, BaseViewModel* viewModel, QAbstractButton* captureButton,
                      std::function<bool()> keepEnabledWhileBusy);
