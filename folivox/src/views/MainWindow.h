// The main window: module bar, device column, preview area and settings column.
#pragma once

#include <QButtonGroup>
#include <QMainWindow>

class ModuleManager;
class QGridLayout;
class QStackedWidget;
class UpdateDialog;
namespace Quendal {
class UpdateService;
}
class SharedCameraViewModel;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Built for `modules` but not shown. The destructor never touches the module manager, which
  // is gone by the time the application deletes the window.
  explicit MainWindow(ModuleManager* modules, QWidget* parent = nullptr);

  // Shows the update service's offers and progress in the update dialog.
  void attachUpdateService(Quendal::UpdateService* updates);
  // The "check for updates" action: the offer at hand, or a new check.
  void checkForUpdates();
  UpdateDialog* updateDialog() const { return updateDialog_; }

 private:
  QWidget* buildModuleBar(ModuleManager* modules);
  // Lays the current module's overlay over the preview and shows its settings panel.
  void showModule(ModuleManager* modules);
  void connectCamera(SharedCameraViewModel* camera);

  QButtonGroup moduleButtons_;
  QGridLayout* previewLayout_ = nullptr;
  QStackedWidget* settingsStack_ = nullptr;
  QWidget* emptySettings_ = nullptr;
  UpdateDialog* ensureUpdateDialog();
  Quendal::UpdateService* updates_ = nullptr;
  UpdateDialog* updateDialog_ = nullptr;
};
