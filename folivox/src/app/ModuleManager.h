// Process-wide owner of the five modules and the services they share; one module is current.
#pragma once

#include <QObject>

class CameraService;
class ConfigService;

class ModuleManager : public QObject {
  Q_OBJECT

 public:
  enum ModuleType { Photo = 0, Document = 1, Barcode = 2, Whiteboard = 3, BookScan = 4 };
  Q_ENUM(ModuleType)

  // Creates the singleton when there is none; true in both cases.
  static bool initialize(CameraService* camera, ConfigService* config);
  static ModuleManager* instance();
  static void shutdown();

  void switchModule(ModuleType type);
  ModuleType currentType() const { return currentType_; }
  bool hasCurrentModule() const { return hasCurrent_; }

 signals:
  void moduleChanged(ModuleManager::ModuleType type);
  void moduleAboutToChange(ModuleManager::ModuleType oldType, ModuleManager::ModuleType newType);

 private:
  ModuleManager(CameraService* camera, ConfigService* config);
  ~ModuleManager() override;

  CameraService* camera_;
  ConfigService* config_;
  ModuleType currentType_ = Photo;
  bool hasCurrent_ = false;
};
