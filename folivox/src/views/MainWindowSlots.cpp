// The main window's answers to the user and the camera: device and resolution choice, the
// dialogs, rotation, zoom, display mode and full screen, the toolbars while previewing, the
// image list's menu, opening and renaming, the shortcuts, the pedal and the status texts.
#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <optional>

#include "app/Application.h"
#include "app/BookModule.h"
#include "app/ModuleManager.h"
#include "services/CameraService.h"
#include "services/ScanPedalInput.h"
#include "services/SystemPermissionService.h"
#include "services/update/UpdateService.h"
#include "tavisk/tavisk_device.h"
#include "utils/AppPaths.h"
#include "viewmodels/modules/BarcodeViewModel.h"
#include "viewmodels/modules/BookViewModel.h"
#include "viewmodels/modules/DocumentViewModel.h"
#include "viewmodels/modules/PhotoViewModel.h"
#include "viewmodels/modules/WhiteboardViewModel.h"
#include "viewmodels/shared/ImageListViewModel.h"
#include "viewmodels/shared/SharedCameraViewModel.h"
#include "views/FocusPopup.h"
#include "views/ImageFileCommands.h"
#include "views/MainWindow.h"
#include "views/ThemeManager.h"
#include "views/settings/SettingsDialog.h"
#include "views/shared/AppMessageBox.h"
#include "views/shared/CameraPropertiesDialog.h"
#include "views/shared/DeviceStatusLabel.h"
#include "views/shared/ImageListWidget.h"
#include "views/shared/SharedPreviewWidget.h"
#include "views/shared/ToastWidget.h"
#include "views/shared/UpdateDialog.h"
#include "views/shared/WatermarkPopup.h"
#include "views/shared/WifiDeviceDialog.h"

// Turns window input into calls on the shared camera model, the module view models and the
// services, then brings the widgets back in line with the result. Camera access through this
// helper yields null without a module manager, so callers test the pointer before use. Choosing a
// device refreshes a WiFi camera's resolutions, starts the preview and may leave a timed retry
// behind, which rechecks the selection when it fires. Display mode and full screen share one
// button, whose slot, icon and enabled state follow fullScreen and fitMode. Full-screen and pedal
// capture both test the active module's state before acting.
SharedCameraViewModel* MainWindow::cameraViewModel() const {
  return moduleManager != nullptr ? moduleManager->cameraViewModel() : nullptr;
}

// A module without an entry in the map, or whose view model has been destroyed, yields a null
// QPointer and so counts as not busy.
bool MainWindow::currentModuleBusy() const {
  const QPointer<BaseViewModel> model = moduleViewModels.value(currentModule);
  return model && model->isBusy();
}

// The int must hold a ModuleManager::ModuleType value, because the cast does not check it.
void MainWindow::onModuleButtonClicked(int type) {
  if (moduleManager != nullptr) {
    moduleManager->switchModule(static_cast<ModuleManager::ModuleType>(type));
  }
}

