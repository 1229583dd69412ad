// Scanning books: spreads detected, reviewed, flattened and saved page by page.
#pragma once

#include "app/BaseModule.h"

class BookOverlay;
class BookScanService;
class BookSettingsPanel;
class BookViewModel;
class CacheListViewModel;
class CaptureProcessor;
class ConfigService;
class ImageProcessingService;
class OutputService;

// The setters only store their values; initialize() passes them to the view model, so they must be
// called before it.
class BookModule : public BaseModule {
  Q_OBJECT

 public:
  explicit BookModule(QObject* parent = nullptr);
  ~BookModule() override;

  void setBookScanService(BookScanService* service) { bookScan_ = service; }
  void setCaptureProcessor(CaptureProcessor* processor) { processor_ = processor; }
  void setOutputService(OutputService* service) { output_ = service; }
  void setImageProcessingService(ImageProcessingService* service) { processing_ = service; }
  // Unlike the barcode module, which works out its own folder, this one takes it from outside;
  // without this call the model gets an empty path.
  void setSavePath(const QString& folder) { savePath_ = folder; }
  void setConfigService(ConfigService* config) { config_ = config; }

  QString id() const override { return QStringLiteral("book"); }
  QString name() const override { return tr("书籍"); }
  QIcon icon() const override { return QIcon(QStringLiteral(":/icons/book.svg")); }
  QString description() const override { return tr("书籍扫描，支持分页模式"); }
  bool initialize() override;
  // Null before initialize(), like the other objects it creates.
  QWidget* overlay() const override;
  BaseViewModel* viewModel() const override;
  bool handleKeyPress(int key, Qt::KeyboardModifiers modifiers) override;

  BookSettingsPanel* settingsPanel() const { return panel_; }
  BookViewModel* bookViewModel() const { return model_; }
  CacheListViewModel* cacheList() const { return cache_; }

 protected:
  void onActivate() override;
  void onDeactivate() override;

 private:
  // The model and the cache are children of this module and go with it.
  BookViewModel* model_ = nullptr;
  CacheListViewModel* cache_ = nullptr;
  // Both widgets are created without a parent; a window that adopts them takes over their
  // deletion.
  BookOverlay* overlay_ = nullptr;
  BookSettingsPanel* panel_ = nullptr;
  // The service pointers are borrowed, so their owners must keep them alive while the module uses
  // them.
  BookScanService* bookScan_ = nullptr;
  CaptureProcessor* processor_ = nullptr;
  OutputService* output_ = nullptr;
  ImageProcessingService* processing_ = nullptr;
  QString savePath_;
  // May be null, in which case the module skips loading and saving settings.
  ConfigService* config_ = nullptr;
};
