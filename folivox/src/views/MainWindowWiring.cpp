// The main window's switchboard: services, the shared camera view model, the module manager
// and the module view models connected to the window's widgets, and the small handlers those
// connections run.
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include "app/Application.h"
#include "app/BarcodeModule.h"
#include "app/BookModule.h"
#include "app/DocumentModule.h"
#include "app/ModuleManager.h"
#include "app/PhotoModule.h"
#include "services/DetectionResult.h"
#include "services/OutputParams.h"
#include "services/OutputService.h"
#include "services/ScanPedalInput.h"
#include "services/SystemPermissionService.h"
#include "services/update/UpdateService.h"
#include "viewmodels/modules/BarcodeViewModel.h"
#include "viewmodels/modules/BookViewModel.h"
#include "viewmodels/modules/DocumentViewModel.h"
#include "viewmodels/modules/PhotoViewModel.h"
#include "viewmodels/shared/SelectionViewModel.h"
#include "viewmodels/shared/SharedCameraViewModel.h"
#include "views/FocusPopup.h"
#include "views/MainWindow.h"
#include "views/modules/book/BookOverlay.h"
#include "views/shared/CacheListWidget.h"
#include "views/shared/DeviceStatusLabel.h"
#include "views/shared/ImageListWidget.h"
#include "views/shared/MergeCacheWidget.h"
#include "views/shared/PopupPanel.h"
#include "views/shared/SharedPreviewWidget.h"
#include "views/shared/ToastWidget.h"
#include "views/shared/UpdateDialog.h"
#include "views/shared/WatermarkPopup.h"

// Needs the widgets, imageLists and moduleManager in place beforehand: the widgets are used
// unchecked, while a null manager or service just leaves its connections out. Run it once, because
// Qt does not merge repeated connections and a second run would make each handler fire twice.
void MainWindow::connectSignals() {
  Application* app = Application::instance();
  if (app != nullptr && app->updateService() != nullptr) connectUpdateService(app->updateService());

  connect(moduleButtonGroup, &QButtonGroup::idClicked, this, &MainWindow::onModuleButtonClicked);
  connect(titleHelpBtn, &QPushButton::clicked, this, &MainWindow::openHelp);
  connect(titleGuideBtn, &QPushButton::clicked, this, &MainWindow::startGuide);
  connect(titleSettingsBtn, &QPushButton::clicked, this, &MainWindow::showSettingsMenu);

  // In Qt 5 currentIndexChanged is overloaded, so the int version has to be picked explicitly.
  connect(deviceCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &MainWindow::onDeviceChanged);
  connect(resolutionCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &MainWindow::onResolutionChanged);
  connect(cameraSettingsBtn, &QPushButton::clicked, this, &MainWindow::onCameraSettingsClicked);
  connect(wifiBtn, &QPushButton::clicked, this, &MainWindow::onWifiBtnClicked);
  connect(focusBtn, &QPushButton::clicked, this, [this] { togglePopup(focusPopup, focusBtn); });
  connect(watermarkBtn, &QPushButton::clicked, this,
          [this] { togglePopup(watermarkPopup, watermarkBtn); });
  connect(rotateLeftBtn, &QPushButton::clicked, this, &MainWindow::onRotateLeft);
  connect(rotateRightBtn, &QPushButton::clicked, this, &MainWindow::onRotateRight);
  connect(zoomInBtn, &QPushButton::clicked, this, &MainWindow::onZoomIn);
  connect(zoomOutBtn, &QPushButton::clicked, this, &MainWindow::onZoomOut);
  connect(fitWindowBtn, &QPushButton::clicked, this, &MainWindow::onToggleDisplayMode);
  connect(fullScreenBtn, &QPushButton::clicked, this, &MainWindow::onToggleFullScreen);
  // Only the percentage is shown: 125 becomes "125%", since arg() replaces "%1" and leaves the
  // last percent sign.
  connect(previewWidget, &SharedPreviewWidget::zoomChanged, this,
          [this](float, int percent) { zoomLabel->setText(QStringLiteral("%1%").arg(percent)); });

  connect(deleteAllBtn, &QPushButton::clicked, this, &MainWindow::deleteCheckedCacheItems);
  connect(selectAllBtn, &QPushButton::toggled, this, &MainWindow::onSelectAllCacheToggled);

  if (moduleManager != nullptr && moduleManager->outputService() != nullptr) {
    connect(moduleManager->outputService(), &OutputService::saveError, this,
            &MainWindow::showSaveErrorToast);
  }
  if (moduleManager != nullptr) {
    // Detaches the preview from the outgoing module's view model before the switch;
    // onModuleChanged binds the new one afterwards.
    connect(moduleManager, &ModuleManager::moduleAboutToChange, this,
            [this] { previewWidget->bindScanViewModel(nullptr); });
    connect(moduleManager, &ModuleManager::moduleChanged, this,
            [this](ModuleManager::ModuleType type) { onModuleChanged(type); });
  }

  // qAsConst keeps the range loop from detaching the implicitly shared container.
  for (ImageListWidget* images : qAsConst(imageLists)) {
    connect(images, &ImageListWidget::contextMenuRequested, this,
            &MainWindow::onImageListContextMenu);
    connect(images, &ImageListWidget::imageDoubleClicked, this, &MainWindow::onImageDoubleClicked);
    connect(images, &ImageListWidget::itemRenamed, this, &MainWindow::onImageItemRenamed);
    connect(images, &ImageListWidget::selectionChanged, this,
            &MainWindow::onImageListSelectionChanged);
  }

  if (SharedCameraViewModel* camera = cameraViewModel()) connectCamera(camera);

  connect(choiceBtn, &QPushButton::clicked, this, &MainWindow::chooseSaveFolder);
  connect(browseBtn, &QPushButton::clicked, this, &MainWindow::showSaveFolder);
  // Runs from the event loop 100 ms later, after this function has returned; with the window as
  // receiver, the call is dropped if the window is destroyed first.
  QTimer::singleShot(100, this, &MainWindow::updatePathLabel);

  connectPhotoModuleSignals();
  connectDocumentModuleSignals();
  connectBarcodeModuleSignals();
  connectWhiteboardToolbar();
}

