/*
 * Assembles the window around one shared camera preview and keeps its controls in step with the
 * selected module. The build methods create the widgets in the order the constructor sets; a
 * module's number then serves as button id, stack page index and map key alike, so these must stay
 * aligned. On a module change, updateModulePanel picks the settings page and cache column, then
 * calls setToolbarsVisible and updateBusyState, which read the shared currentModule. The device
 * and resolution lists are refilled with signals blocked and then call the change handlers
 * themselves. retranslateUi rewrites the translated texts in place.
 */
#include "views/MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "app/Application.h"
#include "app/BarcodeModule.h"
#include "app/BookModule.h"
#include "app/DocumentModule.h"
#include "app/ModuleManager.h"
#include "app/PhotoModule.h"
#include "app/WhiteboardModule.h"
#include "services/CameraService.h"
#include "services/ConfigService.h"
#include "services/DetectionResult.h"
#include "services/ScanPedalInput.h"
#include "viewmodels/modules/BarcodeViewModel.h"
#include "viewmodels/modules/BookViewModel.h"
#include "viewmodels/modules/DocumentViewModel.h"
#include "viewmodels/modules/PhotoViewModel.h"
#include "viewmodels/shared/SelectionViewModel.h"
#include "viewmodels/shared/SharedCameraViewModel.h"
#include "views/FocusPopup.h"
#include "views/GuideDialog.h"
#include "views/LanguageTable.h"
#include "views/ThemeManager.h"
#include "views/modules/barcode/BarcodeSettingsPanel.h"
#include "views/modules/book/BookSettingsPanel.h"
#include "views/modules/document/DocumentSettingsPanel.h"
#include "views/modules/photo/PhotoSettingsPanel.h"
#include "views/modules/whiteboard/WhiteboardSettingsPanel.h"
#include "views/modules/whiteboard/WhiteboardView.h"
#include "views/shared/ArrowWidget.h"
#include "views/shared/BaseOverlayWidget.h"
#include "views/shared/CacheListWidget.h"
#include "views/shared/DeviceStatusLabel.h"
#include "views/shared/FolderPathLabel.h"
#include "views/shared/ImageListWidget.h"
#include "views/shared/MergeCacheWidget.h"
#include "views/shared/SharedPreviewWidget.h"
#include "views/shared/WatermarkPopup.h"

namespace {

// Loops cast 0 to 4 to ModuleManager::ModuleType, and the text arrays are indexed the same way. A
// new module needs this count, the enum and each of those arrays extended together.
constexpr int kModuleCount = 5;
constexpr int kRightPanelWidth = 270;
constexpr int kRightPanelWithCacheWidth = 470;

// The registration runs during static initialisation, before a window exists, so that queued
// signals can carry these types. The vector is registered under the alias "MultiDetectionResult"
// because a queued connection looks a type up by the name written in the signal's signature.
const bool kMetatypesRegistered = [] {
  qRegisterMetaType<DeviceInfo>("DeviceInfo");
  qRegisterMetaType<DetectionResult>("DetectionResult");
  qRegisterMetaType<QVector<DetectionResult>>("MultiDetectionResult");
  return true;
}();

QFrame* separator(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::VLine);
  line->setFixedWidth(1);
  return line;
}

QPushButton* toolButton(QWidget* parent, const char* name, bool checkable = false) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFixedSize(20, 20);
  button->setCheckable(checkable);
  return button;
}

// Wraps a toolbar so that it can be scrolled sideways when the preview is narrower than it is.
// setWidget makes the area the toolbar's owner, and resizing is off so that the toolbar keeps its
// natural width instead of being squeezed. The object name matters: layoutToolbarScrollAreas finds
// the area by it.
QScrollArea* toolbarScrollArea(QWidget* container, QWidget* toolbar, const char* name) {
  auto* area = new QScrollArea(container);
  area->setObjectName(QString::fromLatin1(name));
  area->setFrameShape(QFrame::NoFrame);
  area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
  area->viewport()->setAutoFillBackground(false);
  area->setWidgetResizable(false);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setWidget(toolbar);
  area->hide();
  return area;
}

}  // namespace

// The order of the steps matters. The title buttons come first, connectSignals needs the widgets
// of both build steps, installModuleOverlay needs previewWidget, and buildGuide stores pointers to
// panels and buttons that must exist by then. retranslateUi comes last because it writes captions
// into widgets from every build step.
MainWindow::MainWindow(ModuleManager* modules, QWidget* parent)
    : FramelessWindow(parent), moduleManager(modules) {
  Q_UNUSED(kMetatypesRegistered);
  setObjectName(QStringLiteral("mainWindow"));
  setTitle(QStringLiteral("Folivox"));
  setTitleIcon(QIcon(QStringLiteral(":/icons/app.svg")));
  setMinimumSize(800, 480);
  resize(1280, 720);
  setProperty("dpiScrollableWindow", true);  // the panels scroll by themselves

  buildTitleButtons();
  buildWorkspace();
  updateTitleButtonIcons();  // the toolbars exist now
  connectSignals();

  previewWidget->installEventFilter(this);
  moduleButtons.first()->setChecked(true);
  installModuleOverlay();
  buildGuide();
  retranslateUi();

  // The pedal object asks canPedalCapture through the callback, so the window decides at that
  // moment whether a capture is allowed. Without an Application instance the pedal simply gets no
  // configuration service.
  scanPedal = new ScanPedalInput(
      this, [this] { return canPedalCapture(); }, this);
  if (Application* app = Application::instance()) scanPedal->setConfigService(app->configService());
  connect(scanPedal, &ScanPedalInput::capturePressed, this, &MainWindow::onPedalCapture);
}

MainWindow::~MainWindow() {
  // The pop-ups have no parent; the module widgets laid into the window stay with it.
  delete focusPopup;
  delete watermarkPopup;
}

// The lambda adds each button to the title bar's layout as it creates it, so the order of these
// calls is the order on screen. The language menu is built last because it attaches itself to
// titleLanguageBtn.
void MainWindow::buildTitleButtons() {
  const auto titleButton = [this](const char* name) {
    auto* button = new QPushButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(20, 20);
    button->setFlat(true);
    titleButtonsLayout()->addWidget(button);
    return button;
  };
  titleGuideBtn = titleButton("titleGuideBtn");
  titleHelpBtn = titleButton("titleHelpBtn");
  titleLanguageBtn = titleButton("titleLanguageBtn");
  titleSettingsBtn = titleButton("titleSettingsBtn");
  updateTitleButtonIcons();
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this,
          &MainWindow::updateTitleButtonIcons);
  buildLanguageMenu();
}

