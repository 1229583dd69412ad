// The main window's user commands: the settings menu, title-bar icons, language checks, the
// whiteboard tools, the image commands with their confirmations, the cache column's buttons,
// the save-folder buttons, the placeholder settings page and the update dialog.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDebug>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "app/Application.h"
#include "app/ModuleManager.h"
#include "app/PhotoModule.h"
#include "app/WhiteboardModule.h"
#include "services/ConfigService.h"
#include "services/update/UpdateService.h"
#include "utils/AppPaths.h"
#include "viewmodels/modules/PhotoViewModel.h"
#include "viewmodels/modules/WhiteboardViewModel.h"
#include "viewmodels/shared/ImageListViewModel.h"
#include "viewmodels/shared/SharedCameraViewModel.h"
#include "views/ImageFileCommands.h"
#include "views/LanguageTable.h"
#include "views/MainWindow.h"
#include "views/ThemeManager.h"
#include "views/modules/whiteboard/WhiteboardView.h"
#include "views/shared/AppMessageBox.h"
#include "views/shared/CacheListWidget.h"
#include "views/shared/ImageListWidget.h"
#include "views/shared/PopupPanel.h"
#include "views/shared/ToastWidget.h"
#include "views/shared/UpdateDialog.h"

namespace {

// The gear of settings.svg without its ring: a square of the picture's content box.
QIcon settingsIcon(const QColor& colour, const QSize& size) {
  return ThemeManager::themedIconRegion(QStringLiteral(":/icons/settings.svg"), colour, size, 100,
                                        100, 824, 824, 503.04, 512.0, 157.517);
}

// Makes a square icon in the given colour; 16 pixels suits menu entries, while the title bar
// passes 20 for its larger buttons. The path is read as Latin-1, so it must stay plain ASCII.
QIcon themed(const char* path, const QColor& colour, int side = 16) {
  return ThemeManager::themedIcon(QString::fromLatin1(path), colour, QSize(side, side));
}

}  // namespace

// Builds the whole menu anew on each call, so its texts and icon colours match the language and
// theme in force at that moment. The actions and submenus belong to the local menu and go with it
// when the function returns.
void MainWindow::showSettingsMenu() {
  ThemeManager* themes = ThemeManager::instance();
  const QColor icon = themes->color(QStringLiteral("icon"));
  QMenu menu(this);
  menu.setMinimumWidth(220);
  menu.addAction(settingsIcon(icon, QSize(16, 16)), tr("设置"), this,
                 &MainWindow::onSettingsClicked);
  QMenu* theme = menu.addMenu(themed(":/icons/menu-theme.svg", icon), tr("主题"));
  theme->setMinimumWidth(200);
  QAction* light = theme->addAction(themed(":/icons/menu-light.svg", icon), tr("浅色"), this, [] {
    ThemeManager::instance()->setTheme(ThemeManager::Light);
  });
  QAction* dark = theme->addAction(themed(":/icons/menu-dark.svg", icon), tr("深色"), this,
                                   [] { ThemeManager::instance()->setTheme(ThemeManager::Dark); });
  // An action has to be checkable before a check mark can show. The two marks are taken from the
  // current mode each time the menu is built, so no action group is needed to keep them exclusive.
  light->setCheckable(true);
  dark->setCheckable(true);
  light->setChecked(themes->mode() == ThemeManager::Light);
  dark->setChecked(themes->mode() == ThemeManager::Dark);
  menu.addAction(themed(":/icons/menu-update.svg", icon), tr("检查更新"), this,
                 &MainWindow::onCheckUpdateClicked);
  QMenu* exports = menu.addMenu(themed(":/icons/menu-export.svg", icon), tr("导出"));
  exports->setMinimumWidth(200);
  exports->addAction(themed(":/icons/menu-export-logs.svg", icon), tr("日志与诊断"), this,
                     &MainWindow::onExportLogsClicked);
  // The menu opens with its top-left corner at the button's bottom-left corner. exec() returns
  // only once the menu is closed, which is what lets it live on the stack.
  menu.exec(titleSettingsBtn->mapToGlobal(QPoint(0, titleSettingsBtn->height())));
}