// The dialog is obtained only once an update is available. The other handlers skip their work
// while there is none, so progress or a failure before that point shows nothing.
void MainWindow::connectUpdateService(Quendal::UpdateService* updates) {
  using Quendal::UpdateService;
  using Quendal::UpdateState;
  // Kept so that the progress handler can ask for the state at the moment a signal arrives.
  updateService = updates;
  connect(updates, &UpdateService::updateAvailable, this, [this](const Quendal::UpdateInfo& info) {
    UpdateDialog* dialog = ensureUpdateDialog();
    dialog->showUpdateAvailable(info.latestVersion);
    // A dialog already on screen only changes its content and is not centred again, so it stays
    // where the user moved it.
    if (dialog->isHidden()) dialog->showCentered();
  });
  connect(
      updates, &UpdateService::downloadProgress, this,
      [this](qint64 received, qint64 total, bool showSizes) {
        // A progress signal that arrives after the download state has ended must not replace the
        // ready or busy display.
        if (updateDialog && updateService && updateService->state() == UpdateState::Downloading) {
          updateDialog->showDownloadProgress(received, total, showSizes);
        }
      });
  connect(updates, &UpdateService::updateReady, this, [this] {
    if (updateDialog) updateDialog->showReady();
  });
  connect(updates, &UpdateService::updateFailed, this, [this](const QString& message) {
    if (!updateDialog) return;
    updateDialog->showError(tr("更新失败: %1").arg(message));
    updateDialog->showCancelled();
  });
  connect(updates, &UpdateService::prepareStageChanged, this, [this](const QString& stage) {
    if (updateDialog) updateDialog->showUpdating(stage);
  });
  connect(updates, &UpdateService::stateChanged, this, [this](UpdateState state) {
    if (!updateDialog) return;
    // Going back to Idle is reported as being up to date, but only while the dialog is visible;
    // with a hidden dialog the change passes silently.
    if (state == UpdateState::Idle && updateDialog->isVisible()) {
      updateDialog->showError(tr("当前已是最新版本"));
    } else if (state == UpdateState::Verifying || state == UpdateState::PreparingPatch ||
               state == UpdateState::Applying) {
      updateDialog->showBusy(tr("正在准备更新..."));
    }
  });
}