// Selects a device and tries to start its preview. The order matters: WiFi resolutions are fetched
// first, then the index is set and the resolution list filled, and only then does the preview
// start. A negative index, as an empty combo box reports, is ignored.
void MainWindow::onDeviceChanged(int index) {
  SharedCameraViewModel* camera = cameraViewModel();
  if (camera == nullptr || index < 0) return;
  // Clearing the hint first lets updateDeviceStatusText() below skip the detecting, missing and
  // disconnected texts.
  deviceHint = 0;
  CameraService* service = camera->cameraService();
  // Enumerates again on each call, since the refresh between the two uses can change the list. An
  // empty string means there is nothing to do: the position is past the end, the device is not
  // WiFi, or, with the flag set, its resolutions are already known.
  const auto wifiAddressAt = [service](int position, bool needsEmptyResolutions) {
    const QList<DeviceInfo> devices = service->enumerateDevices();
    if (position >= devices.size() || !devices[position].isWifi) return QString();
    if (needsEmptyResolutions && !devices[position].resolutions.isEmpty()) return QString();
    return devices[position].wifiAddress;
  };
  if (service != nullptr) {
    const QString address = wifiAddressAt(index, false);
    if (!address.isEmpty()) {
      tavisk_wifi_refresh_resolutions(address.toUtf8().constData());
      camera->refreshDevices();
    }
  }
  camera->setCurrentDeviceIndex(index);
  updateDeviceStatusText();
  updateResolutionList(index);
  // The device still lists no resolutions after the refresh above, so more attempts are scheduled.
  // Raising the generation first makes timers left from an earlier selection give up when they
  // fire.
  if (service != nullptr) {
    const QString address = wifiAddressAt(index, true);
    if (!address.isEmpty()) {
      ++wifiResolutionRetryGeneration;
      scheduleWifiResolutionRetry(index, address, 1);
    }
  }
  camera->startPreview();
  // The status label is hidden only once the preview really runs; otherwise its text stays as
  // updateDeviceStatusText() left it.
  if (camera->isPreviewRunning()) {
    previewWidget->update();
    deviceStatus->hide();
    qWarning() << "Camera preview started after update";
  }
}

// Asks a WiFi device for its resolutions again after 500 ms, at most three times. Each round
// passes attempt + 1, so attempts 1, 2 and 3 run and a call with 4 returns here. The series ends
// early once resolutions arrive or the selection changes.
void MainWindow::scheduleWifiResolutionRetry(int deviceIndex, const QString& address, int attempt) {
  if (attempt > 3 || address.isEmpty()) return;
  // The generation is copied, not raised, so all the attempts of one series share a number and
  // only a new selection in onDeviceChanged() outdates them.
  const int generation = wifiResolutionRetryGeneration;
  // Using the window as context object cancels the timer if the window is destroyed, so the
  // captured this cannot dangle.
  QTimer::singleShot(500, this, [this, deviceIndex, address, attempt, generation] {
    SharedCameraViewModel* camera = cameraViewModel();
    if (generation != wifiResolutionRetryGeneration || deviceCombo->currentIndex() != deviceIndex ||
        camera == nullptr || camera->cameraService() == nullptr) {
      return;
    }
    // Reads the list afresh on each call, because refreshDevices() runs between the two uses. A
    // list that has become shorter gives nullopt instead of an out-of-range access.
    const auto deviceAt = [camera, deviceIndex]() -> std::optional<DeviceInfo> {
      const QList<DeviceInfo> devices = camera->cameraService()->enumerateDevices();
      if (deviceIndex >= devices.size()) return std::nullopt;
      return devices[deviceIndex];
    };
    const std::optional<DeviceInfo> device = deviceAt();
    // The same index may hold another device after a refresh, so the address has to match as well.
    if (!device || !device->isWifi || device->wifiAddress != address) return;
    tavisk_wifi_refresh_resolutions(address.toUtf8().constData());
    camera->refreshDevices();
    updateResolutionList(deviceIndex);
    const std::optional<DeviceInfo> refreshed = deviceAt();
    if (refreshed && refreshed->resolutions.isEmpty()) {
      scheduleWifiResolutionRetry(deviceIndex, address, attempt + 1);
    }
  });
}

// The index is used directly in the selected device's resolution list, so the resolution box must
// keep that list's order. The range checks cover a box that is being cleared or refilled, when the
// index can be -1.
void MainWindow::onResolutionChanged(int index) {
  SharedCameraViewModel* camera = cameraViewModel();
  if (camera == nullptr) return;
  const QList<DeviceInfo> devices = camera->deviceList();
  const int device = deviceCombo->currentIndex();
  if (device < 0 || device >= devices.size()) return;
  const QList<QSize>& sizes = devices[device].resolutions;
  if (index < 0 || index >= sizes.size()) return;
  camera->setPreviewSize(sizes[index]);
  qInfo() << "Resolution changed to:" << sizes[index];
}

