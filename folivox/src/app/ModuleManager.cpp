/*
 * Creates the shared services, the image lists and the scan modules, and switches between the
 * modules. The constructor builds what is shared and the photo module; getModule() builds each
 * other module on its first request and wires it before calling its initialize(). switchModule()
 * stops the old module, starts the new one and fills that type's image list the first time. Save
 * folders are kept per type, read from the configuration at start and written back by
 * setSavePath(). Teardown runs the other way: background work ends first, then the modules go,
 * then the shared objects they use.
 */
#include "app/ModuleManager.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "app/BarcodeModule.h"
#include "app/BookModule.h"
#include "app/DocumentModule.h"
#include "app/PhotoModule.h"
#include "app/WhiteboardModule.h"
#include "services/BarcodeService.h"
#include "services/BookScanService.h"
#include "services/CaptureProcessor.h"
#include "services/ConfigService.h"
#include "services/DocumentDetector.h"
#include "services/ImageProcessingService.h"
#include "services/OutputService.h"
#include "services/RecordingService.h"
#include "services/SoundService.h"
#include "utils/AppPaths.h"
#include "utils/StagedOutputFile.h"
#include "viewmodels/modules/BarcodeViewModel.h"
#include "viewmodels/modules/BookViewModel.h"
#include "viewmodels/modules/DocumentViewModel.h"
#include "viewmodels/modules/PhotoSettingsViewModel.h"
#include "viewmodels/modules/WhiteboardViewModel.h"
#include "viewmodels/shared/CacheListViewModel.h"
#include "viewmodels/shared/ImageListViewModel.h"
#include "viewmodels/shared/SelectionViewModel.h"
#include "viewmodels/shared/SharedCameraViewModel.h"

namespace {

// Set once the constructor has returned and cleared once the destructor has. instance() is
// therefore null while the manager is being built, photo module included, but still returns it
// while it is being destroyed.
ModuleManager* singleton = nullptr;

// The constructor makes an image list and a save folder for each type in this array. A type added
// to the enumeration but not here would have neither: lookups would give a null list and an empty
// folder.
constexpr ModuleManager::ModuleType kAllTypes[] = {
    ModuleManager::Photo, ModuleManager::Document, ModuleManager::Barcode,
    ModuleManager::Whiteboard, ModuleManager::BookScan};

}  // namespace

bool ModuleManager::initialize(CameraService* camera, ConfigService* config) {
  // The arguments of a second call are ignored; the first camera and configuration stay in use
  // until shutdown().
  if (singleton != nullptr) {
    qWarning() << "ModuleManager already initialized";
    return true;
  }
  singleton = new ModuleManager(camera, config);
  return true;
}

ModuleManager* ModuleManager::instance() { return singleton; }

void ModuleManager::shutdown() {
  delete singleton;
  singleton = nullptr;
}

// These names are the configuration keys that loadSavePath() reads and setSavePath() writes.
// Changing one would cut users off from the folder they stored. BookScan is stored as "Book", so
// the enumerator's own name cannot be used in its place.
QString ModuleManager::settingsName(ModuleType type) {
  switch (type) {
    case Photo:
      return QStringLiteral("Photo");
    case Document:
      return QStringLiteral("Document");
    case Barcode:
      return QStringLiteral("Barcode");
    case Whiteboard:
      return QStringLiteral("Whiteboard");
    case BookScan:
      return QStringLiteral("Book");
  }
  return QString();
}

