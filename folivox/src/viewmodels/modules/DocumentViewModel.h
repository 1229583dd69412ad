// The document module: scans with automatic crop, multi-page and ID-card captures.
#pragma once

#include "viewmodels/modules/ModuleViewModel.h"

class CacheListViewModel;
class CaptureProcessor;
class ConfigService;
class DocumentDetector;
class ImageProcessingService;
class OutputService;
class PhotoSettingsViewModel;
class SelectionViewModel;

class DocumentViewModel : public ModuleViewModel {
  Q_OBJECT

 public:
  explicit DocumentViewModel(QObject* parent = nullptr)
      : ModuleViewModel(QStringLiteral("Document"), parent) {}
  ~DocumentViewModel() override { shutdownAndWait(); }

  void setCacheViewModel(CacheListViewModel* cache);
  void setIdCardCacheViewModel(CacheListViewModel* cache) { idCardCache_ = cache; }
  CacheListViewModel* cacheViewModel() const { return cache_; }
  CacheListViewModel* idCardCacheViewModel() const { return idCardCache_; }
  void setImageProcessingService(ImageProcessingService* service) { processing_ = service; }
  void setOutputService(OutputService* service) { output_ = service; }
  void setDetector(DocumentDetector* detector) { detector_ = detector; }
  void setSelectionViewModel(SelectionViewModel* selection) { selection_ = selection; }
  void setCaptureProcessor(CaptureProcessor* processor) { processor_ = processor; }
  void setPhotoSettingsViewModel(PhotoSettingsViewModel* settings) { photoSettings_ = settings; }
  void setConfigService(ConfigService* config) { config_ = config; }
  int cachedCount() const { return cachedCount_; }
  bool isAutoScanning() const { return autoScan_; }

 public slots:
  void scan();
  void stopAutoScan() { autoScan_ = false; }

 signals:
  void countdownTick(int secondsRemaining);
  void cachedCountChanged(int count);

 private:
  CacheListViewModel* cache_ = nullptr;
  CacheListViewModel* idCardCache_ = nullptr;
  ImageProcessingService* processing_ = nullptr;
  OutputService* output_ = nullptr;
  DocumentDetector* detector_ = nullptr;
  SelectionViewModel* selection_ = nullptr;
  CaptureProcessor* processor_ = nullptr;
  PhotoSettingsViewModel* photoSettings_ = nullptr;
  ConfigService* config_ = nullptr;
  int cachedCount_ = 0;
  bool autoScan_ = false;
};
