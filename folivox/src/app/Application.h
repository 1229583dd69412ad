// The desktop application object: identity, the application-wide services and the main
// window, created and destroyed in a fixed order.
#pragma once

#include <QApplication>
#include <memory>

#include "views/ThemeManager.h"

class QTranslator;
class CameraService;
class ConfigService;
class DiagnosticsService;
class MainWindow;
class SystemPermissionService;
namespace Quendal {
class UpdateService;
namespace Wia {
class WiaBridgeService;
}
}  // namespace Quendal

class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);
  ~Application() override;

  static Application* instance();

  // Installs the translation of the language stored in the settings file, so that what shows
  // before the main window (the splash) is in it; the main window's language menu takes over.
  void installStoredLanguage();
  // Called by the main window once its own translator is in place (or none is wanted).
  void releaseStartupTranslator();

  bool initialize();
  bool notify(QObject* receiver, QEvent* event) override;
  void onThemeChanged(ThemeManager::Mode mode);

  MainWindow* mainWindow() const { return mainWindow_.get(); }
  CameraService* cameraService() const { return cameraService_.get(); }
  ConfigService* configService() const { return configService_.get(); }
  SystemPermissionService* permissionService() const { return permissionService_.get(); }
  DiagnosticsService* diagnosticsService() const { return diagnosticsService_.get(); }
  Quendal::UpdateService* updateService() const { return updateService_.get(); }
  Quendal::Wia::WiaBridgeService* wiaBridgeService() const { return wiaBridgeService_.get(); }

 private slots:
  void onApplicationStateChanged(Qt::ApplicationState state);

 private:
  bool initializeServices();
  bool startUi();

  std::unique_ptr<QTranslator> startupTranslator_;
  std::unique_ptr<MainWindow> mainWindow_;
  std::unique_ptr<CameraService> cameraService_;
  std::unique_ptr<ConfigService> configService_;
  std::unique_ptr<SystemPermissionService> permissionService_;
  std::unique_ptr<DiagnosticsService> diagnosticsService_;
  std::unique_ptr<Quendal::UpdateService> updateService_;
  std::unique_ptr<Quendal::Wia::WiaBridgeService> wiaBridgeService_;
};
