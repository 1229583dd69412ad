/*
 * Builds the book page's view model, page cache, overlay and settings panel from what the setters
 * supplied, then follows activation: the shared camera is attached on entry, and automatic
 * scanning stops on exit.
 */
#include "app/BookModule.h"

#include "app/ModuleManager.h"
#include "utils/AppPaths.h"
#include "viewmodels/modules/BookViewModel.h"
#include "viewmodels/shared/CacheListViewModel.h"
#include "views/modules/book/BookOverlay.h"
#include "views/modules/book/BookSettingsPanel.h"

BookModule::BookModule(QObject* parent) : BaseModule(parent) {}

BookModule::~BookModule() {
  if (model_ != nullptr && config_ != nullptr) model_->saveConfig(config_);
  // Must run in this destructor, while onDeactivate() still resolves to this class, and before the
  // overlay it clears is deleted.
  shutdown();
  deleteUnlessHeld(overlay_);
  deleteUnlessHeld(panel_);
}

QWidget* BookModule::overlay() const { return overlay_; }
BaseViewModel* BookModule::viewModel() const { return model_; }

bool BookModule::initialize() {
  model_ = new BookViewModel(this);
  cache_ = new CacheListViewModel(this);
  // The cache gets its folder before the model receives it, so the model does not see it without
  // one.
  cache_->setCacheDirectory(AppPaths::moduleCacheDir(ModuleManager::BookScan));
  model_->setCacheListViewModel(cache_);
  model_->setImageListViewModel(imageListViewModel());
  model_->setBookScanService(bookScan_);
  model_->setCaptureProcessor(processor_);
  model_->setOutputService(output_);
  model_->setImageProcessingService(processing_);
  model_->setSavePath(savePath_);
  model_->setConfigService(config_);

  overlay_ = new BookOverlay;
  overlay_->setViewModel(model_);
  panel_ = new BookSettingsPanel;
  panel_->setViewModel(model_);
  // Loaded last, once the overlay and panel are bound to the model.
  if (config_ != nullptr) model_->loadConfig(config_);
  return true;
}

void BookModule::onActivate() {
  if (model_ != nullptr) model_->setCameraViewModel(SharedCameraViewModel::instance());
}

void BookModule::onDeactivate() {
  if (model_ != nullptr) model_->stopAutoScan();
  if (overlay_ != nullptr) overlay_->clearGeometry();
}

bool BookModule::handleKeyPress(int key, Qt::KeyboardModifiers) {
  // Returning false leaves the key unhandled for the caller.
  if (!isActive() || model_ == nullptr || key != Qt::Key_Space) return false;
  model_->scan();
  return true;
}