// Redraws every title-bar, device-list and toolbar icon in the current theme's colours. Icons are
// rendered pictures with the colour baked in, so they don't follow a theme change by themselves
// and this has to run again after one.
void MainWindow::updateTitleButtonIcons() {
  ThemeManager* themes = ThemeManager::instance();
  const QColor icon = themes->color(QStringLiteral("icon"));
  const auto set = [](QPushButton* button, const QIcon& picture, int side) {
    // A button that hasn't been built is skipped, so the function can run with only part of the
    // window in place.
    if (button == nullptr) return;
    button->setIcon(picture);
    button->setIconSize(QSize(side, side));
  };
  set(titleGuideBtn, themed(":/icons/guide.svg", icon, 20), 20);
  set(titleHelpBtn, themed(":/icons/help.svg", icon, 20), 20);
  set(titleLanguageBtn, themed(":/icons/language.svg", icon, 16), 16);
  set(titleSettingsBtn, settingsIcon(icon, QSize(20, 20)), 20);
  // The Wi-Fi button takes the text colour in the dark theme and the ordinary icon colour in any
  // other mode.
  const QColor wifi =
      themes->mode() == ThemeManager::Dark ? themes->color(QStringLiteral("text")) : icon;
  set(wifiBtn, themed(":/icons/wifi.svg", wifi, 18), 18);
  // Each entry's kind is read back from its own data, so no device lookup is needed here. An entry
  // without that data reads as false and gets the camera picture.
  for (int i = 0; deviceCombo != nullptr && i < deviceCombo->count(); ++i) {
    deviceCombo->setItemIcon(i, deviceIcon(deviceCombo->itemData(i, kWifiDeviceRole).toBool()));
  }
  // The floating toolbars' buttons, named after their pictures in ":/images".
  for (QWidget* toolbar : {bottomToolbar, topToolbar}) {
    if (toolbar == nullptr) continue;
    for (QPushButton* button : toolbar->findChildren<QPushButton*>()) {
      // The picture's file name is derived from the object name in three steps: a trailing "Btn"
      // is dropped, an underscore goes between a lower-case letter and a capital, and the rest is
      // lowered. A button named rotateLeftBtn becomes rotateLeft, then rotate_Left, then
      // rotate_left, and loads ":/images/rotate_left.svg". Renaming a toolbar button therefore
      // changes the picture it asks for.
      QString picture = button->objectName();
      if (button == fitWindowBtn) continue;  // follows the display mode
      // In full screen this button offers the way back. The substituted name has no "Btn" ending
      // and no capitals, so the steps below leave it unchanged.
      if (button == fullScreenBtn && fullScreen) picture = QStringLiteral("exit_full_screen");
      picture.replace(QRegularExpression(QStringLiteral("Btn$")), QString());
      picture.replace(QRegularExpression(QStringLiteral("([a-z])([A-Z])")),
                      QStringLiteral("\\1_\\2"));
      picture = picture.toLower();
      set(button,
          ThemeManager::themedIcon(QStringLiteral(":/images/%1.svg").arg(picture), icon,
                                   QSize(20, 20)),
          20);
    }
  }
  // The fit-window button was left out of the loop above, so its picture is brought up to date
  // here.
  updateDisplayModeButton();
}

// Shared by the refresh in updateTitleButtonIcons() and by code that needs the picture of a single
// entry, so both kinds of camera look the same wherever they are set.
QIcon MainWindow::deviceIcon(bool wifi) const {
  return themed(wifi ? ":/icons/wifi.svg" : ":/icons/camera.svg",
                ThemeManager::instance()->color(QStringLiteral("icon")));
}

// Marks one language as chosen. `entry` is an index into the language table, and the actions must
// stand in the table's order because both are read with the same index. An index matching no
// action leaves all of them unchecked.
void MainWindow::updateLanguageChecks(int entry) {
  const QVector<LanguageEntry>& entries = LanguageTable::entries();
  const QColor primary = ThemeManager::instance()->color(QStringLiteral("primary"));
  for (int i = 0; i < languageActions.size(); ++i) {
    QAction* action = languageActions[i];
    action->setText(entries[i].displayName);
    action->setChecked(i == entry);
    // The chosen language shows a tick in the primary colour in place of its own picture; the
    // others get their picture back.
    action->setIcon(i == entry ? themed(":/icons/menu-check.svg", primary)
                               : QIcon(entries[i].iconPath));
  }
}

