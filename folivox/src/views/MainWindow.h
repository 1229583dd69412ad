// The application's only top-level window: the module bar, the device and image-list column,
// the live preview with its floating toolbars, the module settings column with its optional
// cache column, the language menu and the beginner's guide. It owns widgets, never services.
// The class is spread over four sources: construction and layout (MainWindow.cpp), signal
// wiring (MainWindowWiring.cpp), menus and image commands (MainWindowCommands.cpp) and the
// device, view and file slots (MainWindowSlots.cpp).
#pragma once

#include <QMap>
#include <QPointer>
#include <QRect>
#include <QTranslator>
#include <QVector>
#include <utility>

#include "services/DeviceInfo.h"
#include "views/shared/FramelessWindow.h"
#include "views/shared/MessageToastSlot.h"

class ArrowWidget;
class BaseViewModel;
class CacheListWidget;
class DeviceStatusLabel;
class FocusPopup;
class FolderPathLabel;
class WatermarkPopup;
class GuideDialog;
class ImageListWidget;
class MergeCacheWidget;
class ModuleManager;
class QActionGroup;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class ScanPedalInput;
class SharedCameraViewModel;
class SharedPreviewWidget;
class UpdateDialog;
namespace Quendal {
class UpdateService;
}

class MainWindow : public FramelessWindow {
  Q_OBJECT