// The module bar stays outside the scroll area, so it remains visible while the workspace scrolls.
// Scrolling is needed because the panels can demand more than the window's minimum width of 800:
// 238 on the left, at least 440 in the centre and 270 on the right make 948, or 1148 with the
// cache column. Extra width goes to the centre, the only column with a stretch factor.
void MainWindow::buildWorkspace() {
  auto* content = new QVBoxLayout(contentWidget());
  content->setContentsMargins(0, 0, 0, 0);
  content->setSpacing(0);
  buildModuleBar(contentWidget());
  content->addWidget(moduleBar);

  auto* workspace = new QWidget;
  workspace->setObjectName(QStringLiteral("mainWorkspace"));
  auto* columns = new QHBoxLayout(workspace);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(0);
  buildLeftPanel(workspace);
  buildCenterPanel(workspace);
  buildRightPanel(workspace);
  columns->addWidget(leftPanel);
  columns->addWidget(centerPanel, 1);
  columns->addWidget(rightPanel);

  auto* scroll = new QScrollArea(contentWidget());
  scroll->setObjectName(QStringLiteral("mainWorkspaceScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(workspace);
  content->addWidget(scroll, 1);
}

void MainWindow::buildModuleBar(QWidget* parent) {
  moduleBar = new QWidget(parent);
  moduleBar->setObjectName(QStringLiteral("moduleBar"));
  moduleBar->setAttribute(Qt::WA_StyledBackground);
  moduleBar->setFixedHeight(40);
  auto* layout = new QHBoxLayout(moduleBar);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  moduleButtonGroup = new QButtonGroup(this);
  moduleButtonGroup->setExclusive(true);
  // The module number becomes the button's id in the group and also its index in moduleButtons, so
  // either can be used to get from a module to its button.
  for (int type = 0; type < kModuleCount; ++type) {
    auto* button = new QPushButton(moduleBar);
    button->setObjectName(QStringLiteral("moduleBtn_%1").arg(type));
    button->setCheckable(true);
    moduleButtonGroup->addButton(button, type);
    moduleButtons << button;
    layout->addWidget(button, 1);
  }
  layout->addStretch();
}

void MainWindow::buildLeftPanel(QWidget* parent) {
  leftPanel = new QWidget(parent);
  leftPanel->setObjectName(QStringLiteral("leftPanel"));
  leftPanel->setAttribute(Qt::WA_StyledBackground);
  leftPanel->setFixedWidth(238);
  auto* column = new QVBoxLayout(leftPanel);
  column->setContentsMargins(6, 8, 6, 8);
  column->setSpacing(8);

  auto* device = new QWidget(leftPanel);
  device->setObjectName(QStringLiteral("deviceWidget"));
  auto* deviceLayout = new QVBoxLayout(device);
  deviceLayout->setContentsMargins(10, 10, 10, 10);
  deviceLayout->setSpacing(4);
  deviceLabel = new QLabel(device);
  deviceLayout->addWidget(deviceLabel);
  auto* deviceRow = new QHBoxLayout;
  deviceRow->setSpacing(4);
  deviceCombo = new QComboBox(device);
  deviceCombo->setObjectName(QStringLiteral("deviceCombo"));
  deviceCombo->setIconSize(QSize(16, 16));
  wifiBtn = new QPushButton(device);
  wifiBtn->setObjectName(QStringLiteral("wifiBtn"));
  wifiBtn->setFixedSize(28, 28);
  wifiBtn->setFlat(true);
  // Hidden until updateDeviceList finds a camera service.
  wifiBtn->hide();
  deviceRow->addWidget(deviceCombo, 1);
  deviceRow->addWidget(wifiBtn);
  deviceLayout->addLayout(deviceRow);
  resolutionLabel = new QLabel(device);
  deviceLayout->addWidget(resolutionLabel);
  resolutionCombo = new QComboBox(device);
  resolutionCombo->setObjectName(QStringLiteral("resolutionCombo"));
  deviceLayout->addWidget(resolutionCombo);
  deviceLayout->addSpacing(12);
  cameraSettingsBtn = new QPushButton(device);
  cameraSettingsBtn->setObjectName(QStringLiteral("cameraSettingsBtn"));
  // Stays disabled until updateBusyState sees a running preview and no busy module.
  cameraSettingsBtn->setEnabled(false);
  deviceLayout->addWidget(cameraSettingsBtn);
  column->addWidget(device);

  auto* list = new QWidget(leftPanel);
  list->setObjectName(QStringLiteral("previewListWidget"));
  auto* listLayout = new QVBoxLayout(list);
  listLayout->setContentsMargins(4, 6, 4, 6);
  listLayout->setSpacing(4);
  auto* pathRow = new QHBoxLayout;
  pathRow->setSpacing(0);
  auto* pathIcon = new QLabel(list);
  pathIcon->setObjectName(QStringLiteral("pathIcon"));
  pathIcon->setFixedSize(8, 32);
  pathLabel = new FolderPathLabel(list);
  pathLabel->setObjectName(QStringLiteral("pathLabel"));
  pathRow->addWidget(pathIcon);
  pathRow->addWidget(pathLabel, 1);
  listLayout->addLayout(pathRow);
  auto* folderRow = new QHBoxLayout;
  folderRow->setSpacing(0);
  choiceBtn = new QPushButton(list);
  choiceBtn->setObjectName(QStringLiteral("choiceBtn"));
  browseBtn = new QPushButton(list);
  browseBtn->setObjectName(QStringLiteral("browseBtn"));
  folderRow->addWidget(choiceBtn);
  folderRow->addWidget(browseBtn);
  listLayout->addLayout(folderRow);
  imageListStack = new QStackedWidget(list);
  imageListStack->setObjectName(QStringLiteral("imageListStack"));
  // One list per module, with the page index and the imageLists key both equal to the module
  // number. A module without a list view model still gets its page, since skipping it would shift
  // the pages after it. Without a module manager the stack stays empty.
  if (moduleManager != nullptr) {
    for (int type = 0; type < kModuleCount; ++type) {
      auto* images = new ImageListWidget(imageListStack);
      images->setObjectName(QStringLiteral("imageList_%1").arg(type));
      if (ImageListViewModel* model =
              moduleManager->imageListViewModel(static_cast<ModuleManager::ModuleType>(type))) {
        images->setViewModel(model);
      }
      imageListStack->addWidget(images);
      imageLists.insert(type, images);
    }
  }
  listLayout->addWidget(imageListStack, 1);
  column->addWidget(list, 1);
}

void MainWindow::buildCenterPanel(QWidget* parent) {
  centerPanel = new QWidget(parent);
  centerPanel->setObjectName(QStringLiteral("centerPanel"));
  centerPanel->setAttribute(Qt::WA_StyledBackground);
  centerPanel->setMinimumSize(440, 300);
  auto* column = new QVBoxLayout(centerPanel);
  column->setContentsMargins(1, 0, 1, 0);
  column->setSpacing(6);
  previewContainer = new QWidget(centerPanel);
  previewContainer->setObjectName(QStringLiteral("previewContainer"));
  auto* previewLayout = new QVBoxLayout(previewContainer);
  previewLayout->setContentsMargins(0, 0, 0, 0);
  previewLayout->setSpacing(0);
  previewWidget = new SharedPreviewWidget(previewContainer);
  previewWidget->setObjectName(QStringLiteral("previewWidget"));
  previewLayout->addWidget(previewWidget);
  column->addWidget(previewContainer, 1);
  previewContainer->installEventFilter(this);

  deviceHint = 1;
  // The status label is a child of the container but not part of its layout, so it floats over the
  // preview and takes no space from it.
  deviceStatus = new DeviceStatusLabel(previewContainer);
  updateDeviceStatusText();
  deviceStatus->show();

  focusPopup = new FocusPopup;
  if (moduleManager != nullptr && moduleManager->cameraViewModel() != nullptr) {
    focusPopup->setCameraService(moduleManager->cameraViewModel()->cameraService());
  }
  watermarkPopup = new WatermarkPopup;
  if (moduleManager != nullptr) watermarkPopup->setViewModel(moduleManager->photoSettings());

  // The toolbars are created without a parent and must exist before the two calls below, which
  // hand them to scroll areas inside the preview container. From then on they are destroyed
  // together with those areas.
  buildBottomToolbar();
  buildTopToolbar();
  toolbarScrollArea(previewContainer, bottomToolbar, "bottomToolbarScroll");
  toolbarScrollArea(previewContainer, topToolbar, "topToolbarScroll");
}

void MainWindow::buildBottomToolbar() {
  bottomToolbar = new QWidget;
  bottomToolbar->setObjectName(QStringLiteral("bottomToolbar"));
  bottomToolbar->setAttribute(Qt::WA_StyledBackground);
  bottomToolbar->setFixedHeight(60);
  bottomToolbar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(bottomToolbar);
  row->setContentsMargins(20, 0, 20, 0);
  row->setSpacing(4);
  watermarkBtn = toolButton(bottomToolbar, "watermarkBtn");
  focusBtn = toolButton(bottomToolbar, "focusBtn");
  rotateLeftBtn = toolButton(bottomToolbar, "rotateLeftBtn");
  angleLabel = new QLabel(QStringLiteral("0"), bottomToolbar);
  angleLabel->setObjectName(QStringLiteral("angleLabel"));
  angleLabel->setAlignment(Qt::AlignCenter);
  angleLabel->setFixedSize(36, 28);
  rotateRightBtn = toolButton(bottomToolbar, "rotateRightBtn");
  zoomOutBtn = toolButton(bottomToolbar, "zoomOutBtn");
  zoomLabel = new QLabel(QStringLiteral("100%"), bottomToolbar);
  zoomLabel->setObjectName(QStringLiteral("zoomLabel"));
  zoomLabel->setAlignment(Qt::AlignCenter);
  zoomLabel->setFixedSize(52, 28);
  zoomInBtn = toolButton(bottomToolbar, "zoomInBtn");
  fitWindowBtn = toolButton(bottomToolbar, "fitWindowBtn");
  fitWindowBtn->setFlat(true);
  fitWindowBtn->setIconSize(QSize(20, 20));
  fullScreenBtn = toolButton(bottomToolbar, "fullScreenBtn");
  // This list, not the order of creation above, sets the order on screen; the separators are
  // created in passing as the list is evaluated.
  for (QWidget* item : std::initializer_list<QWidget*>{
           watermarkBtn, focusBtn, separator(bottomToolbar), rotateLeftBtn, angleLabel,
           rotateRightBtn, separator(bottomToolbar), zoomOutBtn, zoomLabel, zoomInBtn, fitWindowBtn,
           fullScreenBtn}) {
    row->addWidget(item);
  }
  bottomToolbar->adjustSize();
  // An explicit hide, since layoutToolbarScrollAreas later reads this flag to decide whether the
  // surrounding scroll area is shown.
  bottomToolbar->hide();
}

void MainWindow::buildTopToolbar() {
  topToolbar = new QWidget;
  topToolbar->setObjectName(QStringLiteral("topToolbar"));
  topToolbar->setAttribute(Qt::WA_StyledBackground);
  topToolbar->setFixedHeight(60);
  topToolbar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(topToolbar);
  row->setContentsMargins(20, 0, 20, 0);
  row->setSpacing(4);
  // The buttons get no member pointers and are found again by object name. A name changed here
  // must be changed in retranslateUi too, or the button silently loses its tooltip.
  const auto tool = [this, row](const char* name, bool checkable) {
    row->addWidget(toolButton(topToolbar, name, checkable));
  };
  const auto gap = [this, row] { row->addWidget(separator(topToolbar)); };
  tool("tool_freeze", true);
  gap();
  tool("tool_brush", false);
  tool("tool_color", false);
  gap();
  tool("tool_move", true);
  tool("tool_select", true);
  gap();
  for (const char* name : {"tool_rect", "tool_line", "tool_arrow", "tool_pencil", "tool_text"}) {
    tool(name, true);
  }
  gap();
  tool("tool_eraser", true);
  tool("tool_clear", false);
  topToolbar->adjustSize();
  topToolbar->hide();
}

void MainWindow::buildRightPanel(QWidget* parent) {
  rightPanel = new QWidget(parent);
  rightPanel->setObjectName(QStringLiteral("rightPanel"));
  rightPanel->setAttribute(Qt::WA_StyledBackground);
  rightPanel->setFixedWidth(kRightPanelWidth);
  auto* row = new QHBoxLayout(rightPanel);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  settingsContainer = new QWidget(rightPanel);
  settingsContainer->setObjectName(QStringLiteral("settingsContainer"));
  settingsContainer->setFixedWidth(250);
  auto* settingsLayout = new QVBoxLayout(settingsContainer);
  settingsLayout->setContentsMargins(0, 0, 0, 0);
  settingsLayout->setSpacing(0);
  moduleSettingsStack = new QStackedWidget(settingsContainer);
  moduleSettingsStack->setObjectName(QStringLiteral("moduleSettingsStack"));
  moduleSettingsStack->setContentsMargins(0, 0, 0, 0);
  settingsLayout->addWidget(moduleSettingsStack, 1);
  // Every module number gets exactly one page, so the stack index equals the number. The book
  // module is left out on purpose and starts with a placeholder, which updateModulePanel replaces
  // on the first visit. A missing module makes each cast yield null and likewise ends in a
  // placeholder.
  for (int type = 0; type < kModuleCount; ++type) {
    QWidget* panel = nullptr;
    if (moduleManager != nullptr && type != ModuleManager::BookScan) {
      IModule* module = moduleManager->getModule(static_cast<ModuleManager::ModuleType>(type));
      if (auto* photo = dynamic_cast<PhotoModule*>(module)) panel = photo->settingsPanel();
      if (auto* document = dynamic_cast<DocumentModule*>(module)) panel = document->settingsPanel();
      if (auto* barcode = dynamic_cast<BarcodeModule*>(module)) panel = barcode->settingsPanel();
      if (auto* board = dynamic_cast<WhiteboardModule*>(module)) panel = board->settingsPanel();
    }
    moduleSettingsStack->addWidget(panel != nullptr ? panel : createModulePlaceholder(type));
  }
  row->addWidget(settingsContainer);

  cacheWidget = new QWidget(rightPanel);
  cacheWidget->setObjectName(QStringLiteral("cacheWidget"));
  cacheWidget->setFixedWidth(200);
  cacheWidget->hide();
  auto* cacheLayout = new QVBoxLayout(cacheWidget);
  cacheLayout->setContentsMargins(0, 0, 0, 0);
  cacheLayout->setSpacing(0);
  cacheStack = new QStackedWidget(cacheWidget);
  cacheStack->setObjectName(QStringLiteral("cacheStack"));
  // Both lists carry the object name "cacheList", so one style rule reaches both, but a lookup by
  // that name cannot tell them apart. Use the member pointers instead.
  documentCacheList = new CacheListWidget(cacheStack);
  documentCacheList->setObjectName(QStringLiteral("cacheList"));
  bookCacheList = new CacheListWidget(cacheStack);
  bookCacheList->setObjectName(QStringLiteral("cacheList"));
  mergeCache = new MergeCacheWidget(cacheStack);
  mergeCache->setObjectName(QStringLiteral("mergeCache"));
  cacheStack->addWidget(documentCacheList);
  cacheStack->addWidget(bookCacheList);
  cacheStack->addWidget(mergeCache);
  cacheLayout->addWidget(cacheStack, 1);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(0);
  deleteAllBtn = new QPushButton(cacheWidget);
  deleteAllBtn->setObjectName(QStringLiteral("deleteAllBtn"));
  deleteAllBtn->setFixedHeight(32);
  selectAllBtn = new QPushButton(cacheWidget);
  selectAllBtn->setObjectName(QStringLiteral("selectAllBtn"));
  selectAllBtn->setFixedHeight(32);
  selectAllBtn->setCheckable(true);
  buttons->addWidget(deleteAllBtn);
  buttons->addWidget(selectAllBtn);
  cacheLayout->addLayout(buttons);
  row->addWidget(cacheWidget);
}

// Fills the menu from LanguageTable and then applies the stored language, so calling this has
// effects beyond the menu: a translator may be installed and the setting is written back.
void MainWindow::buildLanguageMenu() {
  if (languageGroup != nullptr) languageGroup->deleteLater();
  languageActions.clear();
  languageGroup = new QActionGroup(this);
  languageGroup->setExclusive(true);
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("languageMenu"));
  menu->setMinimumWidth(220);
  const QVector<LanguageEntry>& entries = LanguageTable::entries();
  for (int i = 0; i < entries.size(); ++i) {
    auto* action = new QAction(QIcon(entries[i].iconPath), entries[i].displayName, this);
    // The row index travels with the action, so the theme handler below can tell which language is
    // checked.
    action->setData(i);
    action->setCheckable(true);
    menu->addAction(action);
    languageGroup->addAction(action);
    languageActions << action;
    connect(action, &QAction::triggered, this, [this, i] { switchLanguage(i); });
  }
  titleLanguageBtn->setMenu(menu);

  int stored = 0;
  if (Application* app = Application::instance(); app && app->configService()) {
    stored = app->configService()->value(LanguageTable::settingPath(), 0).toInt();
  }
  // Triggering the action checks it and runs switchLanguage through the connection made above, so
  // start-up and a user's click take the same path. A stored 99 selects entry 0, and
  // switchLanguage then saves it as 1; a stored 0 also becomes 1.
  languageActions[LanguageTable::entryForStoredValue(stored)]->activate(QAction::Trigger);
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, [this] {
    if (QAction* checked = languageGroup->checkedAction()) {
      updateLanguageChecks(checked->data().toInt());
    }
  });
}

