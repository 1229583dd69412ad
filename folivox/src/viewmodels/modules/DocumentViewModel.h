// The document module: turns a press of the scan button (or the foot pedal, the Space key, the
// panel's timed capture or the automatic page-change trigger) into one document scan on the
// global pool. Single-page scans are saved at once and shown in the image list; every other
// scan mode collects its images in a cache strip (the document cache, or the two-slot ID-card
// cache for ID cards and two-sided pages) from which exportCache makes one document. While
// visible it also searches the live preview for the document outline. Automatic scanning is in
// DocumentViewModelAutoScan.cpp, the cache export in DocumentCacheExport.
//
// Threads: all members belong to the GUI thread; scan, export and detection tasks work on
// copies and hand their results back by queued invocation. At most one scan runs at a time.
#pragma once

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include "services/DetectionResult.h"
#include "viewmodels/modules/CroppingCaptureViewModel.h"

class AutomaticCaptureRun;
class CacheListViewModel;
class CaptureProcessor;
class ConfigService;
class ImageProcessingService;
class OutputService;
class PhotoSettingsViewModel;
struct DocumentExportResult;
struct DocumentScanOutcome;
struct ImageProcessParams;

class DocumentViewModel : public CroppingCaptureViewModel {
  Q_OBJECT

 public:
  // The values are stored in the settings and in the panel's combo boxes. A fixed underlying
  // type keeps a stored number outside the list a defined value (it is kept as it is).
  enum ScanMode : int {
    SinglePage = 0,
    MultiPage = 1,
    IdCard = 2,
    TwoSidedLeftRight = 3,
    TwoSidedTopBottom = 4
  };
  Q_ENUM(ScanMode)
  enum DocumentPhotoMode : int { ManualPhoto = 0, AutomaticPhoto = 1, TimedPhoto = 2 };
  Q_ENUM(DocumentPhotoMode)
  // Equal to CaptureProcessor::CropMode.
  enum DocumentCropSelection : int {
    NoCropSelection = 0,
    AutoCropOne = 1,
    AutoCropSeveral = 2,
    CustomPolygonCrop = 3,
    CustomRectangleCrop = 4
  };
  Q_ENUM(DocumentCropSelection)
  // Equal to the first four CaptureProcessor::ImageEffect values.
  enum DocumentOutputEffect : int {
    OriginalEffect = 0,
    GrayscaleEffect = 1,
    BlackWhiteEffect = 2,
    BlackWhiteStampsEffect = 3
  };
  Q_ENUM(DocumentOutputEffect)
  enum DocumentOutputFormat : int {
    BmpFormat = 0,
    PngFormat = 1,
    JpgFormat = 2,
    TifFormat = 3,
    PdfFormat = 4,
    OcrTextFormat = 5,
    OcrExcelFormat = 6,
    OcrWordFormat = 7
  };
  Q_ENUM(DocumentOutputFormat)
  // Equal to the output service's naming rules.
  enum DocumentNamingMethod : int { SequenceNaming = 0, DateTimeNaming = 1, PrefixOnlyNaming = 2 };
  Q_ENUM(DocumentNamingMethod)

  Q_PROPERTY(ScanMode scanMode READ scanMode WRITE setScanMode NOTIFY scanModeChanged)
  Q_PROPERTY(DocumentPhotoMode photoMode READ photoMode WRITE setPhotoMode NOTIFY photoModeChanged)
  Q_PROPERTY(
      int timedInterval READ timedInterval WRITE setTimedInterval NOTIFY timedIntervalChanged)
  Q_PROPERTY(DocumentCropSelection cropSelection READ cropSelection WRITE setCropSelection NOTIFY
                 cropSelectionChanged)
  Q_PROPERTY(DocumentOutputEffect outputEffect READ outputEffect WRITE setOutputEffect NOTIFY
                 outputEffectChanged)
  Q_PROPERTY(DocumentOutputFormat outputFormat READ outputFormat WRITE setOutputFormat NOTIFY
                 outputFormatChanged)
  Q_PROPERTY(DocumentNamingMethod namingMethod READ namingMethod WRITE setNamingMethod NOTIFY
                 namingMethodChanged)
  Q_PROPERTY(QString namePrefix READ namePrefix WRITE setNamePrefix NOTIFY namePrefixChanged)
  Q_PROPERTY(QString ocrLanguage READ ocrLanguage WRITE setOcrLanguage NOTIFY ocrLanguageChanged)
  Q_PROPERTY(QStringList ocrLanguages READ ocrLanguages NOTIFY ocrLanguagesChanged)
  Q_PROPERTY(bool ocrAvailable READ ocrAvailable NOTIFY ocrAvailableChanged)
  Q_PROPERTY(bool cacheEnabled READ cacheEnabled NOTIFY cacheEnabledChanged)
  Q_PROPERTY(int cacheCount READ cacheCount NOTIFY cacheCountChanged)

 public:
  // Five still watches of 200 ms: about one second without movement.
  static constexpr int kAutoStableWatches = 5;
  static constexpr int kMergeSpacing = 10;