// Neither pointer is owned. The configuration may be null, but otherwise it must outlive the
// manager, because the modules save their settings to it from their destructors.
ModuleManager::ModuleManager(CameraService* camera, ConfigService* config)
    : camera_(camera), config_(config) {
  // Registers the type under the spelling used in the signals, so that it can pass through queued
  // connections.
  qRegisterMetaType<ModuleManager::ModuleType>("ModuleManager::ModuleType");
  processing_ = new ImageProcessingService(this);
  output_ = new OutputService(processing_, this);
  detector_ = new DocumentDetector(this);
  processor_ = new CaptureProcessor(this);
  processor_->setDetector(detector_);
  barcodeService_ = new BarcodeService(this);
  bookScanService_ = new BookScanService(this);
  recordingService_ = new RecordingService(this);
  recordingService_->setCameraViewModel(SharedCameraViewModel::instance());
  SoundService::initialize(config_);
  // Lists exist for all types from the start, even for modules not built yet, so
  // imageListViewModel() can be used early. They stay empty until loadImageListOnce() runs for the
  // type.
  for (const ModuleType type : kAllTypes) imageLists_.insert(type, new ImageListViewModel(this));
  for (const ModuleType type : kAllTypes) loadSavePath(type, settingsName(type));

  photoSettings_ = new PhotoSettingsViewModel(this);
  if (config_ != nullptr) photoSettings_->setJpegQuality(config_->jpegQuality());
  // Needs the savePaths_ entries that the loop above has just filled.
  photoSettings_->setSavePath(savePaths_.value(Photo));
  selection_ = new SelectionViewModel(this);
  SharedCameraViewModel* cameraModel = SharedCameraViewModel::instance();
  cameraModel->setCameraService(camera_);
  // The output service follows the camera's virtual scale through this signal, whichever module is
  // current.
  connect(cameraModel, &SharedCameraViewModel::virtualScaleChanged, output_,
          &OutputService::setVirtualResolution);

  photoModule_ = new PhotoModule(this);
  photoModule_->setCameraViewModel(cameraModel);
  photoModule_->setImageListViewModel(imageLists_.value(Photo));
  photoModule_->setImageProcessingService(processing_);
  photoModule_->setOutputService(output_);
  photoModule_->setPhotoSettingsViewModel(photoSettings_);
  photoModule_->setDocumentDetector(detector_);
  photoModule_->setSelectionViewModel(selection_);
  photoModule_->setCaptureProcessor(processor_);
  photoModule_->setConfigService(config_);
  // All setters come before this call, because initialize() copies the stored pointers into the
  // photo view model.
  photoModule_->initialize();
  loadImageListOnce(Photo);
  qInfo() << "ModuleManager initialized";
}

// Collects the modules built so far. A null pointer to a module class stays null when converted to
// IModule, so the check below drops the ones never requested.
QList<IModule*> ModuleManager::existingModules() const {
  QList<IModule*> modules;
  for (IModule* module : std::initializer_list<IModule*>{
           photoModule_, documentModule_, barcodeModule_, whiteboardModule_, bookModule_}) {
    if (module != nullptr) modules.append(module);
  }
  return modules;
}

ModuleManager::~ModuleManager() {
  const QList<IModule*> modules = existingModules();
  // All are told to stop before any is waited for, so their tasks end in parallel.
  for (IModule* module : modules) {
    if (BaseViewModel* model = module->viewModel()) model->shutdown();
  }
  for (IModule* module : modules) {
    if (BaseViewModel* model = module->viewModel()) model->shutdownAndWait();
  }
  // Deactivation still needs the module and its view model, so it comes before the deletes.
  // Clearing the pointer keeps currentModule() from returning a deleted module.
  if (currentModule_ != nullptr) currentModule_->deactivate();
  currentModule_ = nullptr;
  SoundService::shutdown();
  // The modules are deleted by hand while the shared objects are alive. Left to Qt they would go
  // in the QObject destructor together with photoSettings_, which ~PhotoModule still calls to
  // save. A child deleted by hand leaves its parent's list, so nothing is deleted twice.
  delete photoModule_;
  delete documentModule_;
  delete barcodeModule_;
  delete whiteboardModule_;
  delete bookModule_;
  qInfo() << "ModuleManager destroyed";
}