// Switches the interface language and saves the choice. A failed load returns before anything is
// removed or stored, so the old translator, the start-up translator and the saved setting all stay
// as they were. Entries without a file just drop the window's translator, which brings back the
// texts written in the source.
void MainWindow::switchLanguage(int entry) {
  const QString path = LanguageTable::translationPath(entry);
  if (!path.isEmpty()) {
    // A second translator object keeps the current language until the new one has loaded.
    QTranslator loaded;
    if (!loaded.load(path)) {
      qWarning() << "Cannot load the translation" << path;
      return;
    }
    // The member translator is taken out before its contents are replaced, and installing it again
    // is what makes Qt announce the new language to the widgets.
    QCoreApplication::removeTranslator(&translator);
    translator.load(path);
    QCoreApplication::installTranslator(&translator);
  } else {
    QCoreApplication::removeTranslator(&translator);
  }
  Application* app = Application::instance();
  // Only now, with the window's own translator in place, so nothing shows untranslated between.
  if (app != nullptr) app->releaseStartupTranslator();
  updateLanguageChecks(entry);
  if (app != nullptr && app->configService()) {
    app->configService()->setValue(LanguageTable::settingPath(),
                                   LanguageTable::storedValueForEntry(entry));
  }
}

// Creates the guide's layers once and leaves them hidden. The arrow bubble is a child of the
// window, not of the mask, so showGuideStep can raise it above the mask. The dialog is handed to
// the bubble as its content; its two signals drive everything that follows.
void MainWindow::buildGuide() {
  maskWidget = new QWidget(this);
  maskWidget->setObjectName(QStringLiteral("MaskWidget"));
  maskWidget->setAttribute(Qt::WA_StyledBackground);
  maskWidget->hide();
  subMaskWidget = new QWidget(maskWidget);
  subMaskWidget->setObjectName(QStringLiteral("SubMaskWidget"));
  subMaskWidget->setAttribute(Qt::WA_StyledBackground);
  guideArrow = new ArrowWidget(this);
  guideArrow->hide();
  guideDialog = new GuideDialog;
  guideArrow->setContentWidget(guideDialog);
  // There is no check for the last step here: showGuideStep closes the guide when the index has
  // run past the end.
  connect(guideDialog, &GuideDialog::nextGuide, this, [this] {
    ++guideIndex;
    showGuideStep();
  });
  connect(guideDialog, &GuideDialog::exitGuide, this, [this] {
    guideArrow->hide();
    guideDialog->hide();
    maskWidget->hide();
  });
  setupGuideSteps();
}