// Ties the device widgets and the preview to the camera view model, then loads the first device
// list. The lambdas use the window's widgets and the camera directly, so both have to exist when
// this is called.
void MainWindow::connectCamera(SharedCameraViewModel* camera) {
  // A permission change can alter what the status text has to say even though no device changed.
  // Without a permission service only this connection is left out.
  if (Application* app = Application::instance(); app && app->permissionService()) {
    connect(app->permissionService(), &SystemPermissionService::permissionsChanged, this,
            &MainWindow::updateDeviceStatusText);
  }
  connect(camera, &SharedCameraViewModel::errorOccurred, this, &MainWindow::updateDeviceStatusText);
  connect(camera, &SharedCameraViewModel::deviceListChanged, this, &MainWindow::updateDeviceList);
  // The signal carries no value, so the handler asks the camera. The status label and a running
  // preview exclude each other.
  connect(camera, &SharedCameraViewModel::previewStateChanged, this, [this, camera] {
    const bool running = camera->isPreviewRunning();
    deviceStatus->setVisible(!running);
    if (running) {
      onPreviewStarted();
    } else {
      onPreviewStopped();
    }
  });
  connect(camera, &SharedCameraViewModel::deviceAdded, this,
          [this](const DeviceInfo& device) { showDeviceToast(device, true); });
  connect(camera, &SharedCameraViewModel::deviceRemoved, this,
          [this](const DeviceInfo& device) { showDeviceToast(device, false); });
  // Losing the device in use does what a stopped preview does, and also drops what belonged to
  // that device: its last frame, its resolutions and the selection drawn on its picture.
  connect(camera, &SharedCameraViewModel::currentDeviceDisconnected, this, [this] {
    deviceHint = 3;
    updateDeviceStatusText();
    deviceStatus->show();
    onPreviewStopped();
    previewWidget->clearFrame();
    // Clearing a filled combo moves its index to -1, which reaches onResolutionChanged through the
    // connection made in connectSignals.
    resolutionCombo->clear();
    if (moduleManager && moduleManager->selectionViewModel()) {
      moduleManager->selectionViewModel()->clearSelection();
    }
  });
  // The connections above come first so that signals sent during the refresh are not missed. The
  // direct updateDeviceList call fills the list even if the refresh reports no change.
  camera->refreshDevices();
  updateDeviceList();
}

void MainWindow::showDeviceToast(const DeviceInfo& device, bool added) {
  if (added) {
    qInfo() << "New device detected:" << device.name;
  } else {
    qInfo() << "Device removed:" << device.name << device.id;
  }
  // The label falls back step by step: the name, then the WiFi address for a wireless device, then
  // the id. A wired device without a name goes straight to its id.
  QString name = device.name;
  if (name.isEmpty() && device.isWifi) name = device.wifiAddress;
  if (name.isEmpty()) name = device.id;
  // Four whole sentences rather than joined pieces, so that each can be translated on its own; the
  // name is filled in after the translation.
  const QString text = added ? (device.isWifi ? tr("WiFi 设备已连接：%1") : tr("设备已连接：%1"))
                             : (device.isWifi ? tr("WiFi 设备已断开：%1") : tr("设备已断开：%1"));
  ToastWidget::show(this, text.arg(name), added ? ToastWidget::Success : ToastWidget::Warning,
                    2000);
}

// Closes a visible popup or opens a hidden one at its button. A widget that is not a PopupPanel
// can be hidden here but not opened.
void MainWindow::togglePopup(QWidget* popup, QPushButton* button) {
  if (popup == nullptr) return;
  if (popup->isVisible()) {
    popup->hide();
    return;
  }
  if (auto* panel = qobject_cast<PopupPanel*>(popup)) {
    // The anchor is the middle of the button, 5 pixels above its top edge, in screen coordinates:
    // a button 80 wide gives the local point (40, -5).
    panel->showAt(button->mapToGlobal(QPoint(button->width() / 2, -5)));
  }
}

