#include "app/ModuleManager.h"

#include <QDebug>

namespace {

ModuleManager* singleton = nullptr;

bool isModuleType(int value) {
  return value >= ModuleManager::Photo && value <= ModuleManager::BookScan;
}

}  // namespace

bool ModuleManager::initialize(CameraService* camera, ConfigService* config) {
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

ModuleManager::ModuleManager(CameraService* camera, ConfigService* config)
    : camera_(camera), config_(config) {
  qRegisterMetaType<ModuleManager::ModuleType>("ModuleManager::ModuleType");
  qInfo() << "ModuleManager initialized";
}

ModuleManager::~ModuleManager() { qInfo() << "ModuleManager destroyed"; }

void ModuleManager::switchModule(ModuleType type) {
  if (type == currentType_ && hasCurrent_) return;
  emit moduleAboutToChange(currentType_, type);
  currentType_ = type;
  hasCurrent_ = isModuleType(type);
  emit moduleChanged(type);
  qInfo() << "Switched to module:" << static_cast<int>(type);
}
