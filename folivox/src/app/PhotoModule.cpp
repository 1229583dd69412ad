/*
 * Connects photo capture with its overlay, its settings panel and the keyboard. initialize()
 * builds the view model from the pointers set earlier, then the two widgets, links their signals
 * and loads the stored settings last. Countdown ticks flow from the view model to the overlay, and
 * a capture request flows back from the overlay. Deactivation ends the countdown, continuous and
 * automatic capture.
 */
#include "app/PhotoModule.h"

#include "utils/AppPaths.h"
#include "viewmodels/modules/PhotoSettingsViewModel.h"
#include "viewmodels/modules/PhotoViewModel.h"
#include "views/modules/photo/PhotoOverlay.h"
#include "views/modules/photo/PhotoSettingsPanel.h"

PhotoModule::PhotoModule(QObject* parent) : BaseModule(parent) {}

PhotoModule::~PhotoModule() {
  // The settings object belongs to the manager, so it must still be alive here.
  if (photoSettings_ != nullptr && config_ != nullptr) photoSettings_->saveConfig(config_);
  shutdown();
  // The panel holds a pointer to the view model, so it is deleted first.
  delete panel_;
  delete overlay_;
  delete model_;
}

QWidget* PhotoModule::overlay() const { return overlay_; }
BaseViewModel* PhotoModule::viewModel() const { return model_; }

bool PhotoModule::initialize() {
  // A second call would otherwise build another view model and pair of widgets and lose the
  // pointers to the first ones.
  if (isInitialized()) return true;
  model_ = new PhotoViewModel(this);
  model_->setCameraViewModel(cameraViewModel());
  model_->setImageListViewModel(imageListViewModel());
  model_->setImageProcessingService(processing_);
  model_->setOutputService(output_);
  model_->setSettingsViewModel(photoSettings_);
  model_->setDetector(detector_);
  model_->setSelectionViewModel(selection_);
  model_->setCaptureProcessor(processor_);
  model_->keepUnsavedCapturesIn(AppPaths::unsavedCapturesDir(ModuleManager::Photo));

  overlay_ = new PhotoOverlay;
  panel_ = new PhotoSettingsPanel;
  panel_->setSettingsViewModel(photoSettings_);
  panel_->setViewModel(model_);
  connectSignals();
  // Loaded after connectSignals(), so that changes signalled during loading reach the overlay. The
  // sequence number and the panel are refreshed afterwards because they should reflect the loaded
  // settings.
  if (photoSettings_ != nullptr && config_ != nullptr) photoSettings_->loadConfig(config_);
  model_->refreshSequenceNumber();
  panel_->syncFromSettings();
  setInitialized();
  return true;
}

void PhotoModule::connectSignals() {
  if (model_ == nullptr || overlay_ == nullptr) return;
  connect(model_, &PhotoViewModel::captureCompleted, overlay_, &PhotoOverlay::clearCountdown);
  connect(model_, &PhotoViewModel::countdownTick, overlay_, &PhotoOverlay::showCountdown);
  connect(model_, &PhotoViewModel::guideLinesVisibleChanged, overlay_,
          [this] { overlay_->setGuideLinesVisible(model_->guideLinesVisible()); });
  // The overlay sends its actions as text; "captureNow" is the one handled here, and others are
  // ignored.
  connect(overlay_, &PhotoOverlay::overlayAction, this, [this](const QString& action) {
    if (action == QLatin1String("captureNow") && model_ != nullptr) model_->capture();
  });
}

void PhotoModule::onActivate() {
  // Guide lines switched on earlier are shown again; when they are off the overlay is left as it
  // is.
  if (overlay_ != nullptr && model_ != nullptr && model_->guideLinesVisible()) {
    overlay_->setGuideLinesVisible(true);
  }
}

void PhotoModule::onDeactivate() {
  if (model_ == nullptr) return;
  model_->cancelCountdown();
  model_->stopContinuousCapture();
  model_->stopAutoCapture();
}

// Returning false tells the caller that the key was not used. Modifiers are not looked at, so
// Shift+T counts as T.
bool PhotoModule::handleKeyPress(int key, Qt::KeyboardModifiers) {
  if (!isActive() || model_ == nullptr) return false;
  switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Return:
      model_->capture();
      return true;
    case Qt::Key_C:
      // The preference stops it, and so does a continuous capture that runs: C must be able
      // to stop what it started.
      if (model_->continuousMode() || model_->isContinuousCapturing()) {
        model_->stopContinuousCapture();
      } else {
        model_->startContinuousCapture();
      }
      return true;
    case Qt::Key_T:
      model_->captureWithCountdown();
      return true;
    default:
      return false;
  }
}