void MainWindow::onRefreshDevicesClicked() {
  if (SharedCameraViewModel* camera = cameraViewModel()) camera->refreshDevices();
}

// The properties dialog opens only while a preview runs. exec() blocks until it is closed, so the
// dialog can live on the stack.
void MainWindow::onCameraSettingsClicked() {
  SharedCameraViewModel* camera = SharedCameraViewModel::instance();
  if (camera == nullptr || !camera->isPreviewRunning()) return;
  CameraPropertiesDialog dialog(camera->cameraService(), this);
  dialog.exec();
}

void MainWindow::onSettingsClicked() { openSettingsDialog(false); }

void MainWindow::onExportLogsClicked() { openSettingsDialog(true); }

// Shared by the settings and log export entries, which differ only in the page shown first. The
// page has to be chosen before exec(), which returns only when the dialog closes.
void MainWindow::openSettingsDialog(bool onDiagnosticsPage) {
  Application* app = Application::instance();
  if (app == nullptr || app->configService() == nullptr) return;
  SettingsDialog dialog(app->configService(), this, app->permissionService(),
                        app->diagnosticsService(), scanPedal);
  if (onDiagnosticsPage) dialog.showDiagnosticsPage();
  dialog.exec();
}

void MainWindow::onWifiBtnClicked() {
  SharedCameraViewModel* camera = SharedCameraViewModel::instance();
  Application* app = Application::instance();
  if (camera == nullptr) return;
  WifiDeviceDialog dialog(camera->cameraService(), app ? app->configService() : nullptr, this);
  const QList<DeviceInfo> devices = camera->deviceList();
  const int current = camera->currentDeviceIndex();
  // Picks the address to preselect: the current device's if it is WiFi, otherwise the first WiFi
  // device with an address. With a USB camera current and WiFi entries "" and "A" after it, "A" is
  // chosen. If none is found, the dialog keeps its own default.
  QString address;
  if (current >= 0 && current < devices.size() && devices[current].isWifi) {
    address = devices[current].wifiAddress;
  } else {
    for (const DeviceInfo& device : devices) {
      if (device.isWifi && !device.wifiAddress.isEmpty()) {
        address = device.wifiAddress;
        break;
      }
    }
  }
  if (!address.isEmpty()) dialog.setCurrentDeviceAddress(address);
  connect(&dialog, &WifiDeviceDialog::deviceAdded, this, [this, camera](const QString& added) {
    camera->refreshDevices();
    updateDeviceList();
    const int entry = deviceCombo->findData(QStringLiteral("wifi://%1").arg(added));
    if (entry < 0) return;
    deviceCombo->setCurrentIndex(entry);
    onDeviceChanged(entry);
  });
  dialog.exec();
}

// An update that is already known is shown at once without another check. Otherwise the checking
// page is set before the check starts, so it cannot cover a result that arrives straight away.
void MainWindow::onCheckUpdateClicked() {
  if (!updateService) return;
  UpdateDialog* dialog = ensureUpdateDialog();
  if (updateService->state() == Quendal::UpdateState::UpdateAvailable) {
    dialog->showUpdateAvailable(updateService->updateInfo().latestVersion);
  } else {
    dialog->showChecking();
    updateService->checkForUpdates();
  }
  dialog->showCentered();
}

// Turns by a quarter and wraps, so an angle that starts within 0 to 359 stays there: 0 becomes -90
// and then 270. The pan is reset before the picture turns.
void MainWindow::onRotateLeft() {
  previewWidget->resetPan();
  rotationAngle -= 90;
  if (rotationAngle < 0) rotationAngle += 360;
  angleLabel->setText(QString::number(static_cast<int>(rotationAngle)));
  if (SharedCameraViewModel* camera = cameraViewModel()) camera->setRotation(rotationAngle);
}