// Picks the folder for a type: the stored one if it is an existing directory, otherwise the
// default. With no configuration, no entry or a folder that has since vanished the default is
// used, and the stored value is left as it is.
void ModuleManager::loadSavePath(ModuleType type, const QString& name) {
  QString folder;
  if (config_ != nullptr) {
    folder = config_->moduleConfig(name).value(QStringLiteral("save_path")).toString();
  }
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = AppPaths::moduleSaveDir(type);
  savePaths_.insert(type, folder);
}

void ModuleManager::loadImageListOnce(ModuleType type) {
  if (loadedImageLists_.contains(type)) return;
  // Marked before the work starts, so a type with an empty folder is not tried again either.
  loadedImageLists_.insert(type);
  ImageListViewModel* list = imageLists_.value(type);
  const QString folder = savePaths_.value(type);
  // Also the way out for a number outside the enumeration: savePaths_ has no entry for it, and
  // value() gives an empty string.
  if (folder.isEmpty()) return;
  // What a writer killed in an earlier run left behind goes before the folder is listed.
  for (const QString& written : {folder, QDir(folder).filePath(QStringLiteral("Originals"))}) {
    if (const int removed = removeAbandonedStagedFiles(written))
      qInfo().noquote() << "Removed" << removed << "unfinished files of an earlier run from"
                        << written;
  }
  // Runs before the folder is listed, and only if the book module exists. switchModule() sees to
  // that by calling getModule() first.
  if (type == BookScan && bookModule_ != nullptr)
    bookModule_->bookViewModel()->settleUnfinishedScans(
        QDir(folder).filePath(QStringLiteral("Originals")));
  if (list != nullptr) list->loadFromDirectory(folder);
}

// Returns the module and builds it on first request. Each case sets the collaborators before
// initialize(), which copies them into the view model; a setter moved below that call would not
// reach it. Asking for a module does not activate it or load its image list.
IModule* ModuleManager::getModule(ModuleType type) {
  SharedCameraViewModel* cameraModel = SharedCameraViewModel::instance();
  switch (type) {
    case Photo:
      return photoModule_;
    case Document:
      if (documentModule_ == nullptr) {
        documentModule_ = new DocumentModule(this);
        documentModule_->setCameraViewModel(cameraModel);
        documentModule_->setImageListViewModel(imageLists_.value(Document));
        documentModule_->setImageProcessingService(processing_);
        documentModule_->setOutputService(output_);
        documentModule_->setDocumentDetector(detector_);
        documentModule_->setSelectionViewModel(selection_);
        documentModule_->setCaptureProcessor(processor_);
        documentModule_->setPhotoSettingsViewModel(photoSettings_);
        documentModule_->setConfigService(config_);
        documentModule_->initialize();
        documentModule_->documentCache()->setCacheDirectory(AppPaths::moduleCacheDir(Document));
        documentModule_->idCardCache()->setCacheDirectory(AppPaths::cacheDir() +
                                                          QStringLiteral("/document_idc"));
        // Follows initialize(), which creates both caches and sets their folders.
        documentModule_->documentCache()->reloadFromDisk();
        documentModule_->idCardCache()->reloadFromDisk();
      }
      return documentModule_;
    case Barcode:
      if (barcodeModule_ == nullptr) {
        barcodeModule_ = new BarcodeModule(this);
        barcodeModule_->setCameraViewModel(cameraModel);
        barcodeModule_->setImageListViewModel(imageLists_.value(Barcode));
        barcodeModule_->setImageProcessingService(processing_);
        barcodeModule_->setOutputService(output_);
        barcodeModule_->setBarcodeService(barcodeService_);
        barcodeModule_->setDocumentDetector(detector_);
        barcodeModule_->setSelectionViewModel(selection_);
        barcodeModule_->setCaptureProcessor(processor_);
        barcodeModule_->setConfigService(config_);
        barcodeModule_->initialize();
      }
      return barcodeModule_;
    case Whiteboard:
      if (whiteboardModule_ == nullptr) {
        whiteboardModule_ = new WhiteboardModule(this);
        whiteboardModule_->setCameraViewModel(cameraModel);
        whiteboardModule_->setImageListViewModel(imageLists_.value(Whiteboard));
        whiteboardModule_->setRecordingService(recordingService_);
        whiteboardModule_->setOutputService(output_);
        whiteboardModule_->setSavePath(savePaths_.value(Whiteboard));
        whiteboardModule_->setConfigService(config_);
        whiteboardModule_->initialize();
      }
      return whiteboardModule_;
    case BookScan:
      if (bookModule_ == nullptr) {
        bookModule_ = new BookModule(this);
        bookModule_->setCameraViewModel(cameraModel);
        bookModule_->setImageListViewModel(imageLists_.value(BookScan));
        bookModule_->setBookScanService(bookScanService_);
        bookModule_->setCaptureProcessor(processor_);
        bookModule_->setOutputService(output_);
        bookModule_->setImageProcessingService(processing_);
        bookModule_->setSavePath(savePaths_.value(BookScan));
        bookModule_->setConfigService(config_);
        bookModule_->initialize();
        bookModule_->cacheList()->setCacheDirectory(AppPaths::moduleCacheDir(BookScan));
        bookModule_->cacheList()->reloadFromDiskAsync();
      }
      return bookModule_;
  }
  return nullptr;
}

