// Process-wide owner of the five modules and of the services and view models they share.
// The photo module exists from the start, the others from their first use; one is current.
#pragma once

#include <QMap>
#include <QObject>
#include <QSet>

class BarcodeModule;
class BarcodeService;
class BookModule;
class BookScanService;
class CameraService;
class CaptureProcessor;
class ConfigService;
class DocumentDetector;
class DocumentModule;
class IModule;
class ImageListViewModel;
class ImageProcessingService;
class OutputService;
class PhotoModule;
class PhotoSettingsViewModel;
class RecordingService;
class SelectionViewModel;
class SharedCameraViewModel;
class WhiteboardModule;

class ModuleManager : public QObject {
  Q_OBJECT

 public:
  // A fixed underlying type: settings and tests hold numbers outside the list.
  enum ModuleType : int { Photo = 0, Document = 1, Barcode = 2, Whiteboard = 3, BookScan = 4 };
  Q_ENUM(ModuleType)

  // Creates the singleton when there is none; true in both cases.
  static bool initialize(CameraService* camera, ConfigService* config);
  static ModuleManager* instance();
  static void shutdown();

  // The module of a type, created on first request; null outside the enumeration.
  IModule* getModule(ModuleType type);
  void switchModule(ModuleType type);
  IModule* currentModule() const { return currentModule_; }
  ModuleType currentType() const { return currentType_; }

  ImageListViewModel* imageListViewModel(ModuleType type) const;
  ImageListViewModel* currentImageListViewModel() const;
  QString currentSavePath() const { return savePaths_.value(currentType_); }
  void setSavePath(const QString& folder);
  SharedCameraViewModel* cameraViewModel() const;
  SelectionViewModel* selectionViewModel() const { return selection_; }
  OutputService* outputService() const { return output_; }
  PhotoSettingsViewModel* photoSettings() const { return photoSettings_; }

  static QString settingsName(ModuleType type);

 signals:
  void moduleChanged(ModuleManager::ModuleType type);
  void moduleAboutToChange(ModuleManager::ModuleType oldType, ModuleManager::ModuleType newType);
  void savePathChanged(const QString& folder);

 private:
  ModuleManager(CameraService* camera, ConfigService* config);
  ~ModuleManager() override;

  void loadImageListOnce(ModuleType type);
  void loadSavePath(ModuleType type, const QString& settingsName);
  QList<IModule*> existingModules() const;

  QSet<ModuleType> loadedImageLists_;
  CameraService* camera_;
  ConfigService* config_;
  ImageProcessingService* processing_ = nullptr;
  OutputService* output_ = nullptr;
  DocumentDetector* detector_ = nullptr;
  CaptureProcessor* processor_ = nullptr;
  QMap<ModuleType, ImageListViewModel*> imageLists_;
  QMap<ModuleType, QString> savePaths_;
  PhotoSettingsViewModel* photoSettings_ = nullptr;
  SelectionViewModel* selection_ = nullptr;
  ModuleType currentType_ = Photo;
  IModule* currentModule_ = nullptr;
  PhotoModule* photoModule_ = nullptr;
  DocumentModule* documentModule_ = nullptr;
  BarcodeModule* barcodeModule_ = nullptr;
  BarcodeService* barcodeService_ = nullptr;
  WhiteboardModule* whiteboardModule_ = nullptr;
  BookModule* bookModule_ = nullptr;
  BookScanService* bookScanService_ = nullptr;
  RecordingService* recordingService_ = nullptr;
};
