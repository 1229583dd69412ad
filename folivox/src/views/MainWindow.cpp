#include "views/MainWindow.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/DocumentModule.h"
#include "app/ModuleManager.h"
#include "app/PhotoModule.h"
#include "app/WhiteboardModule.h"
#include "services/update/UpdateService.h"
#include "viewmodels/shared/SharedCameraViewModel.h"
#include "views/modules/document/DocumentSettingsPanel.h"
#include "views/modules/photo/PhotoSettingsPanel.h"
#include "views/modules/whiteboard/WhiteboardSettingsPanel.h"
#include "views/shared/UpdateDialog.h"

namespace {

QLabel* placeholder(const QString& text, const char* objectName) {
  auto* label = new QLabel(text);
  label->setObjectName(QString::fromLatin1(objectName));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

QFrame* panel(const char* objectName, int width) {
  auto* frame = new QFrame;
  frame->setObjectName(QString::fromLatin1(objectName));
  if (width > 0) frame->setFixedWidth(width);
  return frame;
}

}  // namespace

MainWindow::MainWindow(ModuleManager* modules, QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(QCoreApplication::applicationName());
  setProperty("dpiScrollableWindow", true);  // the panels scroll by themselves
  QSize size(1280, 800);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    size = size.boundedTo(screen->availableGeometry().size());
  }
  resize(size);

  auto* central = new QWidget;
  central->setObjectName(QStringLiteral("centralWidget"));
  auto* rootLayout = new QVBoxLayout(central);
  rootLayout->setContentsMargins(0, 0, 0, 0);
  rootLayout->setSpacing(0);
  rootLayout->addWidget(buildModuleBar(modules));

  auto* body = new QHBoxLayout;
  body->setContentsMargins(12, 12, 12, 12);
  body->setSpacing(12);

  QFrame* left = panel("leftPanel", 240);
  auto* leftLayout = new QVBoxLayout(left);
  auto* devicesTitle = new QLabel(tr("Cameras"));
  devicesTitle->setObjectName(QStringLiteral("panelTitle"));
  leftLayout->addWidget(devicesTitle);
  leftLayout->addWidget(placeholder(tr("No camera connected"), "emptyHint"), 1);
  body->addWidget(left);

  QFrame* centre = panel("centerPanel", 0);
  auto* centreLayout = new QVBoxLayout(centre);
  previewLayout_ = new QGridLayout;
  previewLayout_->addWidget(
      placeholder(tr("Connect a document camera to see its live image"), "previewPlaceholder"), 0,
      0);
  centreLayout->addLayout(previewLayout_, 1);
  auto* capture = new QPushButton(tr("Capture"));
  capture->setObjectName(QStringLiteral("captureButton"));
  capture->setEnabled(false);
  centreLayout->addWidget(capture, 0, Qt::AlignHCenter);
  body->addWidget(centre, 1);

  QFrame* right = panel("rightPanel", 280);
  auto* rightLayout = new QVBoxLayout(right);
  settingsStack_ = new QStackedWidget;
  emptySettings_ = new QWidget;
  auto* emptyLayout = new QVBoxLayout(emptySettings_);
  auto* settingsTitle = new QLabel(tr("Settings"));
  settingsTitle->setObjectName(QStringLiteral("panelTitle"));
  emptyLayout->addWidget(settingsTitle);
  emptyLayout->addStretch(1);
  settingsStack_->addWidget(emptySettings_);
  rightLayout->addWidget(settingsStack_);
  body->addWidget(right);

  rootLayout->addLayout(body, 1);
  setCentralWidget(central);
  if (modules != nullptr) {
    connect(modules, &ModuleManager::moduleChanged, this, [this, modules] { showModule(modules); });
    showModule(modules);
    connectCamera(modules->cameraViewModel());
  }
}

// Until the window has its device list: the first listed camera is opened and previewed, at
// start and whenever the list changes while no camera is chosen.
void MainWindow::connectCamera(SharedCameraViewModel* camera) {
  const auto previewFirst = [camera] {
    if (camera->currentDeviceIndex() >= 0 || camera->deviceList().isEmpty()) return;
    camera->setCurrentDeviceIndex(0);
    camera->startPreview();
  };
  connect(camera, &SharedCameraViewModel::deviceListChanged, this, previewFirst);
  camera->refreshDevices();
}

void MainWindow::showModule(ModuleManager* modules) {
  IModule* module = modules->currentModule();
  QWidget* overlay = module ? module->overlay() : nullptr;
  for (int i = 0; i < previewLayout_->count(); ++i) {
    QWidget* item = previewLayout_->itemAt(i)->widget();
    if (item != nullptr && item->objectName() != QLatin1String("previewPlaceholder")) {
      item->setVisible(item == overlay);
    }
  }
  if (overlay != nullptr && overlay->parentWidget() == nullptr) {
    previewLayout_->addWidget(overlay, 0, 0);
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);  // clicks belong to the preview
    overlay->show();
  }

  // Photo, document and whiteboard show their panel; barcode and book offer only the generic
  // settings widget, which is empty.
  QWidget* settings = module ? module->settingsWidget() : nullptr;
  if (auto* photo = dynamic_cast<PhotoModule*>(module)) settings = photo->settingsPanel();
  if (auto* document = dynamic_cast<DocumentModule*>(module)) settings = document->settingsPanel();
  if (auto* board = dynamic_cast<WhiteboardModule*>(module)) settings = board->settingsPanel();
  if (settings == nullptr) settings = emptySettings_;
  if (settingsStack_->indexOf(settings) < 0) settingsStack_->addWidget(settings);
  settingsStack_->setCurrentWidget(settings);
}