// Ties the top toolbar's buttons to the whiteboard's view model. The toolbar must exist before
// this is called, because buttons are looked up in it by object name. Without a module manager,
// whiteboard module or view model nothing is wired, and a tool whose button isn't found is passed
// over.
void MainWindow::connectWhiteboardToolbar() {
  if (moduleManager == nullptr) return;
  auto* module =
      dynamic_cast<WhiteboardModule*>(moduleManager->getModule(ModuleManager::Whiteboard));
  WhiteboardViewModel* model = module != nullptr ? module->whiteboardViewModel() : nullptr;
  if (model == nullptr) return;
  registerModuleViewModel(ModuleManager::Whiteboard, model);
  connect(model, &BaseViewModel::errorOccurred, this, &MainWindow::showModuleErrorToast);
  const auto button = [this](const char* name) {
    return topToolbar->findChild<QPushButton*>(QString::fromLatin1(name));
  };

  if (QPushButton* freeze = button("tool_freeze")) {
    // The click only asks for a change. The button's checked state is then set from the model's
    // own answer, so it shows whether the picture is really frozen.
    connect(freeze, &QPushButton::clicked, model, &WhiteboardViewModel::toggleFreeze);
    connect(model, &WhiteboardViewModel::frozenChanged, freeze,
            [freeze, model] { freeze->setChecked(model->isFrozen()); });
  }
  auto* tools = new QButtonGroup(topToolbar);
  tools->setExclusive(true);
  // Each id is both the value handed to setCurrentTool() and the key by which showTool finds the
  // button again, so it must equal the model's number for that tool. Clicking tool_rect, for
  // example, sets tool 5, and a model reporting tool 5 checks tool_rect.
  const std::pair<const char*, int> drawing[] = {
      {"tool_pencil", 1}, {"tool_arrow", 3},  {"tool_line", 4}, {"tool_rect", 5},
      {"tool_text", 7},   {"tool_eraser", 8}, {"tool_move", 9}, {"tool_select", 10}};
  for (const auto& [name, id] : drawing) {
    if (QPushButton* tool = button(name)) {
      tool->setCheckable(true);
      tools->addButton(tool, id);
    }
  }
  // idClicked comes from user clicks, not from setChecked(), so showTool can check a button
  // without sending the tool back to the model.
  connect(tools, &QButtonGroup::idClicked, model, &WhiteboardViewModel::setCurrentTool);
  // The checked button is the board's tool, also when the module resets it to the pencil.
  const auto showTool = [tools, model] {
    // A tool number with no button in the group leaves the current check mark where it is.
    if (QAbstractButton* current = tools->button(model->currentTool())) current->setChecked(true);
  };
  connect(model, &WhiteboardViewModel::currentToolChanged, tools, showTool);
  // The change signal reports later changes only, so the starting tool has to be shown once by
  // hand.
  showTool();

  if (QPushButton* brush = button("tool_brush")) {
    auto* popup = new PopupPanel(this);
    auto* column = new QVBoxLayout(popup);
    column->setContentsMargins(16, 12, 16, 12);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* value = new QLabel(QString::number(model->penWidth()), popup);
    value->setFixedWidth(24);
    value->setAlignment(Qt::AlignCenter);
    auto* slider = new QSlider(Qt::Horizontal, popup);
    slider->setMinimumHeight(28);
    slider->setRange(1, 50);
    // The slider gets its starting value before valueChanged is connected, so building the popup
    // doesn't write a width back to the model.
    slider->setValue(model->penWidth());
    row->addWidget(value);
    row->addWidget(slider, 1);
    column->addLayout(row);
    connect(slider, &QSlider::valueChanged, model, [model, value](int width) {
      model->setPenWidth(width);
      value->setText(QString::number(width));
    });
    connect(brush, &QPushButton::clicked, popup, [brush, popup] {
      // The size must be settled first, since the centring below uses the popup's width. With a
      // button 40 wide and a popup 200 wide the x offset is (40 - 200) / 2 = -80, which puts the
      // popup's middle under the button's; it opens 4 pixels below the button.
      popup->adjustSize();
      popup->move(
          brush->mapToGlobal(QPoint((brush->width() - popup->width()) / 2, brush->height() + 4)));
      popup->show();
      popup->raise();
      popup->activateWindow();
      popup->setFocus(Qt::OtherFocusReason);
    });
  }
  if (QPushButton* colour = button("tool_color")) {
    connect(colour, &QPushButton::clicked, this, [this, model] {
      const QColor chosen = QColorDialog::getColor(model->penColor(), this, tr("选择颜色"));
      // Cancelling the dialog returns an invalid colour, and the pen then keeps the one it had.
      if (chosen.isValid()) model->setPenColor(chosen);
    });
  }
  if (QPushButton* clear = button("tool_clear")) {
    connect(clear, &QPushButton::clicked, model, &WhiteboardViewModel::clearAnnotations);
  }
  if (SharedCameraViewModel* camera = cameraViewModel()) {
    // The annotation snapshot is refreshed with each camera frame, but only during a recording; at
    // other times a frame costs just this check. The model is the connection's context, so the
    // connection ends with it.
    connect(camera, &SharedCameraViewModel::frameReceived, model, [model] {
      if (model->isRecording()) model->updateAnnotationSnapshot();
    });
  }
}