// Runs after the manager has switched. It first removes what the previous module left on the
// preview, then swaps the panel and overlay, and binds the new view model last. It uses
// moduleManager unchecked, which holds for the moduleChanged connection because that is made only
// with a manager present.
void MainWindow::onModuleChanged(int type) {
  // Set before anything else, because the scan mode handlers compare against this field to decide
  // whether their module is showing.
  currentModule = type;
  // Checking a button in code does not emit idClicked, so this does not lead back into
  // onModuleButtonClicked. A type without a button is skipped.
  if (type >= 0 && type < moduleButtons.size()) moduleButtons[type]->setChecked(true);
  previewWidget->clearDetectionPolygon();
  previewWidget->clearDetectionPolygons();
  previewWidget->clearSelectionOutline();
  previewWidget->setSelectionEnabled(false);
  if (moduleManager->selectionViewModel()) moduleManager->selectionViewModel()->clearSelection();
  updateModulePanel(type);
  installModuleOverlay();
  // Whiteboard gets no view model here, so the null binding made on moduleAboutToChange stays in
  // force.
  if (type != ModuleManager::Whiteboard) {
    IModule* module = moduleManager->currentModule();
    SharedPreviewWidget::SweepShape sweepShape;
    // A book scan sweeps over the pages the overlay shows.
    if (auto* book = dynamic_cast<BookModule*>(module)) {
      // The function can be called long after this method returns. The QPointer turns null once
      // the overlay is deleted, and the result is then an empty path instead of a dangling access.
      if (auto* overlay = qobject_cast<BookOverlay*>(book->overlay()))
        sweepShape = [overlay = QPointer<BookOverlay>(overlay)] {
          return overlay != nullptr ? overlay->pictureRegionClipPath() : QPainterPath();
        };
    }
    // For modules other than the book scan, sweepShape is still empty when it is handed over.
    previewWidget->bindScanViewModel(module != nullptr ? module->viewModel() : nullptr,
                                     std::move(sweepShape));
  }
  populateModuleSettingsPage(type);
  // value() gives null for a type without its own list, and the stack then keeps its current page.
  if (ImageListWidget* images = imageLists.value(type)) imageListStack->setCurrentWidget(images);
  updatePathLabel();
}

// Works for view models that have both detection signals. The type is captured when connecting and
// compared with the manager's current one for each result; otherwise a late result from a module
// just left would be drawn after onModuleChanged had cleared the preview.
template <typename ViewModel>
void MainWindow::forwardDetections(ViewModel* model, int type) {
  connect(model, &ViewModel::detectionUpdated, this, [this, type](const DetectionResult& result) {
    if (moduleManager->currentType() != type) return;
    previewWidget->setDetectionPolygon(result.polygon, result.valid);
  });
  connect(model, &ViewModel::multiDetectionUpdated, this,
          [this, type](const MultiDetectionResult& results) {
            if (moduleManager->currentType() != type) return;
            QVector<QPolygonF> polygons;
            for (const DetectionResult& result : results) {
              // Drops invalid results and shapes with fewer than four points: a triangle is left
              // out, a quadrilateral stays. The list is passed on even when nothing qualifies.
              if (result.valid && result.polygon.size() > 3) polygons << result.polygon;
            }
            previewWidget->setDetectionPolygons(polygons);
          });
}

// Switches the preview between detected outlines and one the user draws. Changes made while
// another module is current are ignored, so they cannot enable selection on the wrong module's
// preview.
template <typename ViewModel>
void MainWindow::followCropSelection(ViewModel* model, int type) {
  connect(model, &ViewModel::cropSelectionChanged, this, [this, model, type] {
    if (moduleManager->currentType() != type) return;
    previewWidget->clearDetectionPolygon();
    previewWidget->clearDetectionPolygons();
    // The cast to int lets view models with different enum types share the same two crop
    // constants.
    const int crop = static_cast<int>(model->cropSelection());
    const bool custom = crop == CropCustomPolygon || crop == CropCustomRectangle;
    previewWidget->setSelectionEnabled(custom);
    // Changing from a custom polygon to a custom rectangle keeps the drawn outline; going to any
    // other crop removes it.
    if (!custom) previewWidget->clearSelectionOutline();
  });
}

