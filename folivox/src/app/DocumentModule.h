// Scanning documents: automatic crop, multi-page and ID-card scans.
#pragma once

#include "app/BaseModule.h"

class CacheListViewModel;
class CaptureProcessor;
class ConfigService;
class DocumentDetector;
class DocumentOverlay;
class DocumentSettingsPanel;
class DocumentViewModel;
class ImageProcessingService;
class OutputService;
class PhotoSettingsViewModel;
class SelectionViewModel;

// Holds the scan view model, its two caches, the overlay and the panel, which are null until
// initialize() has run. The other objects come in through setters, so the order is construct, set,
// initialize(), activate.
class DocumentModule : public BaseModule {
  Q_OBJECT

 public:
  // One entry for each side of a card. initialize() applies it to the ID-card cache alone and sets
  // no limit on the document cache.
  static constexpr int kIdCardCacheLimit = 2;

  explicit DocumentModule(QObject* parent = nullptr);
  ~DocumentModule() override;

  // The setters just store the pointer. The module does not delete these objects, so they have to
  // live as long as it does; config_ is still used in the destructor.
  void setImageProcessingService(ImageProcessingService* service) { processing_ = service; }
  void setOutputService(OutputService* service) { output_ = service; }
  void setDocumentDetector(DocumentDetector* detector) { detector_ = detector; }
  void setSelectionViewModel(SelectionViewModel* selection) { selection_ = selection; }
  void setCaptureProcessor(CaptureProcessor* processor) { processor_ = processor; }
  void setPhotoSettingsViewModel(PhotoSettingsViewModel* settings) { photoSettings_ = settings; }
  void setConfigService(ConfigService* config) { config_ = config; }

  // The id is a fixed literal, while the name goes through tr() and can change with the language,
  // so compare modules by id.
  QString id() const override { return QStringLiteral("document"); }
  QString name() const override { return tr("文档"); }
  QIcon icon() const override { return QIcon(QStringLiteral(":/icons/document.svg")); }
  QString description() const override { return tr("扫描文档，支持自动裁剪、多页扫描、证件扫描"); }
  bool initialize() override;
  QWidget* overlay() const override;
  BaseViewModel* viewModel() const override;
  bool handleKeyPress(int key, Qt::KeyboardModifiers modifiers) override;

  DocumentSettingsPanel* settingsPanel() const { return panel_; }
  DocumentViewModel* documentViewModel() const { return model_; }
  // ModuleManager calls through both cache accessors right after initialize() without a null
  // check, so initialize() must have created them by then.
  CacheListViewModel* documentCache() const { return documentCache_; }
  CacheListViewModel* idCardCache() const { return idCardCache_; }

 protected:
  void onActivate() override;
  void onDeactivate() override;

 private:
  // The view model and the caches are created with the module as parent, and Qt deletes them with
  // it. The overlay and the panel have no parent at first, which is why the destructor handles
  // them itself.
  DocumentViewModel* model_ = nullptr;
  CacheListViewModel* documentCache_ = nullptr;
  CacheListViewModel* idCardCache_ = nullptr;
  DocumentOverlay* overlay_ = nullptr;
  DocumentSettingsPanel* panel_ = nullptr;
  ImageProcessingService* processing_ = nullptr;
  OutputService* output_ = nullptr;
  DocumentDetector* detector_ = nullptr;
  SelectionViewModel* selection_ = nullptr;
  CaptureProcessor* processor_ = nullptr;
  PhotoSettingsViewModel* photoSettings_ = nullptr;
  ConfigService* config_ = nullptr;
};
