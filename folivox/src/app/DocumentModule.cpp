/*
 * Builds the document scanning feature and looks after its lifetime. Pointers stored by the
 * setters are handed on by initialize() to one view model, which also gets two caches and is then
 * shared by the overlay and the settings panel. Activation supplies the camera, deactivation ends
 * automatic scanning, and in between the space bar triggers a scan. On destruction the settings
 * are saved before anything is torn down.
 */
#include "app/DocumentModule.h"

#include "app/ModuleManager.h"
#include "utils/AppPaths.h"
#include "viewmodels/modules/DocumentViewModel.h"
#include "viewmodels/shared/CacheListViewModel.h"
#include "views/modules/document/DocumentOverlay.h"
#include "views/modules/document/DocumentSettingsPanel.h"

DocumentModule::DocumentModule(QObject* parent) : BaseModule(parent) {}

DocumentModule::~DocumentModule() {
  // A null model_ means that initialize() has not run, so there are no settings to save.
  if (model_ != nullptr && config_ != nullptr) model_->saveConfig(config_);
  shutdown();
  // The overlay and the panel belong to the main window once it holds them.
  deleteUnlessHeld(overlay_);
  deleteUnlessHeld(panel_);
}

QWidget* DocumentModule::overlay() const { return overlay_; }
BaseViewModel* DocumentModule::viewModel() const { return model_; }

bool DocumentModule::initialize() {
  model_ = new DocumentViewModel(this);
  documentCache_ = new CacheListViewModel(this);
  documentCache_->setCacheDirectory(AppPaths::moduleCacheDir(ModuleManager::Document));
  model_->setCacheViewModel(documentCache_);
  idCardCache_ = new CacheListViewModel(this);
  idCardCache_->setCacheDirectory(AppPaths::cacheDir() + QStringLiteral("/document_idc"));
  idCardCache_->setMaxCount(kIdCardCacheLimit);  // the two sides of a card
  model_->setIdCardCacheViewModel(idCardCache_);

  // The pointers are copied into the view model here and in the lines below. A setter called on
  // the module after initialize() would change only the module's field and not reach the view
  // model.
  model_->setImageListViewModel(imageListViewModel());
  model_->setImageProcessingService(processing_);
  model_->setOutputService(output_);
  model_->setDetector(detector_);
  model_->setSelectionViewModel(selection_);
  model_->setCaptureProcessor(processor_);
  model_->setPhotoSettingsViewModel(photoSettings_);
  model_->setSavePath(AppPaths::moduleSaveDir(ModuleManager::Document));
  model_->keepUnsavedCapturesIn(AppPaths::unsavedCapturesDir(ModuleManager::Document));
  model_->setConfigService(config_);

  overlay_ = new DocumentOverlay;
  overlay_->setViewModel(model_);
  panel_ = new DocumentSettingsPanel;
  panel_->setViewModel(model_);
  connect(model_, &DocumentViewModel::countdownTick, overlay_, &DocumentOverlay::showCountdown);
  if (config_ != nullptr) model_->loadConfig(config_);
  // The panel is synced after the stored settings are loaded; done earlier it would show the
  // values from before the load.
  panel_->syncFromViewModel();
  return true;
}

void DocumentModule::onActivate() {
  if (model_ != nullptr) model_->setCameraViewModel(SharedCameraViewModel::instance());
}

void DocumentModule::onDeactivate() {
  if (model_ != nullptr) model_->stopAutoScan();
}

bool DocumentModule::handleKeyPress(int key, Qt::KeyboardModifiers) {
  if (!isActive() || model_ == nullptr || key != Qt::Key_Space) return false;
  model_->scan();
  return true;
}