// Offers the item in up to two forms at once, a file link and the pixels, so the receiving program
// can take whichever it understands. An item with no file path offers only its pixels.
void MainWindow::copyImageToClipboard(int index) {
  ImageListViewModel* images =
      moduleManager != nullptr ? moduleManager->currentImageListViewModel() : nullptr;
  if (images == nullptr) return;
  const ImageListViewModel::ImageItem item = images->itemAt(index);
  auto* data = new QMimeData;
  if (!item.filePath.isEmpty()) data->setUrls({QUrl::fromLocalFile(item.filePath)});
  if (!item.image.isNull()) data->setImageData(item.image);
  // The clipboard takes ownership of the data object, so it must not be deleted or changed after
  // this call.
  QApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
  qInfo() << "Image copied to clipboard, index:" << index;
}

// Deletes one image after asking, and does nothing while the current module is busy. The file goes
// first and the list entry second, so a failed deletion can still stop the second step.
void MainWindow::deleteImage(int index) {
  if (currentModuleBusy() || moduleManager == nullptr) return;
  ImageListViewModel* images = moduleManager->currentImageListViewModel();
  if (images == nullptr) return;
  const ImageListViewModel::ImageItem item = images->itemAt(index);
  if (!AppMessageBox::question(this, tr("确认删除"), tr("确定要删除此图像吗？"))) return;
  // An item whose file stays on disk stays in the list: the list never hides a kept file.
  if (!ImageFileCommands::removeImageFile(item.filePath)) {
    ToastWidget::show(this, tr("无法删除文件：%1").arg(QFileInfo(item.filePath).fileName()),
                      ToastWidget::Error, 3000);
    return;
  }
  images->removeAt(index);
  qInfo() << "Deleted image at index:" << index;
}

// Deletes the whole selection behind a single question. Failures don't stop the loop: each file is
// tried, and those that couldn't be deleted are counted for one message at the end.
void MainWindow::deleteSelectedImages() {
  if (currentModuleBusy() || moduleManager == nullptr) return;
  ImageListViewModel* images = moduleManager->currentImageListViewModel();
  if (images == nullptr) return;
  const QList<int> selected = images->selectedIndices();
  if (selected.isEmpty()) return;
  const QString question = selected.size() == 1
                               ? tr("确定要删除选中的图像吗？")
                               : tr("确定要删除选中的 %1 个图像吗？").arg(selected.size());
  if (!AppMessageBox::question(this, tr("确认删除"), question)) return;
  // Last first, so the earlier indices stay valid; an item whose file stays on disk stays in
  // the list (the list never hides a kept file).
  QList<int> descending = selected;
  // With 1, 3 and 4 selected the order is 4, 3, 1. Going upwards, removing 1 would shift the old
  // item 3 to index 2, and the next step would delete the wrong file.
  std::sort(descending.begin(), descending.end(), std::greater<int>());
  int kept = 0;
  for (int index : descending) {
    if (ImageFileCommands::removeImageFile(images->itemAt(index).filePath)) {
      images->removeAt(index);
    } else {
      ++kept;
    }
  }
  if (kept > 0) {
    ToastWidget::show(this, tr("有 %1 个文件无法删除").arg(kept), ToastWidget::Error, 3000);
  }
  // The log counts actual deletions: 5 selected with 2 kept gives 3.
  qInfo() << "Deleted" << selected.size() - kept << "images";
}