// Mirror of onRotateLeft(): 270 becomes 360 and wraps to 0, so the label never shows 360.
void MainWindow::onRotateRight() {
  previewWidget->resetPan();
  rotationAngle += 90;
  if (rotationAngle >= 360) rotationAngle -= 360;
  angleLabel->setText(QString::number(static_cast<int>(rotationAngle)));
  if (SharedCameraViewModel* camera = cameraViewModel()) camera->setRotation(rotationAngle);
}

void MainWindow::onZoomIn() { previewWidget->setZoom(previewWidget->zoom() + 0.1f); }

void MainWindow::onZoomOut() { previewWidget->setZoom(previewWidget->zoom() - 0.1f); }

// Switches between fitting the window and a zoom of 1.0. The button is left alone in full screen,
// where it stands for capture.
void MainWindow::onToggleDisplayMode() {
  const bool wasFitted = fitMode;
  fitMode = !fitMode;
  if (wasFitted) {
    previewWidget->setZoom(1.0f);
  } else {
    previewWidget->fitToWindow();
  }
  if (!fullScreen) updateDisplayModeButton();
}

// Sets the shared button to match the current state. In full screen it is the capture button and
// is disabled while the module is busy; otherwise it offers the mode a click would switch to, so
// fit mode shows the 1:1 icon. Callers must update fullScreen and fitMode first.
void MainWindow::updateDisplayModeButton() {
  if (fitWindowBtn == nullptr) return;
  fitWindowBtn->setEnabled(!(fullScreen && currentModuleBusy()));
  fitWindowBtn->setText(QString());
  const QColor colour = ThemeManager::instance()->color(QStringLiteral("icon"));
  const auto show = [this, &colour](const char* icon, const QString& tip) {
    fitWindowBtn->setIcon(
        ThemeManager::themedIcon(QString::fromLatin1(icon), colour, QSize(20, 20)));
    fitWindowBtn->setToolTip(tip);
  };
  if (fullScreen) {
    show(":/images/photo.svg", tr("拍照"));
  } else if (fitMode) {
    show(":/images/display.svg", tr("1:1 显示"));
  } else {
    show(":/images/fit_screen.svg", tr("适应屏幕"));
  }
}

// Enters or leaves full screen. Besides the window state it swaps the role of fitWindowBtn, so
// both branches must undo each other exactly.
void MainWindow::onToggleFullScreen() {
  const auto restyle = [this](bool on) {
    fullScreenBtn->setProperty("fullscreen", on);
    fullScreenBtn->setToolTip(on ? tr("退出全屏") : tr("全屏"));
    // Qt does not re-evaluate style sheet selectors when a dynamic property changes, so the button
    // is unpolished and polished again after the property is set.
    fullScreenBtn->style()->unpolish(fullScreenBtn);
    fullScreenBtn->style()->polish(fullScreenBtn);
    updateTitleButtonIcons();
  };
  if (!fullScreen) {
    fullScreen = true;
    // Geometry and maximized state are saved before anything is hidden or resized, since
    // showFullScreen() replaces both.
    savedGeometry = geometry();
    wasMaximized = isMaximized();
    setTitleBarVisible(false);
    for (QWidget* part : {moduleBar, leftPanel, rightPanel}) part->hide();
    restyle(true);
    // The old slot is disconnected before the new one is connected. Otherwise one click would both
    // capture and change the display mode, and repeated toggling would stack up connections.
    disconnect(fitWindowBtn, &QPushButton::clicked, this, &MainWindow::onToggleDisplayMode);
    connect(fitWindowBtn, &QPushButton::clicked, this, &MainWindow::onFullScreenModuleCapture);
    updateDisplayModeButton();
    showFullScreen();
    return;
  }
  fullScreen = false;
  setTitleBarVisible(true);
  for (QWidget* part : {moduleBar, leftPanel, rightPanel}) part->show();
  restyle(false);
  disconnect(fitWindowBtn, &QPushButton::clicked, this, &MainWindow::onFullScreenModuleCapture);
  connect(fitWindowBtn, &QPushButton::clicked, this, &MainWindow::onToggleDisplayMode);
  updateDisplayModeButton();
  // A window that was maximized goes back to that state and needs no geometry. For a normal one
  // the saved rectangle is applied after showNormal(), once the full-screen state is left.
  if (wasMaximized) {
    showMaximized();
  } else {
    showNormal();
    setGeometry(savedGeometry);
  }
}