// Pairs each target widget with its already translated text. Because the translation happens here,
// the whole list is rebuilt by retranslateUi after a language change. The targets are raw
// pointers, so the title buttons, panels and toolbar must have been built first.
void MainWindow::setupGuideSteps() {
  guideSteps.clear();
  const QString moduleTexts[kModuleCount] = {
      tr("拍摄文件保存成图片JPG、PNG或BMP格式"), tr("扫描拍摄文档，保存成图片或文档PDF格式"),
      tr("条码识别，按设定选项保存成图片或导出条码内容"),
      tr("实时查看预览，白板标注绘图，保存标注图片"), tr("扫描书籍，按照设定选项保存成图片或文档")};
  for (int i = 0; i < moduleButtons.size() && i < kModuleCount; ++i) {
    guideSteps.append({moduleButtons[i], moduleTexts[i]});
  }
  guideSteps.append({titleGuideBtn, tr("新手引导，打开新手引导提示")});
  guideSteps.append({titleLanguageBtn, tr("切换软件语言")});
  guideSteps.append({titleSettingsBtn, tr("配置软件，导出软件配置和日志")});
  guideSteps.append({leftPanel, tr("选择主设备，切换设备分辨率，设置设备画面效果")});
  guideSteps.append({bottomToolbar, tr("选择对预览图像进行旋转、放大、缩小等工具")});
  guideSteps.append({rightPanel, tr("选择拍照模式、剪切模式、输出格式等操作")});
}