void ModuleManager::switchModule(ModuleType type) {
  // The second test lets the very first switch through. At start currentType_ is already Photo but
  // currentModule_ is null, so switchModule(Photo) goes on and activates the photo module.
  if (type == currentType_ && currentModule_ != nullptr) return;
  // Listeners still see the old module and type here, since both members change only after the old
  // module is deactivated.
  emit moduleAboutToChange(currentType_, type);
  if (currentModule_ != nullptr) currentModule_->deactivate();
  currentModule_ = getModule(type);
  // Set before activate(), so code that runs during activation already sees the new type and its
  // image list and folder.
  currentType_ = type;
  if (currentModule_ != nullptr) currentModule_->activate();
  // Comes before moduleChanged, so the list has been told to load by the time listeners ask for
  // it.
  loadImageListOnce(type);
  emit moduleChanged(type);
  qInfo() << "Switched to module:" << static_cast<int>(type);
}

ImageListViewModel* ModuleManager::imageListViewModel(ModuleType type) const {
  return imageLists_.value(type, nullptr);
}

ImageListViewModel* ModuleManager::currentImageListViewModel() const {
  return imageListViewModel(currentType_);
}

SharedCameraViewModel* ModuleManager::cameraViewModel() const {
  return SharedCameraViewModel::instance();
}

// Changes the folder of the current type only: memory first, then the view model, then the
// configuration, then the signal. Setting the same folder again does nothing, so listeners may
// call back with the value they received.
void ModuleManager::setSavePath(const QString& folder) {
  if (savePaths_.value(currentType_) == folder) return;
  savePaths_.insert(currentType_, folder);
  switch (currentType_) {
    case Photo:
      photoSettings_->setSavePath(folder);
      break;
    case Document:
      // A module that does not exist yet is skipped.
      if (documentModule_) documentModule_->documentViewModel()->setSavePath(folder);
      break;
    case Barcode:
      if (barcodeModule_) barcodeModule_->barcodeViewModel()->setSavePath(folder);
      break;
    case Whiteboard:
      if (whiteboardModule_) whiteboardModule_->whiteboardViewModel()->setSavePath(folder);
      break;
    case BookScan:
      if (bookModule_) bookModule_->bookViewModel()->setSavePath(folder);
      break;
  }
  if (config_ != nullptr) {
    // Reads the whole object, changes one key and writes it back, so the module's other settings
    // survive.
    QJsonObject settings = config_->moduleConfig(settingsName(currentType_));
    settings.insert(QStringLiteral("save_path"), folder);
    config_->setModuleConfig(settingsName(currentType_), settings);
  }
  emit savePathChanged(folder);
}