// Runs the active module's own capture action from the shared button. Nothing happens while the
// model is busy or still processing a scan, so a second click cannot start an overlapping capture.
// A model of an unexpected type fails the qobject_cast and is skipped.
void MainWindow::onFullScreenModuleCapture() {
  if (moduleManager == nullptr || moduleManager->currentModule() == nullptr) return;
  BaseViewModel* model = moduleManager->currentModule()->viewModel();
  if (model == nullptr || model->isBusy() || model->isScanProcessing()) return;
  qInfo() << "Full-screen capture, module:" << moduleManager->currentType();
  switch (moduleManager->currentType()) {
    case ModuleManager::Photo:
      if (auto* photo = qobject_cast<PhotoViewModel*>(model)) photo->capture();
      break;
    case ModuleManager::Document:
      if (auto* document = qobject_cast<DocumentViewModel*>(model)) document->scan();
      break;
    case ModuleManager::Barcode:
      if (auto* barcode = qobject_cast<BarcodeViewModel*>(model)) barcode->scan();
      break;
    case ModuleManager::Whiteboard:
      if (auto* board = qobject_cast<WhiteboardViewModel*>(model)) board->captureScreen();
      break;
    case ModuleManager::BookScan:
      if (auto* book = qobject_cast<BookViewModel*>(model)) book->scan();
      break;
  }
}

// Visibility is set before layoutToolbarScrollAreas(), so that the layout sees which toolbars are
// present. The top toolbar belongs to the whiteboard module alone.
void MainWindow::onPreviewStarted() {
  cameraSettingsBtn->setEnabled(true);
  bottomToolbar->show();
  topToolbar->setVisible(currentModule == ModuleManager::Whiteboard);
  layoutToolbarScrollAreas();
  updateBusyState();
}

// Also closes the focus and watermark popups, which would otherwise stay open after the toolbars
// are gone.
void MainWindow::onPreviewStopped() {
  cameraSettingsBtn->setEnabled(false);
  bottomToolbar->hide();
  topToolbar->hide();
  layoutToolbarScrollAreas();
  focusPopup->hide();
  watermarkPopup->hide();
  updateBusyState();
}

// Chooses the text by priority: a missing camera permission comes before the device hint, since no
// device advice helps until access is granted. A hint of 0 leaves the text unchanged.
void MainWindow::updateDeviceStatusText() {
  if (deviceStatus == nullptr) return;
  deviceStatus->setAction(QString(), true);
  SharedCameraViewModel* camera = cameraViewModel();
  Application* app = Application::instance();
  if (camera != nullptr && camera->isWaitingForPermission() && !camera->isPreviewRunning() &&
      app != nullptr && app->permissionService() != nullptr) {
    // The first camera entry decides; a platform that lists none (Linux) refuses nothing.
    for (const SystemPermissionEntry& entry : app->permissionService()->permissions()) {
      if (entry.kind != SystemPermissionKind::Camera) continue;
      if (entry.state == SystemPermissionState::Allowed ||
          entry.state == SystemPermissionState::SystemManaged) {
        // Access is not the obstacle here, so this leaves only the loop and the device hint below
        // decides the text.
        break;
      }
      deviceStatus->setStatusText(entry.state == SystemPermissionState::NotRequested
                                      ? tr("正在等待摄像头授权…")
                                  : entry.state == SystemPermissionState::Restricted
                                      ? tr("摄像头受系统或组织限制")
                                      : tr("摄像头权限未允许，请在设置的“系统权限”中允许访问"));
      return;
    }
  }
  switch (deviceHint) {
    case 1:
      deviceStatus->setStatusText(tr("正在检测设备...\n若长时间没有反应，请更换USB接口或重启设备"));
      break;
    case 2:
      deviceStatus->setStatusText(tr("未检测到设备\n请连接高拍仪或检查USB连接"));
      break;
    case 3:
      deviceStatus->setStatusText(tr("设备已断开连接\n请重新连接设备"));
      break;
    default:
      break;
  }
}