// Shows the step at guideIndex, or closes the guide if there is none. With the usual five module
// buttons there are 11 steps, 0 to 10; going on from step 10 makes the index 11, which equals the
// size and hides all three parts.
void MainWindow::showGuideStep() {
  maskWidget->resize(size());
  maskWidget->show();
  maskWidget->raise();
  if (guideIndex < 0 || guideIndex >= guideSteps.size()) {
    guideArrow->hide();
    guideDialog->hide();
    maskWidget->hide();
    return;
  }
  const auto& [target, text] = guideSteps[guideIndex];
  guideDialog->setText(text);
  // Going through global coordinates works for a target at any depth of the widget tree. The mask
  // starts at the window's own origin, so the result also suits guideArrow, which is a child of
  // the window.
  const QPoint p = maskWidget->mapFromGlobal(target->mapToGlobal(QPoint(0, 0)));
  const QSize s = target->size();
  subMaskWidget->setGeometry(QRect(p, s));
  subMaskWidget->show();
  // The side is chosen by the target's object name, so renaming a panel or the bottom toolbar
  // would send its bubble below it.
  const GuideDialog::Placement placement =
      GuideDialog::place(target->objectName(), p, s, guideArrow->size(), size());
  guideArrow->setDirection(placement.direction);
  guideArrow->setArrowPosition(placement.arrowPosition);
  guideArrow->hide();
  guideArrow->move(placement.position);
  guideDialog->show();
  guideArrow->show();
  // The mask was raised earlier in this call, so the bubble has to be raised after it to stay
  // readable and clickable.
  guideArrow->raise();
}

// Brings the right panel, the toolbars and the enabled states in line with a module. It expects
// currentModule to equal the type already, because setToolbarsVisible and updateBusyState look at
// that member and not at the argument.
void MainWindow::updateModulePanel(int type) {
  if (type == ModuleManager::BookScan && !bookPanelInstalled && moduleManager != nullptr) {
    if (auto* book = dynamic_cast<BookModule*>(moduleManager->getModule(ModuleManager::BookScan))) {
      QWidget* panel = book->settingsPanel();
      if (panel != nullptr && panel != moduleSettingsStack->widget(ModuleManager::BookScan)) {
        QWidget* placeholder = moduleSettingsStack->widget(ModuleManager::BookScan);
        // The placeholder is removed and the real panel put in at the same index, which keeps page
        // index and module number equal. This happens before setCurrentIndex below, since removing
        // a page can change the current one. bookConnected keeps the book signals from being
        // connected twice.
        moduleSettingsStack->removeWidget(placeholder);
        placeholder->deleteLater();
        moduleSettingsStack->insertWidget(ModuleManager::BookScan, panel);
      }
      if (!bookConnected) {
        connectBookModuleSignals();
        bookConnected = true;
      }
      bookPanelInstalled = true;
    }
  }
  moduleSettingsStack->setCurrentIndex(type);
  SharedCameraViewModel* camera = cameraViewModel();
  setToolbarsVisible(camera != nullptr && camera->isPreviewRunning());

  if (type == ModuleManager::Document) {
    auto* document =
        dynamic_cast<DocumentModule*>(moduleManager->getModule(ModuleManager::Document));
    showDocumentCacheFor(document && document->documentViewModel()
                             ? static_cast<int>(document->documentViewModel()->scanMode())
                             : 0);
  } else if (type == ModuleManager::BookScan) {
    auto* book = dynamic_cast<BookModule*>(moduleManager->getModule(ModuleManager::BookScan));
    showBookCacheFor(book && book->bookViewModel() ? int(book->bookViewModel()->scanMode()) : 0);
  } else {
    // Only the document and book modules use the cache column.
    setCacheColumnShown(false);
  }
  syncSelectionMode(type);
  updateBusyState();
  const QString names[kModuleCount] = {tr("拍照"), tr("文档"), tr("条码"), tr("展台"),
                                       tr("书籍扫描")};
  if (type >= 0 && type < kModuleCount) qInfo() << "Current module:" << names[type];
}

// Mode 0 has no cache. Mode 1 uses the page list with its delete and select buttons, and the
// higher modes use the merge view, where those buttons are hidden. Modes 2, 3 and 4 map to layouts
// 2, 1 and 0; a value beyond them keeps the layout set before.
void MainWindow::showDocumentCacheFor(int scanMode) {
  if (scanMode == 0) {
    setCacheColumnShown(false);
    return;
  }
  setCacheColumnShown(true);
  if (scanMode == 1) {
    cacheStack->setCurrentWidget(documentCacheList);
    deleteAllBtn->show();
    selectAllBtn->show();
    return;
  }
  cacheStack->setCurrentWidget(mergeCache);
  deleteAllBtn->hide();
  selectAllBtn->hide();
  if (scanMode == 2) mergeCache->setLayoutMode(2);
  if (scanMode == 3) mergeCache->setLayoutMode(1);
  if (scanMode == 4) mergeCache->setLayoutMode(0);
}

