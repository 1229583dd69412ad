/*
 * Builds the barcode page's view model, overlay and settings panel from the services handed in
 * beforehand, and ties scanning to the module's activation. Space starts a scan while the module
 * is active; leaving it stops automatic scanning and clears the results.
 */
#include "app/BarcodeModule.h"

#include "app/ModuleManager.h"
#include "utils/AppPaths.h"
#include "viewmodels/modules/BarcodeViewModel.h"
#include "views/modules/barcode/BarcodeOverlay.h"
#include "views/modules/barcode/BarcodeSettingsPanel.h"

BarcodeModule::BarcodeModule(QObject* parent) : BaseModule(parent) {}

BarcodeModule::~BarcodeModule() {
  // Settings are saved before shutdown() stops the model and while it still exists; as a child of
  // this object it is freed only after this body.
  if (model_ != nullptr && config_ != nullptr) model_->saveConfig(config_);
  shutdown();
  deleteUnlessHeld(overlay_);
  deleteUnlessHeld(panel_);
}

QWidget* BarcodeModule::overlay() const { return overlay_; }
BaseViewModel* BarcodeModule::viewModel() const { return model_; }

bool BarcodeModule::initialize() {
  model_ = new BarcodeViewModel(this);
  model_->setImageListViewModel(imageListViewModel());
  model_->setImageProcessingService(processing_);
  model_->setOutputService(output_);
  model_->setBarcodeService(barcodes_);
  model_->setDocumentDetector(detector_);
  model_->setSelectionViewModel(selection_);
  model_->setCaptureProcessor(processor_);
  model_->setSavePath(AppPaths::moduleSaveDir(ModuleManager::Barcode));
  model_->setConfigService(config_);

  overlay_ = new BarcodeOverlay;
  overlay_->setViewModel(model_);
  panel_ = new BarcodeSettingsPanel;
  panel_->setViewModel(model_);
  connect(model_, &BarcodeViewModel::countdownTick, overlay_, &BarcodeOverlay::showCountdown);
  if (config_ != nullptr) model_->loadConfig(config_);
  // The panel was bound before the settings were loaded, so it is refreshed here, also when there
  // is no configuration.
  panel_->updateUIFromViewModel();
  return true;
}

void BarcodeModule::onActivate() {
  if (model_ != nullptr) model_->setCameraViewModel(SharedCameraViewModel::instance());
}

void BarcodeModule::onDeactivate() {
  if (model_ != nullptr) model_->stopAutoScan();
  if (overlay_ != nullptr) overlay_->clearResults();
}

bool BarcodeModule::handleKeyPress(int key, Qt::KeyboardModifiers) {
  // Modifiers are ignored, so Shift+Space scans too.
  if (!isActive() || model_ == nullptr || key != Qt::Key_Space) return false;
  model_->scan();
  return true;
}