// With zero or one selected image the menu acts on the clicked index; from two on it offers only
// deletion of the whole selection. The index is captured by value, and the actions run while
// exec() blocks.
void MainWindow::onImageListContextMenu(int index, const QPoint& globalPos) {
  ImageListViewModel* images =
      moduleManager != nullptr ? moduleManager->currentImageListViewModel() : nullptr;
  if (images == nullptr) return;
  QMenu menu(this);
  const QColor colour = ThemeManager::instance()->color(QStringLiteral("icon"));
  const auto icon = [&colour](const char* path) {
    return ThemeManager::themedIcon(QString::fromLatin1(path), colour, QSize(20, 20));
  };
  if (images->selectedIndices().size() < 2) {
    menu.addAction(icon(":/images/open.svg"), tr("打开"), this,
                   [this, index] { openImageWithDefaultApp(index); });
    menu.addSeparator();
    menu.addAction(icon(":/images/copy.svg"), tr("复制"), this,
                   [this, index] { copyImageToClipboard(index); });
    menu.addAction(icon(":/images/rename.svg"), tr("重命名"), this,
                   [this, index] { renameImage(index); });
    menu.addSeparator();
    menu.addAction(icon(":/images/delete.svg"), tr("删除"), this,
                   [this, index] { deleteImage(index); });
  } else {
    menu.addAction(icon(":/images/delete.svg"), tr("删除选中项"), this,
                   &MainWindow::deleteSelectedImages);
  }
  menu.exec(globalPos);
}

void MainWindow::onImageDoubleClicked(int index) { openImageWithDefaultApp(index); }

void MainWindow::onImageListSelectionChanged() {}

// Prefers the image's own file. If that has no path or no longer exists, the picture held in
// memory is written to the cache folder and opened from there.
void MainWindow::openImageWithDefaultApp(int index) {
  ImageListViewModel* images =
      moduleManager != nullptr ? moduleManager->currentImageListViewModel() : nullptr;
  if (images == nullptr) return;
  const ImageListViewModel::ImageItem item = images->itemAt(index);
  if (!item.filePath.isEmpty() && QFileInfo::exists(item.filePath)) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(item.filePath));
    return;
  }
  if (item.image.isNull()) {
    AppMessageBox::information(this, tr("提示"), tr("图像数据无效"));
    return;
  }
  // The name comes from the item's id, so an id of 7 gives temp_7.png and opening the same item
  // again overwrites that file.
  const QString temporary = AppPaths::cacheDir() + QStringLiteral("/temp_%1.png").arg(item.id);
  // QImage::save() does not create folders, so the cache folder must exist beforehand.
  QDir().mkpath(AppPaths::cacheDir());
  if (item.image.save(temporary, "PNG")) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(temporary));
  } else {
    AppMessageBox::information(this, tr("错误"), tr("无法创建临时文件"));
  }
}

// Only starts editing in the list; the file itself is renamed in onImageItemRenamed().
void MainWindow::renameImage(int index) {
  if (ImageListWidget* images = currentImageList()) images->startRename(index);
}