// Only multi-page scanning collects pages. The buttons are shown explicitly because a merge mode
// of the document module may have hidden them in the shared column.
void MainWindow::showBookCacheFor(int scanMode) {
  setCacheColumnShown(scanMode == int(BookScanMode::MultiPageScan));
  if (scanMode != int(BookScanMode::MultiPageScan)) return;
  cacheStack->setCurrentWidget(bookCacheList);
  deleteAllBtn->show();
  selectAllBtn->show();
}

// The panel has a fixed width, so showing the column must widen it as well: 250 for the settings
// and 200 for the cache, plus 20, make 470, against 270 without the cache. An unchanged state
// returns early and avoids a needless relayout.
void MainWindow::setCacheColumnShown(bool shown) {
  if (cacheColumnShown == shown) return;
  cacheColumnShown = shown;
  cacheWidget->setVisible(shown);
  rightPanel->setFixedWidth(shown ? kRightPanelWithCacheWidth : kRightPanelWidth);
}

void MainWindow::installModuleOverlay() {
  // A view left behind stops following the preview it no longer lies over.
  if (auto* board = qobject_cast<WhiteboardView*>(currentModuleView.data())) {
    board->setPreviewWidget(nullptr);
  }
  // The old widgets are detached from the preview, not deleted, because they belong to their
  // modules and may be shown again. The guarded pointers turn null if a module has destroyed its
  // widget in the meantime, which the test catches.
  for (QPointer<QWidget>* previous : {&currentOverlay, &currentModuleView}) {
    if (*previous) {
      (*previous)->hide();
      (*previous)->setParent(nullptr);
    }
    *previous = nullptr;
  }
  IModule* module = moduleManager != nullptr ? moduleManager->currentModule() : nullptr;
  QWidget* overlay = module != nullptr ? module->overlay() : nullptr;
  // A drawn overlay only displays, so it lets the mouse through to the preview beneath. The
  // whiteboard below does not get that attribute, since it handles the mouse itself. Changing a
  // widget's parent hides it in Qt, hence the explicit show in both branches. Any other kind of
  // overlay is not installed, and both pointers stay null.
  if (auto* drawn = qobject_cast<BaseOverlayWidget*>(overlay)) {
    drawn->setPreviewWidget(previewWidget);
    drawn->setParent(previewWidget);
    drawn->setGeometry(previewWidget->rect());
    drawn->setAttribute(Qt::WA_TransparentForMouseEvents);
    drawn->show();
    drawn->raise();
    currentOverlay = drawn;
  } else if (auto* board = qobject_cast<WhiteboardView*>(overlay)) {
    board->setParent(previewWidget);
    board->setGeometry(previewWidget->rect());
    board->setPreviewWidget(previewWidget);
    board->show();
    board->raise();
    currentModuleView = board;
  }
}

// Fills a placeholder page with the module's settings. The object name "modulePanel_" plus the
// number marks a page as a placeholder; anything else in the stack is left alone.
void MainWindow::populateModuleSettingsPage(int type) {
  if (moduleManager == nullptr) return;
  IModule* module = moduleManager->getModule(static_cast<ModuleManager::ModuleType>(type));
  QWidget* page = moduleSettingsStack->widget(type);
  if (module == nullptr || page == nullptr) return;
  // A module's own panel is the page itself and is never taken apart.
  if (page->objectName() != QStringLiteral("modulePanel_%1").arg(type)) return;
  QLayout* layout = page->layout();
  if (layout != nullptr && layout->count() > 1) return;  // the page is built
  if (layout != nullptr) {
    // takeAt passes the item to the caller, and deleting an item does not delete its widget, so
    // both are deleted. The old layout must go as well, because a widget refuses a second layout
    // while it still has one.
    while (QLayoutItem* item = layout->takeAt(0)) {
      delete item->widget();
      delete item;
    }
    delete layout;
  }
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  QWidget* panel = nullptr;
  if (auto* photo = dynamic_cast<PhotoModule*>(module)) panel = photo->settingsPanel();
  if (auto* document = dynamic_cast<DocumentModule*>(module)) panel = document->settingsPanel();
  if (auto* board = dynamic_cast<WhiteboardModule*>(module)) panel = board->settingsPanel();
  // A page that is the module's panel itself holds it already.
  if (panel != nullptr && panel != page) {
    column->addWidget(panel, 1);
  } else if (type == ModuleManager::Barcode || type == ModuleManager::BookScan) {
    // These two modules are not cast above, so they supply their widget through the general
    // interface. The stretch after it keeps the widget at the top of the page.
    if (QWidget* generic = module->settingsWidget(); generic != nullptr && generic != page) {
      column->addWidget(generic);
    }
    column->addStretch();
  }
}

void MainWindow::updatePathLabel() {
  if (moduleManager != nullptr) pathLabel->setFolder(moduleManager->currentSavePath());
}

// Shows the bottom toolbar during any preview and the drawing toolbar only for the whiteboard. The
// visibility is set first because layoutToolbarScrollAreas copies it to the surrounding areas.
// Without a preview the two pop-ups close too, as their buttons vanish with the toolbar.
void MainWindow::setToolbarsVisible(bool previewing) {
  bottomToolbar->setVisible(previewing);
  topToolbar->setVisible(previewing && currentModule == ModuleManager::Whiteboard);
  layoutToolbarScrollAreas();
  if (!previewing) {
    focusPopup->hide();
    watermarkPopup->hide();
  }
}

// Takes the crop mode from the module's own view model after a module change; at most one of the
// casts fits, and with none the mode stays 0. Modes 3 and 4 let the user draw a region. Otherwise
// the outline is wiped from the preview, while the selection held by SelectionViewModel is not
// cleared here, unlike in applyCropModeToPreview.
void MainWindow::syncSelectionMode(int type) {
  if (moduleManager == nullptr || type == ModuleManager::Whiteboard ||
      type == ModuleManager::BookScan) {
    return;
  }
  int cropMode = 0;
  IModule* module = moduleManager->getModule(static_cast<ModuleManager::ModuleType>(type));
  BaseViewModel* model = module != nullptr ? module->viewModel() : nullptr;
  if (auto* photo = qobject_cast<PhotoViewModel*>(model)) cropMode = photo->cropMode();
  if (auto* document = qobject_cast<DocumentViewModel*>(model)) {
    cropMode = static_cast<int>(document->cropSelection());
  }
  if (auto* barcode = qobject_cast<BarcodeViewModel*>(model)) cropMode = barcode->cropSelection();
  const bool custom = cropMode == 3 || cropMode == 4;
  previewWidget->setSelectionEnabled(custom);
  if (!custom) previewWidget->clearSelectionOutline();
}