// Leaves quietly when the manager, the module or its view model is missing, since dynamic_cast of
// a null pointer gives null. The other module functions follow the same pattern.
void MainWindow::connectPhotoModuleSignals() {
  if (moduleManager == nullptr) return;
  auto* module = dynamic_cast<PhotoModule*>(moduleManager->getModule(ModuleManager::Photo));
  PhotoViewModel* model = module != nullptr ? module->photoViewModel() : nullptr;
  if (model == nullptr) return;
  registerModuleViewModel(ModuleManager::Photo, model);
  forwardDetections(model, ModuleManager::Photo);
  // Failed captures (a full disk) must reach the user in whatever view is showing.
  connect(model, &BaseViewModel::errorOccurred, this, &MainWindow::showModuleErrorToast);
  // Unlike followCropSelection, this removes only the detected outlines and leaves the selection
  // outline and its enabled state alone.
  connect(model, &PhotoViewModel::cropModeChanged, this, [this] {
    if (moduleManager->currentType() != ModuleManager::Photo) return;
    previewWidget->clearDetectionPolygon();
    previewWidget->clearDetectionPolygons();
  });
  // The selection view model comes from the manager, not from the Photo module; it is the same one
  // onModuleChanged clears on a switch.
  if (SelectionViewModel* selection = moduleManager->selectionViewModel()) {
    previewWidget->bindSelectionViewModel(selection);
    // This handler only logs the finished polygon and changes no state.
    connect(previewWidget, &SharedPreviewWidget::selectionCompleted, this,
            [model](const QPolygonF& polygon) {
              if (model->cropMode() == 3 || model->cropMode() == 4) {
                qDebug() << "Custom selection completed, polygon points:" << polygon.size();
              }
            });
  }
  qInfo() << "Photo module signals connected";
}

void MainWindow::connectDocumentModuleSignals() {
  if (moduleManager == nullptr) return;
  auto* module = dynamic_cast<DocumentModule*>(moduleManager->getModule(ModuleManager::Document));
  DocumentViewModel* model = module != nullptr ? module->documentViewModel() : nullptr;
  if (model == nullptr) return;
  registerModuleViewModel(ModuleManager::Document, model);
  forwardDetections(model, ModuleManager::Document);
  connect(model, &BaseViewModel::errorOccurred, this, &MainWindow::showModuleErrorToast);
  followCropSelection(model, ModuleManager::Document);
  // Checked against currentModule, so a scan mode changed while another module is showing does not
  // swap the cache panel.
  connect(model, &DocumentViewModel::scanModeChanged, this, [this, model] {
    if (currentModule == ModuleManager::Document) showDocumentCacheFor(model->scanMode());
  });
  // The module has two separate caches, each with its own widget; one that is missing leaves its
  // widget without a new view model.
  if (module->documentCache()) documentCacheList->setViewModel(module->documentCache());
  if (module->idCardCache()) mergeCache->setViewModel(module->idCardCache());
  qInfo() << "Document module signals connected";
}

void MainWindow::connectBarcodeModuleSignals() {
  if (moduleManager == nullptr) return;
  auto* module = dynamic_cast<BarcodeModule*>(moduleManager->getModule(ModuleManager::Barcode));
  BarcodeViewModel* model = module != nullptr ? module->barcodeViewModel() : nullptr;
  if (model == nullptr) return;
  registerModuleViewModel(ModuleManager::Barcode, model);
  forwardDetections(model, ModuleManager::Barcode);
  followCropSelection(model, ModuleManager::Barcode);
  // Barcode messages are dropped once another module is current, unlike Photo and Document errors,
  // which are shown in whatever view is open.
  connect(model, &BarcodeViewModel::toastRequested, this, [this](const QString& text, int level) {
    if (moduleManager->currentType() == ModuleManager::Barcode) {
      ToastWidget::show(this, text, level, 2000);
    }
  });
  qInfo() << "Barcode module signals connected";
}