  explicit DocumentViewModel(QObject* parent = nullptr);
  ~DocumentViewModel() override;

  void setCacheViewModel(CacheListViewModel* cache);
  void setIdCardCacheViewModel(CacheListViewModel* cache) { idCardCache_ = cache; }
  void setImageProcessingService(ImageProcessingService* service);
  void setOutputService(OutputService* service) { output_ = service; }
  void setPhotoSettingsViewModel(PhotoSettingsViewModel* settings) { photoSettings_ = settings; }
  // Also recomputes the next sequence number of the new folder.
  void setSavePath(const QString& folder) override;
  void setConfigService(ConfigService* config) { config_ = config; }

  CacheListViewModel* cacheViewModel() const { return documentCache_; }
  CacheListViewModel* idCardCacheViewModel() const { return idCardCache_; }
  CacheListViewModel* currentCache() const { return currentCache_; }

  ScanMode scanMode() const { return scanMode_; }
  DocumentPhotoMode photoMode() const { return photoMode_; }
  int timedInterval() const { return timedInterval_; }
  DocumentCropSelection cropSelection() const { return DocumentCropSelection(cropMode()); }
  DocumentOutputEffect outputEffect() const { return outputEffect_; }
  DocumentOutputFormat outputFormat() const { return outputFormat_; }
  DocumentNamingMethod namingMethod() const { return namingMethod_; }
  QString namePrefix() const { return namePrefix_; }
  QString ocrLanguage() const { return ocrLanguage_; }
  QStringList ocrLanguages() const { return ocrLanguages_; }
  bool ocrAvailable() const { return ocrAvailable_; }
  bool cacheEnabled() const { return scanMode_ != SinglePage; }
  int cacheCount() const;
  int nextSequenceNumber() const { return nextSequenceNumber_; }
  bool isAutoScanning() const;
  int autoScanState() const;
  using CroppingCaptureViewModel::currentDetection;
  // The output options of a scan or an export, from the module's settings.
  ImageProcessParams buildProcessParams() const;
  // One scan request, without the capture sound.
  void performScan();

 public slots:
  void setScanMode(ScanMode mode);
  void setPhotoMode(DocumentPhotoMode mode);
  void setTimedInterval(int seconds);
  void setCropSelection(DocumentCropSelection selection);
  void setOutputEffect(DocumentOutputEffect effect);
  void setOutputFormat(DocumentOutputFormat format);
  void setNamingMethod(DocumentNamingMethod method);
  void setNamePrefix(const QString& prefix);
  void setOcrLanguage(const QString& languages);
  void loadOcrLanguages();
  void checkOcrAvailable();
  void scan() { performScan(); }
  // The capture sound, then the scan (the panel's timed capture).
  void capture();
  void startAutoScan();
  void stopAutoScan();
  void exportCache();
  void clearCache();
  void notifyCountdown(int remaining) { emit countdownTick(remaining); }
  void loadConfig(ConfigService* config) override;
  void saveConfig(ConfigService* config) override;

 signals:
  // The notifications of the properties above; the barcode and book modules declare their own
  // alike, for properties of their own types.
  void scanModeChanged();
  void photoModeChanged();
  void timedIntervalChanged();
  void cropSelectionChanged();
  void outputEffectChanged();
  void outputFormatChanged();
  void namingMethodChanged();
  void namePrefixChanged();
  void ocrLanguageChanged();
  void ocrLanguagesChanged();
  void ocrAvailableChanged();
  void cacheEnabledChanged();
  void cacheCountChanged();
  void scanStarted();
  void scanCompleted(QImage image);
  void exportStarted();
  void exportCompleted(QString filePath);
  void autoScanStateChanged(bool running);

 private slots:
  void onAutoDetectTimer();
  void onAutoCaptureTimer();

 private:
  void useCache(CacheListViewModel* cache);
  void recomputeSequenceNumber();
  void onScanFinished(const DocumentScanOutcome& outcome);
  void onExportFinished(const DocumentExportResult& result);
  bool detectAutoFrameChange(const QImage& frame, const QImage& reference) const;

  CacheListViewModel* currentCache_ = nullptr;
  CacheListViewModel* documentCache_ = nullptr;
  CacheListViewModel* idCardCache_ = nullptr;
  ImageProcessingService* processing_ = nullptr;
  OutputService* output_ = nullptr;
  PhotoSettingsViewModel* photoSettings_ = nullptr;
  ConfigService* config_ = nullptr;
  ScanMode scanMode_ = SinglePage;
  DocumentPhotoMode photoMode_ = ManualPhoto;
  int timedInterval_ = 5;
  DocumentOutputEffect outputEffect_ = OriginalEffect;
  DocumentOutputFormat outputFormat_ = JpgFormat;
  DocumentNamingMethod namingMethod_ = SequenceNaming;
  QString namePrefix_ = QStringLiteral("DOC");
  QString ocrLanguage_ = QStringLiteral("ChinesePRC,English");
  QStringList ocrLanguages_;
  bool ocrAvailable_ = false;
  AutomaticCaptureRun* autoScan_;
  int nextSequenceNumber_ = 1;
};