// Modes 0 to 2 need no region, so drawing is switched off and both the stored selection and its
// outline are cleared. Any other number except 3 and 4 is ignored.
void MainWindow::applyCropModeToPreview(int cropMode) {
  SelectionViewModel* selection =
      moduleManager != nullptr ? moduleManager->selectionViewModel() : nullptr;
  if (selection == nullptr) return;
  if (cropMode >= 0 && cropMode <= 2) {
    previewWidget->setSelectionEnabled(false);
    selection->clearSelection();
    previewWidget->clearSelectionOutline();
    return;
  }
  // Mode 3 asks for region type 2 and mode 4 for type 1. The selection is cleared only when the
  // type really changes, so applying the same mode again keeps the region the user has drawn.
  const int wanted = cropMode == 3 ? 2 : cropMode == 4 ? 1 : -1;
  if (wanted < 0) return;
  previewWidget->setSelectionEnabled(true);
  if (static_cast<int>(selection->selectionType()) != wanted) {
    selection->setSelectionType(static_cast<SelectionRegion::Type>(wanted));
    selection->clearSelection();
  }
}

// May be called repeatedly for the same model: the comparison keeps its signals from being
// connected more than once. A null model is ignored and leaves the registered one in place.
void MainWindow::registerModuleViewModel(int type, BaseViewModel* viewModel) {
  if (viewModel == nullptr) return;
  if (moduleViewModels.value(type) != viewModel) {
    moduleViewModels.insert(type, viewModel);
    connect(viewModel, &BaseViewModel::busyChanged, this, &MainWindow::updateBusyState);
    // Queued, so the refresh runs from the event loop after the destruction has finished and not
    // in the middle of it. The map's guarded pointer is null by then, and the module counts as
    // idle.
    connect(viewModel, &QObject::destroyed, this, &MainWindow::updateBusyState,
            Qt::QueuedConnection);
  }
  updateBusyState();
}

// Recomputes all enabled states from scratch, so it can be called at any time and in any order.
// Two scopes apply: controls that touch the shared camera are locked while any module works, the
// others only while the current one does. With the document module busy and the photo module on
// screen, deviceCombo is disabled but watermarkBtn stays usable.
void MainWindow::updateBusyState() {
  if (moduleManager == nullptr || moduleManager->currentModule() == nullptr) return;
  for (const QPointer<BaseViewModel>& model : moduleViewModels) {
    // While a model is stopping, everything keeps its present state. Another call is needed once
    // it has stopped; a busyChanged signal brings one.
    if (model && model->isStopping()) return;
  }
  const auto busy = [this](int type) {
    const QPointer<BaseViewModel> model = moduleViewModels.value(type);
    return model && model->isBusy();
  };
  bool anyBusy = false;
  for (auto it = moduleViewModels.cbegin(); it != moduleViewModels.cend(); ++it) {
    anyBusy = anyBusy || busy(it.key());
  }
  const bool currentBusy = busy(currentModule);
  for (QWidget* widget :
       std::initializer_list<QWidget*>{deviceCombo, resolutionCombo, wifiBtn, titleSettingsBtn,
                                       rotateLeftBtn, rotateRightBtn, focusBtn}) {
    widget->setEnabled(!anyBusy);
  }
  SharedCameraViewModel* camera = cameraViewModel();
  cameraSettingsBtn->setEnabled(!anyBusy && camera != nullptr && camera->isPreviewRunning());
  for (QWidget* widget :
       std::initializer_list<QWidget*>{watermarkBtn, choiceBtn, deleteAllBtn, topToolbar}) {
    widget->setEnabled(!currentBusy);
  }
  if (currentModuleView) currentModuleView->setEnabled(!currentBusy);
  // Locked only when both full screen and a busy current module apply; in the normal window the
  // button stays usable during work.
  fitWindowBtn->setEnabled(!(fullScreen && currentBusy));
  previewWidget->setInputLocked(currentBusy);
  if (anyBusy) {
    focusPopup->hide();
    watermarkPopup->hide();
  }
  // The lists go by their own module, so the images of an idle module can still be used while
  // another one works.
  for (auto it = imageLists.cbegin(); it != imageLists.cend(); ++it) {
    it.value()->setInteractive(!busy(it.key()));
  }
  documentCacheList->setEditable(!busy(ModuleManager::Document));
  bookCacheList->setEditable(!busy(ModuleManager::BookScan));
  mergeCache->setEnabled(!busy(ModuleManager::Document));
}

// Refills the device list and keeps the chosen device if it is still present. Devices are
// recognised by id, since their positions shift when one is plugged in or removed. Afterwards it
// either leaves the running preview alone or reconnects through onDeviceChanged.
void MainWindow::updateDeviceList() {
  SharedCameraViewModel* camera = cameraViewModel();
  if (camera == nullptr) return;
  const QString remembered = deviceCombo->currentData().toString();
  const QList<DeviceInfo> devices = camera->deviceList();
  int target = -1;
  {
    // Clearing and refilling would otherwise emit index changes and could open a camera for each
    // intermediate state. The id had to be read before this point, as clear() discards it.
    const QSignalBlocker blocker(deviceCombo);
    deviceCombo->clear();
    for (const DeviceInfo& device : devices) {
      deviceCombo->addItem(deviceIcon(device.isWifi), device.name, device.id);
      deviceCombo->setItemData(deviceCombo->count() - 1, static_cast<bool>(device.isWifi),
                               kWifiDeviceRole);
      if (!remembered.isEmpty() && device.id == remembered) target = deviceCombo->count() - 1;
    }
  }
  wifiBtn->setVisible(camera->cameraService() != nullptr);
  if (devices.isEmpty()) {
    deviceHint = 2;
    updateDeviceStatusText();
    deviceStatus->show();
    resolutionCombo->clear();
    return;
  }
  // When the earlier device is gone, or none was chosen, the first one is taken.
  const int selection = target >= 0 ? target : 0;
  {
    const QSignalBlocker blocker(deviceCombo);
    deviceCombo->setCurrentIndex(selection);
  }
  CameraService* service = camera->cameraService();
  // The preview is left alone only if it runs, has an open handle, sits at the selected index and
  // no hint of 2 or 3 is pending. Suppose the camera in use moves from index 0 to 1 because
  // another was listed before it: while the view model still reports 0, the indices differ and the
  // device is reconnected.
  if (camera->isPreviewRunning() && service != nullptr &&
      service->currentDeviceHandle() != nullptr && camera->currentDeviceIndex() >= 0 &&
      camera->currentDeviceIndex() == selection && deviceHint != 2 && deviceHint != 3) {
    deviceHint = 0;
    updateDeviceStatusText();
    deviceStatus->hide();
    return;
  }
  qWarning() << "Device reconnection needed, target:" << selection
             << "current:" << camera->currentDeviceIndex()
             << "preview:" << camera->isPreviewRunning() << "hint:" << deviceHint;
  onDeviceChanged(selection);
}