// Works on whichever cache page is in front. A page that isn't a CacheListWidget casts to null and
// is left alone, and no question is asked when nothing is checked.
void MainWindow::deleteCheckedCacheItems() {
  auto* list = qobject_cast<CacheListWidget*>(cacheStack->currentWidget());
  if (list == nullptr || list->checkedIndices().isEmpty()) return;
  if (AppMessageBox::question(this, tr("删除"), tr("确定删除选中的缓存图片？"))) {
    list->removeCheckedItems();
  }
}

// Applies the button's state to the cache page in front and remembers it in allCacheSelected.
void MainWindow::onSelectAllCacheToggled(bool on) {
  allCacheSelected = on;
  if (auto* list = qobject_cast<CacheListWidget*>(cacheStack->currentWidget())) {
    list->setAllChecked(on);
  }
  // The tooltip names what the next click will do, so it is the opposite of the state just set.
  selectAllBtn->setToolTip(on ? tr("取消全选") : tr("全选"));
}

void MainWindow::chooseSaveFolder() {
  if (moduleManager == nullptr) return;
  const QString folder = QFileDialog::getExistingDirectory(
      this, tr("选择保存路径"), moduleManager->currentSavePath(),
      QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
  // An empty string means the dialog was cancelled; the path and the image list stay as they were.
  if (folder.isEmpty()) return;
  moduleManager->setSavePath(folder);
  updatePathLabel();
  if (ImageListViewModel* images = moduleManager->currentImageListViewModel()) {
    // The list is emptied first, so no entry of the previous folder remains when the new folder's
    // images are loaded.
    images->clear();
    images->loadFromDirectory(folder);
  }
  // The photo module's sequence number is refreshed whichever module is current, after the new
  // path has been set.
  if (auto* photo = dynamic_cast<PhotoModule*>(moduleManager->getModule(ModuleManager::Photo))) {
    if (photo->photoViewModel()) photo->photoViewModel()->refreshSequenceNumber();
  }
}

// Opens the save folder and passes along the current image's file if it still exists on disk. With
// no current file, or one that has since gone, the file argument stays empty and only the folder
// is given.
void MainWindow::showSaveFolder() {
  if (moduleManager == nullptr) return;
  QString file;
  if (ImageListViewModel* images = moduleManager->currentImageListViewModel()) {
    const QString path = images->currentItem().filePath;
    if (!path.isEmpty() && QFileInfo::exists(path)) file = path;
  }
  AppPaths::showInFolder(moduleManager->currentSavePath(), file);
}

QString MainWindow::placeholderText(int type) const {
  // Indexed by module type, so the order matters: type 2 gives the barcode name. The array is
  // local rather than static so that tr() runs on each call and gives the language now in use.
  const QString names[] = {tr("拍照"), tr("文档"), tr("条码"), tr("展台"), tr("书籍扫描")};
  const QString name = type >= 0 && type < 5 ? names[type] : tr("未知");
  return tr("%1模块设置\n(开发中...)").arg(name);
}

// Builds the page shown for a module without settings of its own. It is returned without a parent,
// so the caller must put it into a layout or stack that takes ownership. The object names let the
// page and its text be found again later.
QWidget* MainWindow::createModulePlaceholder(int type) {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("modulePanel_%1").arg(type));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(15, 15, 15, 15);
  layout->setSpacing(10);
  auto* label = new QLabel(placeholderText(type), page);
  label->setObjectName(QStringLiteral("modulePlaceholderText"));
  label->setAlignment(Qt::AlignCenter);
  // The colour is written into the style sheet as a fixed value, so this label doesn't follow a
  // later theme change unless the style is set again.
  label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                           .arg(ThemeManager::textDisabledColor().name())
                           .arg(14));
  layout->addStretch();
  layout->addWidget(label);
  layout->addStretch();
  return page;
}