// Renames the file behind a list entry. Unchanged needs no action and Renamed stores the new path;
// the other outcomes show a toast and fall through to the reset at the end. While the module is
// busy the file is not touched.
void MainWindow::onImageItemRenamed(int index, const QString& newName) {
  if (currentModuleBusy() || moduleManager == nullptr) return;
  ImageListViewModel* images = moduleManager->currentImageListViewModel();
  if (images == nullptr) return;
  const QString oldPath = images->itemAt(index).filePath;
  using ImageFileCommands::RenameOutcome;
  const ImageFileCommands::RenameResult result = ImageFileCommands::renameFile(oldPath, newName);
  switch (result.outcome) {
    case RenameOutcome::Unchanged:
      return;
    case RenameOutcome::Renamed:
      images->updateFilePath(index, result.path);
      return;
    case RenameOutcome::Missing:
      ToastWidget::show(this, tr("文件不存在，无法重命名"), ToastWidget::Warning, 2000);
      break;
    case RenameOutcome::Invalid:
      ToastWidget::show(this, tr("文件名无效"), ToastWidget::Warning, 2000);
      break;
    case RenameOutcome::Exists:
      ToastWidget::show(this, tr("同名文件已存在"), ToastWidget::Warning, 2000);
      break;
    case RenameOutcome::Failed:
      ToastWidget::show(this, tr("重命名失败"), ToastWidget::Error, 2000);
      break;
  }
  images->updateFilePath(index, oldPath);  // the list shows the old name again
}

// Window shortcuts come first, then the module's keys, then the base class. In the switch, return
// consumes the key and break passes it on.
void MainWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_A:
      // A without Ctrl goes on to the module. Ctrl+A is consumed even when there is no image list.
      if (!(event->modifiers() & Qt::ControlModifier)) break;
      if (moduleManager && moduleManager->currentImageListViewModel()) {
        moduleManager->currentImageListViewModel()->selectAll();
      }
      return;
    case Qt::Key_Escape:
      // Escape only ever leaves full screen, but it is consumed in the normal window too, so the
      // module does not receive it.
      if (fullScreen) onToggleFullScreen();
      return;
    case Qt::Key_F11:
      onToggleFullScreen();
      return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      deleteSelectedImages();
      return;
    default:
      break;
  }
  // The module's own keys: capture, and the whiteboard's freeze, undo and redo.
  IModule* module = moduleManager != nullptr ? moduleManager->currentModule() : nullptr;
  if (module != nullptr && module->handleKeyPress(event->key(), event->modifiers())) return;
  FramelessWindow::keyPressEvent(event);
}

// Lets the pedal act as a click on the current page's capture button. The button is found by its
// object name "photoButton", so a page without a button of that name ignores the pedal.
void MainWindow::onPedalCapture() {
  if (!canPedalCapture()) return;
  QWidget* page = moduleSettingsStack->currentWidget();
  auto* button =
      page != nullptr ? page->findChild<QPushButton*>(QStringLiteral("photoButton")) : nullptr;
  if (button == nullptr) return;
  // Module, pedal state and button are recorded at the press, so the callback can tell whether
  // anything has changed since. The QPointer turns null if the button is destroyed.
  const int module = currentModule;
  const qint64 serial = scanPedal->stateSerial();
  const QPointer<QPushButton> guarded(button);
  // The callback answers whether the click may still go ahead. It refuses if capture is no longer
  // possible, the pedal's serial has moved on, another module is active or the button is gone.
  ScanPedalInput::triggerButton(button, [this, module, serial, guarded] {
    if (!canPedalCapture() || scanPedal->stateSerial() != serial ||
        moduleManager->currentType() != module || !guarded) {
      return false;
    }
    QWidget* current = moduleSettingsStack->currentWidget();
    // The button may still exist but sit on a page that is no longer shown, so it is looked up
    // again and must be the same object.
    if (current == nullptr ||
        current->findChild<QPushButton*>(QStringLiteral("photoButton")) != guarded) {
      return false;
    }
    qInfo() << "Scan pedal pressed: key=" << ScanPedalInput::keyDisplayName(scanPedal->binding())
            << "action=module-button-click module=" << module;
    return true;
  });
}