// Refills the resolutions of one device and applies the first. The device is looked up by id in a
// fresh enumeration, whose order need not match the combo box. An unknown device or one without
// resolutions leaves the box empty, and no resolution is applied.
void MainWindow::updateResolutionList(int deviceIndex) {
  SharedCameraViewModel* camera = cameraViewModel();
  if (camera == nullptr || camera->cameraService() == nullptr) return;
  int added = 0;
  {
    // A combo box selects the first item added to it, which would start a resolution change
    // halfway through the refill. With signals blocked, the single direct call at the end does it
    // once.
    const QSignalBlocker blocker(resolutionCombo);
    resolutionCombo->clear();
    const QString id = deviceCombo->itemData(deviceIndex).toString();
    for (const DeviceInfo& device : camera->cameraService()->enumerateDevices()) {
      if (device.id != id) continue;
      for (const QSize& size : device.resolutions) {
        resolutionCombo->addItem(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()),
                                 size);
        ++added;
      }
      break;
    }
  }
  if (added > 0) {
    const QSignalBlocker blocker(resolutionCombo);
    resolutionCombo->setCurrentIndex(0);
  }
  if (added > 0) onResolutionChanged(0);
}

// Centres each toolbar's scroll area at the bottom or top edge of the preview. A 500 wide, 60 high
// toolbar in an 800 wide container is placed at x = 150. In a 440 wide container it is cut to 440
// and the area grows by the scroll bar's height, so the bar does not cover the buttons.
void MainWindow::layoutToolbarScrollAreas() {
  const std::pair<QWidget*, const char*> bars[] = {{bottomToolbar, "bottomToolbarScroll"},
                                                   {topToolbar, "topToolbarScroll"}};
  for (const auto& [toolbar, name] : bars) {
    auto* area = previewContainer->findChild<QScrollArea*>(QString::fromLatin1(name),
                                                           Qt::FindDirectChildrenOnly);
    if (toolbar == nullptr || area == nullptr) continue;
    // isHidden reports only the toolbar's own flag. isVisible would also be false while the
    // surrounding area is hidden, and the area could then never be shown again.
    const bool hidden = toolbar->isHidden();
    toolbar->adjustSize();
    const int w = std::min(toolbar->width(), previewContainer->width());
    int h = toolbar->height();
    if (w < toolbar->width()) h += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int y = toolbar == bottomToolbar ? previewContainer->height() - h : 0;
    area->setGeometry((previewContainer->width() - w) / 2, y, w, h);
    area->setVisible(!hidden);
    // The preview and the status label are siblings in the same container, so the area has to be
    // lifted above them.
    if (!hidden) area->raise();
  }
}

// Writes every translated text again, which makes it safe to repeat after each language change. It
// expects all widgets to exist. Captions that depend on a state, such as full screen or select
// all, are chosen from the current flags, so a switch in mid-use does not reset them.
void MainWindow::retranslateUi() {
  titleHelpBtn->setToolTip(tr("帮助"));
  titleGuideBtn->setToolTip(tr("新手引导"));
  titleLanguageBtn->setToolTip(tr("语言"));
  titleSettingsBtn->setToolTip(tr("设置"));
  const QString moduleTexts[kModuleCount] = {tr("拍照"), tr("文档"), tr("条码"), tr("展台"),
                                             tr("书籍")};
  for (int i = 0; i < moduleButtons.size(); ++i) moduleButtons[i]->setText(moduleTexts[i]);
  deviceLabel->setText(tr("设备选择"));
  resolutionLabel->setText(tr("分辨率"));
  cameraSettingsBtn->setText(tr("设置"));
  wifiBtn->setToolTip(tr("WiFi 设备"));
  choiceBtn->setText(tr("选择"));
  browseBtn->setText(tr("浏览"));
  watermarkBtn->setToolTip(tr("水印"));
  focusBtn->setToolTip(tr("对焦"));
  rotateLeftBtn->setToolTip(tr("左旋转"));
  rotateRightBtn->setToolTip(tr("右旋转"));
  zoomOutBtn->setToolTip(tr("缩小"));
  zoomInBtn->setToolTip(tr("放大"));
  updateDisplayModeButton();
  fullScreenBtn->setToolTip(fullScreen ? tr("退出全屏") : tr("全屏"));
  deleteAllBtn->setToolTip(tr("删除选中"));
  selectAllBtn->setToolTip(allCacheSelected ? tr("取消全选") : tr("全选"));
  const std::pair<const char*, QString> tools[] = {
      {"tool_freeze", tr("冻结")},   {"tool_brush", tr("画笔大小")}, {"tool_color", tr("颜色选择")},
      {"tool_move", tr("移动")},     {"tool_select", tr("选择")},    {"tool_rect", tr("矩形")},
      {"tool_line", tr("直线")},     {"tool_arrow", tr("箭头")},     {"tool_pencil", tr("铅笔")},
      {"tool_text", tr("文本输入")}, {"tool_eraser", tr("橡皮擦")},  {"tool_clear", tr("清空")}};
  // The names must match those given in buildTopToolbar; one that is not found is skipped.
  for (const auto& [name, tip] : tools) {
    if (auto* button = topToolbar->findChild<QPushButton*>(QString::fromLatin1(name))) {
      button->setToolTip(tip);
    }
  }
  for (int type = 0; type < moduleSettingsStack->count(); ++type) {
    // Only placeholder pages contain a label of this name, so the modules' own panels are passed
    // over.
    if (auto* placeholder = moduleSettingsStack->widget(type)->findChild<QLabel*>(
            QStringLiteral("modulePlaceholderText"))) {
      placeholder->setText(placeholderText(type));
    }
  }
  // The guide keeps finished translations in its step list, so the list has to be built anew in
  // the current language.
  setupGuideSteps();
  updateDeviceStatusText();
}