UpdateDialog* MainWindow::ensureUpdateDialog() {
  // One dialog serves the window's whole life. Returning early here also keeps the signals below
  // from being connected twice, which would run each handler twice per click.
  if (updateDialog != nullptr) return updateDialog;
  updateDialog = new UpdateDialog(this);
  if (updateService) {
    connect(updateDialog, &UpdateDialog::updateAccepted, this, [this] {
      // The dialog can outlive the service, so the guarded pointer is tested again when the signal
      // arrives and not only when it is connected.
      if (!updateService) return;
      const Quendal::UpdateState state = updateService->state();
      // The same accept signal serves two stages: with an update available it starts the update,
      // and with one ready it launches the helper. In any other state it is only logged, so
      // accepting again midway starts nothing new.
      if (state == Quendal::UpdateState::UpdateAvailable) {
        updateService->startUpdate();
      } else if (state == Quendal::UpdateState::ReadyToApply) {
        updateService->launchHelper();
      } else {
        qWarning() << "Update accepted ignored, state:" << static_cast<int>(state);
      }
    });
    connect(updateDialog, &UpdateDialog::cancelRequested, this, [this] {
      if (updateService) updateService->cancelUpdate();
      updateDialog->showCancelled();
    });
  }
  return updateDialog;
}

void MainWindow::showSaveErrorToast(const QString& message) {
  // A message that mentions OCR, in upper or lower case, is shown as a warning; any other is shown
  // as an error.
  const bool ocr = message.contains(QStringLiteral("OCR"), Qt::CaseInsensitive);
  ToastWidget::show(toastHost(), message, ocr ? ToastWidget::Warning : ToastWidget::Error, 3500);
}

void MainWindow::showModuleErrorToast(const QString& message) {
  // A failed capture is read when the user looks up, not in the next few seconds.
  ToastWidget::show(toastHost(), message, ToastWidget::Error, ToastWidget::kUntilClosed);
}

QWidget* MainWindow::toastHost() const {
  // A modal window comes first because it blocks the others. Popups are skipped, since a menu or
  // drop-down closes at the next click and would take the toast with it. Both calls can return
  // null, for example while another program is active, and then this window is used.
  for (QWidget* front : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
    if (front != nullptr && front->isVisible() && front->windowType() != Qt::Popup) return front;
  }
  return window();
}

// Narrower than toastHost(): only a visible modal window takes the message away from the preview.
// An active window that isn't modal doesn't.
QWidget* MainWindow::bookMessageHost() const {
  QWidget* front = QApplication::activeModalWidget();
  return front != nullptr && front->isVisible() ? front : previewContainer;
}

void MainWindow::openHelp() {
  Application* app = Application::instance();
  // A missing application object, a missing configuration service and an unset value all end as an
  // empty address, so one check below covers the three.
  const QString address =
      app && app->configService()
          ? app->configService()->value(QStringLiteral("System/helpUrl")).toString()
          : QString();
  if (address.isEmpty()) {
    qWarning() << "No help page configured (System/helpUrl)";
    ToastWidget::show(toastHost(), tr("未设置在线帮助页面。可点击“新手引导”了解基本操作。"),
                      ToastWidget::Info, 6000);
    return;
  }
  if (!QDesktopServices::openUrl(QUrl(address))) {
    qWarning() << "Cannot open the help page" << address;
    ToastWidget::show(toastHost(), tr("无法打开帮助页面：%1").arg(address), ToastWidget::Error,
                      6000);
  }
}

// Always begins at the first step. The steps are set up again on each start, before the first one
// is shown.
void MainWindow::startGuide() {
  guideIndex = 0;
  setupGuideSteps();
  showGuideStep();
}

// Returns null when the stack is empty or its current page isn't an image list, so callers have to
// check the result.
ImageListWidget* MainWindow::currentImageList() const {
  return qobject_cast<ImageListWidget*>(imageListStack->currentWidget());
}
