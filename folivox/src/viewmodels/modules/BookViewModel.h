// The book module: detection, review and processing of book spreads.
#pragma once

#include "viewmodels/modules/ModuleViewModel.h"

class BookScanService;
class CacheListViewModel;
class CaptureProcessor;
class ConfigService;
class ImageProcessingService;
class OutputService;

class BookViewModel : public ModuleViewModel {
  Q_OBJECT

 public:
  explicit BookViewModel(QObject* parent = nullptr)
      : ModuleViewModel(QStringLiteral("Book"), parent) {}
  ~BookViewModel() override { shutdownAndWait(); }

  void setCacheListViewModel(CacheListViewModel* cache) { cache_ = cache; }
  CacheListViewModel* cacheListViewModel() const { return cache_; }
  void setBookScanService(BookScanService* service) { bookScan_ = service; }
  void setCaptureProcessor(CaptureProcessor* processor) { processor_ = processor; }
  void setOutputService(OutputService* service) { output_ = service; }
  void setImageProcessingService(ImageProcessingService* service) { processing_ = service; }
  // Reads the settings now and again on every change.
  void setConfigService(ConfigService* config);
  bool keepOriginals() const { return keepOriginals_; }
  bool isAutoScanning() const { return autoScan_; }

 public slots:
  void scan() {
    const QImage frame = startCapture();
    if (!frame.isNull()) endScanProcessing();  // the book pipeline takes the frame from here
  }
  void stopAutoScan() { autoScan_ = false; }

 private:
  void readSettings();

  CacheListViewModel* cache_ = nullptr;
  BookScanService* bookScan_ = nullptr;
  CaptureProcessor* processor_ = nullptr;
  OutputService* output_ = nullptr;
  ImageProcessingService* processing_ = nullptr;
  QPointer<ConfigService> config_;
  bool keepOriginals_ = false;
  bool autoScan_ = false;
};