// Messages go through bookMessages instead of separate toasts, so a later success can take back an
// earlier error.
void MainWindow::connectBookModuleSignals() {
  if (moduleManager == nullptr) return;
  auto* module = dynamic_cast<BookModule*>(moduleManager->getModule(ModuleManager::BookScan));
  BookViewModel* model = module != nullptr ? module->bookViewModel() : nullptr;
  if (model == nullptr) return;
  registerModuleViewModel(ModuleManager::BookScan, model);
  // One message at a time, until closed or followed by the next outcome.
  connect(model, &BookViewModel::errorOccurred, this,
          [this](const QString& text) { bookMessages.show(text, ToastWidget::Error); });
  connect(model, &BookViewModel::noticeRequested, this,
          [this](const QString& text, int level) { bookMessages.show(text, level); });
  // Only a scan that produced a picture clears the message; a null page leaves the last one
  // standing.
  connect(model, &BookViewModel::scanCompleted, this, [this](const QImage& page) {
    if (!page.isNull()) bookMessages.clear();
  });
  connect(model, &BookViewModel::exportCompleted, this, [this] { bookMessages.clear(); });
  if (module->cacheList()) bookCacheList->setViewModel(module->cacheList());
  connect(model, &BookViewModel::scanModeChanged, this, [this, model] {
    if (currentModule == ModuleManager::BookScan) showBookCacheFor(int(model->scanMode()));
  });
  // The busy state itself is not used; its change is only the moment to work out again whether the
  // toolbars show. They need a running preview, and without a camera they are hidden.
  connect(model, &BaseViewModel::busyChanged, this, [this] {
    SharedCameraViewModel* camera = cameraViewModel();
    setToolbarsVisible(camera != nullptr && camera->isPreviewRunning());
  });
}

// Tells whether a pedal press may trigger a capture now. All conditions must hold, and the null
// checks come before the pointers are used.
bool MainWindow::canPedalCapture() const {
  if (scanPedal == nullptr || !scanPedal->isEnabled() || scanPedal->isLearning() ||
      scanPedal->bindingStatus() != 5) {
    return false;
  }
  if (moduleManager == nullptr || moduleSettingsStack == nullptr) return false;
  if (!isVisible() || isMinimized()) return false;
  // The pedal works without looking at the screen, so a press must not act behind another program,
  // a dialog, or an open menu or combo list.
  if (QGuiApplication::applicationState() != Qt::ApplicationActive || !isActiveWindow() ||
      QApplication::activeModalWidget() != nullptr ||
      QApplication::activePopupWidget() != nullptr) {
    return false;
  }
  IModule* module = moduleManager->currentModule();
  BaseViewModel* model = module != nullptr ? module->viewModel() : nullptr;
  // A module that is still working or stopping refuses the press rather than queuing it.
  return model != nullptr && !model->isBusy() && !model->isStopping();
}

// Acts only on resizes of the two widgets it compares against, and passes the event on to the base
// class in every case, so nothing is swallowed here.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == previewContainer) layoutToolbarScrollAreas();
    if (watched == previewWidget) {
      // The layers are not in a layout, so they are resized by hand. rect() starts at (0, 0): a
      // preview of 800 by 600 gives a layer of the same size at its top left corner. Deleted
      // layers are null and skipped.
      for (const QPointer<QWidget>& layer : {currentOverlay, currentModuleView}) {
        if (layer) layer->setGeometry(previewWidget->rect());
      }
    }
  }
  return FramelessWindow::eventFilter(watched, event);
}

void MainWindow::changeEvent(QEvent* event) {
  // While guideDialog does not exist yet, the retranslation is skipped, but the base class still
  // receives the event.
  if (event->type() == QEvent::LanguageChange && guideDialog != nullptr) {
    retranslateUi();
    for (int i = 0; i < moduleSettingsStack->count(); ++i) {
      QWidget* page = moduleSettingsStack->widget(i);
      // Reaches the direct children first and then the page itself, for hidden pages of the stack
      // as well as the visible one.
      for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // sendEvent delivers at once and does not take ownership, so an event on the stack is
        // enough; each receiver gets a fresh one.
        QEvent copy(QEvent::LanguageChange);
        QCoreApplication::sendEvent(child, &copy);
      }
      QEvent copy(QEvent::LanguageChange);
      QCoreApplication::sendEvent(page, &copy);
    }
    for (QWidget* toolbar : {topToolbar, bottomToolbar}) {
      QEvent copy(QEvent::LanguageChange);
      QCoreApplication::sendEvent(toolbar, &copy);
    }
  }
  FramelessWindow::changeEvent(event);
}

// Closing is accepted without asking, and the base class handler is not called.
void MainWindow::closeEvent(QCloseEvent* event) { event->accept(); }
