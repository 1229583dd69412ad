/*
 * Brings the desktop program up and down: initialize() prepares the folders, builds the services,
 * applies the stored theme and then opens the main window. Services receive raw pointers to one
 * another while this object owns them all, so the order of creation matters. A configuration that
 * fails to load or a bridge that fails to start is only logged, and startup goes on. Later, theme
 * changes are written back to the configuration, and activating the application brings its window
 * to the front.
 */
#include "app/Application.h"

#include <QDebug>
#include <QTranslator>

#include "app/ModuleManager.h"
#include "services/CameraService.h"
#include "services/ConfigService.h"
#include "services/DiagnosticsService.h"
#include "services/SystemPermissionService.h"
#include "services/update/UpdateService.h"
#include "services/wia/WiaBridgeService.h"
#include "utils/AppPaths.h"
#include "utils/SystemInfo.h"
#include "viewmodels/shared/SharedCameraViewModel.h"
#include "views/LanguageTable.h"
#include "views/MainWindow.h"

namespace {

// Null outside the lifetime of the Application object; the constructor sets it and the destructor
// clears it last, so code run while the services go down can still reach the application.
Application* currentApplication = nullptr;

const QString kVersion = QStringLiteral("4.1.0");

// Clears the owner first, so code running in the destructor sees the service as absent.
template <typename T>
void destroy(std::unique_ptr<T>& owner) {
  std::unique_ptr<T> doomed(owner.release());
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  currentApplication = this;
  setApplicationName(QStringLiteral("Folivox"));
  setApplicationVersion(kVersion);
  setOrganizationName(QStringLiteral("Quendal"));
  setOrganizationDomain(QStringLiteral("quendal.example"));
  connect(this, &QGuiApplication::applicationStateChanged, this,
          &Application::onApplicationStateChanged);
}

// The window goes first, then the update, bridge and diagnostics services before the camera and
// configuration services whose pointers they were given. Left to the members' reverse declaration
// order, the window would outlive the services.
Application::~Application() {
  destroy(mainWindow_);
  destroy(updateService_);
  destroy(wiaBridgeService_);
  destroy(diagnosticsService_);
  destroy(permissionService_);
  destroy(cameraService_);
  destroy(configService_);
  currentApplication = nullptr;
}

Application* Application::instance() { return currentApplication; }

bool Application::notify(QObject* receiver, QEvent* event) {
  return QApplication::notify(receiver, event);
}

void Application::installStoredLanguage() {
  // Dropping the earlier translator first keeps a second call from stacking two, and leaves none
  // installed if the new one is missing or fails to load.
  releaseStartupTranslator();
  // Read through a static call, so it needs no configService_ and works before initialize(). A
  // missing or non-numeric value gives 0.
  const int stored = ConfigService::storedValue(LanguageTable::settingPath(), 0).toInt();
  const QString path = LanguageTable::translationPath(LanguageTable::entryForStoredValue(stored));
  if (path.isEmpty()) return;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(path)) {
    qWarning() << "Cannot load the translation" << path;
    return;
  }
  installTranslator(translator.get());
  // installTranslator() does not take ownership, so the member must keep the translator alive
  // until releaseStartupTranslator() has removed it.
  startupTranslator_ = std::move(translator);
}

void Application::releaseStartupTranslator() {
  if (!startupTranslator_) return;
  removeTranslator(startupTranslator_.get());
  startupTranslator_.reset();
}

bool Application::initialize() {
  qInfo() << "Initializing Folivox" << kVersion;
  AppPaths::ensureDirectories();
  qInfo() << "Data path:" << AppPaths::dataRoot();
  qInfo() << "Log path:" << AppPaths::logDir();
  SystemInfo::logRuntimeEnvironment();
  if (!initializeServices()) {
    qCritical() << "Failed to initialize services";
    return false;
  }
  if (!startUi()) {
    qCritical() << "Failed to initialize UI";
    return false;
  }
  qInfo() << "Application initialized successfully";
  return true;
}

bool Application::initializeServices() {
  configService_ = std::make_unique<ConfigService>();
  if (!configService_->load()) qWarning() << "Failed to load config, using defaults";

  const QString theme =
      configService_->value(QStringLiteral("UI/Theme"), QStringLiteral("light")).toString();
  // Case is ignored, so "Dark" selects dark; any other text, such as "blue", falls back to light.
  const ThemeManager::Mode wanted = theme.compare(QStringLiteral("dark"), Qt::CaseInsensitive) == 0
                                        ? ThemeManager::Dark
                                        : ThemeManager::Light;
  ThemeManager* themes = ThemeManager::instance();
  // The sheet must be applied once at start even when the mode does not change.
  if (themes->mode() == wanted) {
    themes->applyStyleSheet();
  } else {
    // themeChanged is connected only later, in startUi(), so applying the stored theme here does
    // not write it back to the settings.
    themes->setTheme(wanted);
  }

  permissionService_ = std::make_unique<SystemPermissionService>();
  cameraService_ = std::make_unique<CameraService>();
  cameraService_->setPermissionService(permissionService_.get());
  ModuleManager::initialize(cameraService_.get(), configService_.get());
  SharedCameraViewModel::instance()->setPermissionService(permissionService_.get());

  diagnosticsService_ =
      std::make_unique<DiagnosticsService>(cameraService_.get(), permissionService_.get());
  // The diagnostics page follows the camera as the shared view model sees it.
  SharedCameraViewModel* camera = SharedCameraViewModel::instance();
  DiagnosticsService* diagnostics = diagnosticsService_.get();
  // The loop variable has a single type, so a signal can join this list only if its parameters
  // match those of the others.
  for (auto signal :
       {&SharedCameraViewModel::previewStateChanged, &SharedCameraViewModel::deviceListChanged,
        &SharedCameraViewModel::currentDeviceChanged}) {
    connect(camera, signal, diagnostics, &DiagnosticsService::snapshotChanged);
  }

  wiaBridgeService_ = std::make_unique<Quendal::Wia::WiaBridgeService>(cameraService_.get());
  if (!wiaBridgeService_->start()) qWarning() << "Failed to start the Quendal WIA Bridge";

  updateService_ = std::make_unique<Quendal::UpdateService>(configService_.get());
  return true;
}

bool Application::startUi() {
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this,
          &Application::onThemeChanged);
  // Destroys an existing window before the next is built; the assignment alone would construct the
  // new one while the old still lived.
  mainWindow_.reset();
  mainWindow_ = std::make_unique<MainWindow>(ModuleManager::instance());
  return true;
}

void Application::onThemeChanged(ThemeManager::Mode mode) {
  // Guards against a theme change that arrives while no configuration service exists, as during
  // destruction.
  if (!configService_) return;
  configService_->setValue(QStringLiteral("UI/Theme"), mode == ThemeManager::Dark
                                                           ? QStringLiteral("dark")
                                                           : QStringLiteral("light"));
  configService_->save();
}

void Application::onApplicationStateChanged(Qt::ApplicationState state) {
  // The window is null until startUi() has run and again once the destructor has begun, and state
  // changes can arrive in both phases.
  if (state != Qt::ApplicationActive || !mainWindow_) return;
  if (mainWindow_->isMinimized()) {
    mainWindow_->showNormal();
  } else if (mainWindow_->isHidden()) {
    mainWindow_->show();
  }
  mainWindow_->raise();
  mainWindow_->activateWindow();
}