 public:
  // Built for `modules` (may be null: then every module page is a placeholder) but not shown.
  // The destructor never touches the module manager, which is gone by then.
  explicit MainWindow(ModuleManager* modules, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The cache column as the document module's scan mode wants it (0 single page, 1 multi-page,
  // 2 ID card, 3 and 4 two-sided side by side and stacked).
  void showDocumentCacheFor(int scanMode);
  // The book cache column, shown in the multi-page scan mode.
  void showBookCacheFor(int scanMode);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private slots:
  void onModuleButtonClicked(int type);
  void onDeviceChanged(int index);
  void onResolutionChanged(int index);
  void onCameraSettingsClicked();
  void onSettingsClicked();
  void onCheckUpdateClicked();
  void onExportLogsClicked();
  void onRefreshDevicesClicked();
  void onWifiBtnClicked();
  void onRotateLeft();
  void onRotateRight();
  void onZoomIn();
  void onZoomOut();
  void onToggleDisplayMode();
  void onToggleFullScreen();
  void onFullScreenModuleCapture();
  void onPreviewStarted();
  void onPreviewStopped();
  void onImageListContextMenu(int index, const QPoint& globalPos);
  void onImageDoubleClicked(int index);
  void onImageListSelectionChanged();
  void openImageWithDefaultApp(int index);
  void copyImageToClipboard(int index);
  void renameImage(int index);
  void deleteSelectedImages();
  void deleteImage(int index);
  void onImageItemRenamed(int index, const QString& newName);

 private:
  // Construction (MainWindow.cpp).
  void buildTitleButtons();
  void buildWorkspace();
  void buildModuleBar(QWidget* parent);
  void buildLeftPanel(QWidget* parent);
  void buildCenterPanel(QWidget* parent);
  void buildRightPanel(QWidget* parent);
  void buildBottomToolbar();
  void buildTopToolbar();
  void buildLanguageMenu();
  void switchLanguage(int entry);
  void buildGuide();

  // Module panels and layout (MainWindow.cpp).
  void updateModulePanel(int type);
  void installModuleOverlay();
  void populateModuleSettingsPage(int type);
  void updatePathLabel();
  void setToolbarsVisible(bool previewing);
  void syncSelectionMode(int type);
  void applyCropModeToPreview(int cropMode);
  void setCacheColumnShown(bool shown);
  void registerModuleViewModel(int type, BaseViewModel* viewModel);
  void updateBusyState();
  void updateDeviceList();
  void updateResolutionList(int deviceIndex);
  void layoutToolbarScrollAreas();
  void retranslateUi();
  void setupGuideSteps();
  void showGuideStep();

  // Wiring (MainWindowWiring.cpp).
  void connectSignals();
  void connectUpdateService(Quendal::UpdateService* updates);
  void connectCamera(SharedCameraViewModel* camera);
  void connectPhotoModuleSignals();
  void connectDocumentModuleSignals();
  void connectBarcodeModuleSignals();
  void connectBookModuleSignals();
  void onModuleChanged(int type);
  // The detections and crop selection of a module's view model reach the preview while that
  // module is current.
  template <typename ViewModel>
  void forwardDetections(ViewModel* model, int type);
  template <typename ViewModel>
  void followCropSelection(ViewModel* model, int type);
  void togglePopup(QWidget* popup, QPushButton* button);
  void showDeviceToast(const DeviceInfo& device, bool added);
  bool canPedalCapture() const;

  // Commands (MainWindowCommands.cpp).
  void showSettingsMenu();
  void updateTitleButtonIcons();
  // The device list's picture of a USB or a Wi-Fi camera, in the theme's icon colour; the
  // list's entries hold their kind in kWifiDeviceRole.
  QIcon deviceIcon(bool wifi) const;
  static constexpr int kWifiDeviceRole = Qt::UserRole + 1;
  void updateLanguageChecks(int entry);
  void connectWhiteboardToolbar();
  void chooseSaveFolder();
  void showSaveFolder();
  void deleteCheckedCacheItems();
  void onSelectAllCacheToggled(bool on);
  QWidget* createModulePlaceholder(int type);
  QString placeholderText(int type) const;
  UpdateDialog* ensureUpdateDialog();
  void showSaveErrorToast(const QString& message);
  // A module's error, shown where the user looks.
  void showModuleErrorToast(const QString& message);
  // The window the user sees: a modal or other window of ours in front (the image preview),
  // else this one, full screen or not. A toast on a window behind another goes unseen.
  QWidget* toastHost() const;
  QWidget* bookMessageHost() const;
  void openHelp();
  void startGuide();
  ImageListWidget* currentImageList() const;

  // Slots' helpers (MainWindowSlots.cpp).
  // The settings dialog, opened on its first page or on its diagnostics page.
  void openSettingsDialog(bool onDiagnosticsPage);
  void onPedalCapture();
  void updateDeviceStatusText();
  void updateDisplayModeButton();
  void scheduleWifiResolutionRetry(int deviceIndex, const QString& address, int attempt);
  bool currentModuleBusy() const;
  SharedCameraViewModel* cameraViewModel() const;

  ScanPedalInput* scanPedal = nullptr;
  ModuleManager* moduleManager = nullptr;
  QMap<int, QPointer<BaseViewModel>> moduleViewModels;
  QPushButton* titleHelpBtn = nullptr;
  QPushButton* titleGuideBtn = nullptr;
  QPushButton* titleLanguageBtn = nullptr;
  QPushButton* titleSettingsBtn = nullptr;
  QWidget* moduleBar = nullptr;
  QList<QPushButton*> moduleButtons;
  QButtonGroup* moduleButtonGroup = nullptr;
  int currentModule = 0;
  QWidget* leftPanel = nullptr;
  QLabel* deviceLabel = nullptr;
  QComboBox* deviceCombo = nullptr;
  QLabel* resolutionLabel = nullptr;
  QComboBox* resolutionCombo = nullptr;
  QPushButton* cameraSettingsBtn = nullptr;
  QPushButton* wifiBtn = nullptr;
  FolderPathLabel* pathLabel = nullptr;
  QPushButton* choiceBtn = nullptr;
  QPushButton* browseBtn = nullptr;
  QStackedWidget* imageListStack = nullptr;
  QMap<int, ImageListWidget*> imageLists;
  QWidget* centerPanel = nullptr;
  QWidget* previewContainer = nullptr;
  SharedPreviewWidget* previewWidget = nullptr;
  QPointer<QWidget> currentOverlay;
  QPointer<QWidget> currentModuleView;
  QWidget* topToolbar = nullptr;
  QWidget* bottomToolbar = nullptr;
  DeviceStatusLabel* deviceStatus = nullptr;
  int deviceHint = 1;
  QPushButton* rotateLeftBtn = nullptr;
  QPushButton* rotateRightBtn = nullptr;
  QLabel* angleLabel = nullptr;
  QPushButton* zoomOutBtn = nullptr;
  QPushButton* zoomInBtn = nullptr;
  QLabel* zoomLabel = nullptr;
  QPushButton* fitWindowBtn = nullptr;
  QPushButton* fullScreenBtn = nullptr;
  QPushButton* watermarkBtn = nullptr;
  QPushButton* focusBtn = nullptr;
  FocusPopup* focusPopup = nullptr;          // no parent: a tool window of its own
  WatermarkPopup* watermarkPopup = nullptr;  // the same
  QWidget* rightPanel = nullptr;
  QWidget* settingsContainer = nullptr;
  QStackedWidget* moduleSettingsStack = nullptr;
  QWidget* cacheWidget = nullptr;
  QStackedWidget* cacheStack = nullptr;
  CacheListWidget* documentCacheList = nullptr;
  CacheListWidget* bookCacheList = nullptr;
  MergeCacheWidget* mergeCache = nullptr;
  QPushButton* deleteAllBtn = nullptr;
  QPushButton* selectAllBtn = nullptr;
  bool allCacheSelected = false;
  bool cacheColumnShown = false;
  bool bookPanelInstalled = false;
  bool bookConnected = false;
  // The book module's one message: over the preview, or a dialog in front of the window.
  MessageToastSlot bookMessages{[this] { return bookMessageHost(); }};
  QTranslator translator;
  QActionGroup* languageGroup = nullptr;
  QVector<QAction*> languageActions;
  float rotationAngle = 0;
  bool fullScreen = false;
  bool fitMode = true;
  QRect savedGeometry;
  bool wasMaximized = false;
  QWidget* maskWidget = nullptr;
  QWidget* subMaskWidget = nullptr;
  ArrowWidget* guideArrow = nullptr;
  GuideDialog* guideDialog = nullptr;
  QVector<std::pair<QWidget*, QString>> guideSteps;
  int guideIndex = 0;
  UpdateDialog* updateDialog = nullptr;
  QPointer<Quendal::UpdateService> updateService;
  int wifiResolutionRetryGeneration = 0;
};