QWidget* MainWindow::buildModuleBar(ModuleManager* modules) {
  auto* bar = new QFrame;
  bar->setObjectName(QStringLiteral("moduleBar"));
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(16, 8, 16, 8);
  auto* title = new QLabel(QCoreApplication::applicationName());
  title->setObjectName(QStringLiteral("appTitle"));
  layout->addWidget(title);
  layout->addSpacing(24);

  const std::pair<ModuleManager::ModuleType, QString> entries[] = {
      {ModuleManager::Photo, tr("Photo")},
      {ModuleManager::Document, tr("Document")},
      {ModuleManager::Barcode, tr("Barcode")},
      {ModuleManager::Whiteboard, tr("Whiteboard")},
      {ModuleManager::BookScan, tr("Book")}};
  moduleButtons_.setExclusive(true);
  for (const auto& [type, text] : entries) {
    auto* button = new QPushButton(text);
    button->setObjectName(QStringLiteral("moduleButton"));
    button->setCheckable(true);
    button->setChecked(type == ModuleManager::Photo);
    moduleButtons_.addButton(button, type);
    layout->addWidget(button);
  }
  layout->addStretch(1);
  if (modules != nullptr) {
    connect(&moduleButtons_, &QButtonGroup::idClicked, modules, [modules](int id) {
      modules->switchModule(static_cast<ModuleManager::ModuleType>(id));
    });
    connect(modules, &ModuleManager::moduleChanged, this, [this](ModuleManager::ModuleType type) {
      if (QAbstractButton* button = moduleButtons_.button(type)) button->setChecked(true);
    });
  }
  return bar;
}

void MainWindow::attachUpdateService(Quendal::UpdateService* updates) {
  using Quendal::UpdateService;
  using Quendal::UpdateState;
  updates_ = updates;
  connect(updates, &UpdateService::updateAvailable, this, [this](const Quendal::UpdateInfo& info) {
    UpdateDialog* dialog = ensureUpdateDialog();
    dialog->showUpdateAvailable(info.latestVersion);
    if (dialog->isHidden()) dialog->showCentered();
  });
  connect(updates, &UpdateService::downloadProgress, this,
          [this](qint64 received, qint64 total, bool showSizeDetails) {
            if (updateDialog_ && updates_->state() == UpdateState::Downloading) {
              updateDialog_->showDownloadProgress(received, total, showSizeDetails);
            }
          });
  connect(updates, &UpdateService::prepareStageChanged, this, [this](const QString& stage) {
    if (updateDialog_) updateDialog_->showUpdating(stage);
  });
  connect(updates, &UpdateService::updateReady, this, [this] {
    if (updateDialog_) updateDialog_->showReady();
  });
  connect(updates, &UpdateService::updateFailed, this, [this](const QString& error) {
    if (!updateDialog_) return;
    updateDialog_->showError(tr("更新失败: %1").arg(error));
    updateDialog_->showCancelled();
  });
  connect(updates, &UpdateService::stateChanged, this, [this](UpdateState state) {
    if (!updateDialog_) return;
    if (state == UpdateState::Idle && updateDialog_->isVisible()) {
      updateDialog_->showError(tr("当前已是最新版本"));
    } else if (state == UpdateState::Verifying || state == UpdateState::PreparingPatch ||
               state == UpdateState::Applying) {
      updateDialog_->showBusy(tr("正在准备更新..."));
    }
  });
}

UpdateDialog* MainWindow::ensureUpdateDialog() {
  if (updateDialog_) return updateDialog_;
  updateDialog_ = new UpdateDialog(this);
  connect(updateDialog_, &UpdateDialog::updateAccepted, this, [this] {
    if (!updates_) return;
    if (updates_->state() == Quendal::UpdateState::UpdateAvailable) {
      updates_->startUpdate();
    } else if (updates_->state() == Quendal::UpdateState::ReadyToApply) {
      updates_->launchHelper();
    } else {
      qInfo() << "Update accepted ignored, state:" << static_cast<int>(updates_->state());
    }
  });
  connect(updateDialog_, &UpdateDialog::cancelRequested, this, [this] {
    if (updates_) updates_->cancelUpdate();
    updateDialog_->showCancelled();
  });
  return updateDialog_;
}

void MainWindow::checkForUpdates() {
  UpdateDialog* dialog = ensureUpdateDialog();
  if (updates_ && updates_->state() == Quendal::UpdateState::UpdateAvailable) {
    dialog->showUpdateAvailable(updates_->updateInfo().latestVersion);
  } else {
    dialog->showChecking();
    if (updates_) updates_->checkForUpdates();
  }
  dialog->showCentered();
}
