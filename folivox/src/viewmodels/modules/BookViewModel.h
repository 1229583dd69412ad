// The book module: its settings, the services its flows use and the state those flows share
// (single-page choice, preview geometry, automatic capture, retention of originals, OCR
// languages, output numbering). GUI thread; background results come back queued.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

#include "services/BookScanService.h"
#include "services/OutputParams.h"
#include "services/PreviewDetectionGate.h"
#include "utils/BookOriginalRetention.h"
#include "viewmodels/modules/BookScanParams.h"
#include "viewmodels/modules/BookSceneObserver.h"
#include "viewmodels/modules/ModuleViewModel.h"
#include "viewmodels/shared/CacheListViewModel.h"

class AutomaticCaptureRun;
class CaptureProcessor;
class ConfigService;
class ImageProcessingService;
class OutputService;

// Writes a camera photo of a book as a PNG original into "Originals" of the capture's save
// folder (the module's default folder when empty) and returns its path; a non-empty source
// path is returned as it is (an imported photo is its own original). Empty when writing
// failed. Any thread.
QString preserveBookOriginal(const QImage& image, const ImageProcessParams& output,
                             const QString& sourcePath);

class BookViewModel : public ModuleViewModel {
  Q_OBJECT
  Q_PROPERTY(BookPageMode pageMode READ pageMode WRITE setPageMode NOTIFY pageModeChanged)
  Q_PROPERTY(BookPhotoMode photoMode READ photoMode WRITE setPhotoMode NOTIFY photoModeChanged)
  Q_PROPERTY(BookScanMode scanMode READ scanMode WRITE setScanMode NOTIFY scanModeChanged)
  Q_PROPERTY(
      int timedInterval READ timedInterval WRITE setTimedInterval NOTIFY timedIntervalChanged)
  Q_PROPERTY(BookOutputEffect outputEffect READ outputEffect WRITE setOutputEffect NOTIFY
                 outputEffectChanged)
  Q_PROPERTY(BookBinaryQuality binaryQuality READ binaryQuality WRITE setBinaryQuality NOTIFY
                 binaryQualityChanged)
  Q_PROPERTY(
      bool removeFingers READ removeFingers WRITE setRemoveFingers NOTIFY removeFingersChanged)
  Q_PROPERTY(bool preserveStampColors READ preserveStampColors NOTIFY outputEffectChanged)
  Q_PROPERTY(BookOutputFormat outputFormat READ outputFormat WRITE setOutputFormat NOTIFY
                 outputFormatChanged)
  Q_PROPERTY(BookNamingMethod namingMethod READ namingMethod WRITE setNamingMethod NOTIFY
                 namingMethodChanged)
  Q_PROPERTY(QString namePrefix READ namePrefix WRITE setNamePrefix NOTIFY namePrefixChanged)
  Q_PROPERTY(QString ocrLanguage READ ocrLanguage WRITE setOcrLanguage NOTIFY ocrLanguageChanged)
  Q_PROPERTY(QStringList ocrLanguages READ ocrLanguages NOTIFY ocrLanguagesChanged)
  Q_PROPERTY(int cacheCount READ cacheCount NOTIFY cacheCountChanged)

 public:
  explicit BookViewModel(QObject* parent = nullptr);
  ~BookViewModel() override;

  // Wiring by the module.
  void setCacheListViewModel(CacheListViewModel* cache);
  CacheListViewModel* cacheListViewModel() const { return cache_; }
  void setBookScanService(BookScanService* service);
  void setCaptureProcessor(CaptureProcessor* processor) { processor_ = processor; }
  void setOutputService(OutputService* service) { output_ = service; }
  void setImageProcessingService(ImageProcessingService* service);
  // Binds the settings store for the keep-originals setting, re-read on every change.
  void setConfigService(ConfigService* config);
  void setSavePath(const QString& folder) override;
  // The start-up clean-up of the scans a kill cut short whose photos lie in `originalsFolder`;
  // the latest one is reported once, by `noticeRequested` after the current event.
  void settleUnfinishedScans(const QString& originalsFolder);

  BookPageMode pageMode() const { return params_.pageMode; }
  BookPhotoMode photoMode() const { return params_.photoMode; }
  BookScanMode scanMode() const { return params_.scanMode; }
  int timedInterval() const { return params_.timedInterval; }
  BookOutputEffect outputEffect() const { return params_.outputEffect; }
  BookBinaryQuality binaryQuality() const { return params_.binaryQuality; }
  bool removeFingers() const { return params_.removeFingers; }
  bool preserveStampColors() const {
    return params_.outputEffect == BookOutputEffect::BlackWhiteKeepStamps;
  }
  BookOutputFormat outputFormat() const { return params_.outputFormat; }
  BookNamingMethod namingMethod() const { return params_.namingMethod; }
  QString namePrefix() const { return params_.namePrefix; }
  QString ocrLanguage() const { return params_.ocrLanguage; }
  QStringList ocrLanguages() const { return ocrLanguages_; }
  bool ocrAvailable() const { return ocrAvailable_; }
  int cacheCount() const;
  const BookScanParams& params() const { return params_; }
  int nextSequenceNumber() const { return nextSequenceNumber_; }
  bool keepOriginals() const { return keepOriginals_; }
  quint64 retentionGeneration() const { return retentionGeneration_; }
  BookOriginalRetention& retainedOriginals() { return retainedOriginals_; }
  bool isAutoScanning() const;
  const BookScanService::SinglePageChoice& singlePageChoice() const { return singlePageChoice_; }
  // The options a capture, review or import takes when it starts.
  BookScanParams currentScanParams() const;
  // Keeps `geometry` as the preview geometry and chooses its page in single-page mode.
  void updateSinglePageChoice(const BookScanService::PageSplitResult& geometry);
  void resetPreviewDetection();

  // The processing step of a capture (its pool thread): the service flattens the photo, then
  // each page gets its output look, two-page output its order or merge. Fills `result` when
  // given; returns the pages, none on failure.
  QList<QImage> processBookCapture(const QImage& photo, const BookScanParams& params,
                                   const BookScanService::PageSplitResult* geometry,
                                   BookScanService::BookProcessResult* result);
  // One page through the capture processor's book effects for the raw output effect.
  QImage applyBookEffect(const QImage& page, int effect, const QImage& coverage,
                         const BookEnhancementSettings& enhancement, QJsonObject* record,
                         const QImage& creaseFill, int binaryQuality, bool keepStamps,
                         const QImage& stampSupport, const QJsonObject& stampReport);

  void setActive(bool active) override;
  void shutdown() override;

  // Preview detection: the live scene watched, the pages of the last detection shown.
  const BookScanService::PageSplitResult& previewGeometry() const { return previewGeometry_; }
  quint64 sceneGeneration() const { return sceneGeneration_; }
  // Clears the shown pages when the scene changed or a kept result has expired.
  void observePreviewFrame(const QImage& frame);
  // Shows, keeps or clears the preview pages for a detection started at `generation`.
  void applyPreviewDetection(const BookScanService::PageSplitResult& result, quint64 generation);
  // Milliseconds of the preview and automatic-capture clock, or of the source tests install.
  qint64 previewNow() const;
  void setClockSource(std::function<qint64()> source) { clockSource_ = std::move(source); }
  // A new camera, its preview state, device or mirroring start the preview detection afresh.
  void setCameraViewModel(SharedCameraViewModel* camera) override;

  // Capture, review and import flows (BookViewModelCapture*.cpp, BookViewModelReview.cpp,
  // BookViewModelImport.cpp).
  // The token one capture job shares with the GUI thread: 0 running, 1 cancel requested,
  // 2 finished; changed only by compare-and-swap.
  struct CaptureCancellation {
    std::atomic<int> state{0};
  };
  // One capture: `image` null takes the camera frame; null pointers, an empty path and a
  // negative number take the current settings, a new original and the next number.
  void performScan(const QImage& image, const BookScanService::PageSplitResult* manualGeometry,
                   const BookScanParams* params, const ImageProcessParams* outputParams,
                   const QString& originalPath, int startNumber,
                   const BookScanService::PageSplitResult* replacedGeometry);
  // The output options of the current settings.
  ImageProcessParams bookImageProcessParams() const;
  bool canCancelScan() const;
  // The settings panel's "current page" line.
  QString singlePageStatusText() const;

 public slots:
  void setPageMode(BookPageMode mode);
  void setSinglePageSide(int side);
  void switchSinglePageSide();
  void setPhotoMode(BookPhotoMode mode);
  void setScanMode(BookScanMode mode);
  void setTimedInterval(int seconds);
  void setOutputEffect(BookOutputEffect effect);
  void setBinaryQuality(BookBinaryQuality quality);
  void setPreservePictureTone(bool preserve);
  void setRemoveFingers(bool enabled);
  void setOutputFormat(BookOutputFormat format);
  void setNamingMethod(BookNamingMethod method);
  void setNamePrefix(const QString& prefix);
  void setOcrLanguage(const QString& language);
  void setBinaryThreshold(int threshold) { params_.binaryThreshold = threshold; }
  void loadOcrLanguages();
  void checkOcrAvailable();
  void startAutoScan();
  void stopAutoScan();
  void clearCache();
  void exportCache();
  void notifyCountdown(int remaining) { emit countdownTick(remaining); }
  void loadConfig(ConfigService* config) override;
  void saveConfig(ConfigService* config) override;

  // Capture, review and import flows.
  void scan();
  void capture();
  void cancelCurrentScan();
  void reviewCurrentFrame();
  void reviewImage(const QImage& image);
  void reviewImageFile(const QString& path);
  void scanCorrectedImage(const QImage& image, const BookScanService::PageSplitResult& geometry);
  void scanCorrectedImage(const QImage& image, const BookScanService::PageSplitResult& geometry,
                          const BookEnhancementSettings& settings);
  void scanCorrectedImage(const QImage& image, const BookScanService::PageSplitResult& geometry,
                          const BookEnhancementSettings& settings, BookOutputEffect effect);
  void cancelGeometryReview();

 signals:
  void pageModeChanged();
  void singlePageSelectionChanged();
  void photoModeChanged();
  void scanModeChanged();
  void timedIntervalChanged();
  void outputEffectChanged();
  void binaryQualityChanged();
  void preservePictureToneChanged();
  void removeFingersChanged();
  void outputFormatChanged();
  void namingMethodChanged();
  void namePrefixChanged();
  void ocrLanguageChanged();
  void ocrLanguagesChanged();
  void ocrAvailableChanged();
  void cacheCountChanged();
  void countdownTick(int remaining);
  void autoScanStateChanged(bool running);
  void pageGeometryChanged(const BookScanService::PageSplitResult& geometry);
  void processingStatusChanged(const QString& message);
  void exportStarted();
  void exportCompleted(const QString& filePath);
  // Capture, review and import flows.
  void scanStarted();
  void scanCompleted(const QImage& image);
  void scanCancellationChanged();
  void scanCancelled(const QString& originalPath);
  // A message for the user that is no error (a stopped scan, a scan a crash cut short); `level`
  // is a ToastWidget::Level.
  void noticeRequested(const QString& text, int level);
  void geometryReviewRequested(const QImage& image,
                               const BookScanService::PageSplitResult& geometry);

 private slots:
  void onPreviewDetectionTimer();
  void onAutoDetectTimer();
  void onAutoCaptureTimer();

 private:
  struct ExportJob;
  struct ExportOutcome;
  void connectPreviewTimers();
  AutomaticCaptureRun* makeAutoScan();
  void finishPreviewDetection(const BookScanService::PageSplitResult& result, quint64 generation,
                              const QSize& frameSize);
  void showPreviewGeometry(const BookScanService::PageSplitResult& geometry);
  void finishExport(const ExportOutcome& outcome);

  void reloadKeepOriginals();
  void changePageMode(BookPageMode mode);
  void recomputeSequenceNumber();

  BookScanParams params_;
  int nextSequenceNumber_ = 1;
  QPointer<CacheListViewModel> cache_;
  QPointer<BookScanService> bookScan_;
  CaptureProcessor* processor_ = nullptr;
  OutputService* output_ = nullptr;
  QPointer<ImageProcessingService> processing_;
  QPointer<ConfigService> config_;

  int heldPageSide_ = -1;
  BookScanService::SinglePageChoice singlePageChoice_;
  BookScanService::PageSplitResult previewGeometry_;
  QTimer* previewDetectionTimer_ = nullptr;
  PreviewDetectionGate previewGate_;
  quint64 sceneGeneration_ = 0;
  BookSceneObserver sceneObserver_;
  std::function<qint64()> clockSource_;
  AutomaticCaptureRun* autoScan_ = nullptr;

  bool keepOriginals_ = false;
  quint64 retentionGeneration_ = 0;
  BookOriginalRetention retainedOriginals_;

  QStringList ocrLanguages_;
  bool ocrAvailable_ = false;

  // Capture, review and import flows.
  friend struct BookCaptureFlow;
  friend struct BookReviewFlow;
  std::shared_ptr<CaptureCancellation> captureCancellation_;
  qint64 reviewImageKey_ = 0;
  quint64 reviewGeneration_ = 0;
  QString reviewOriginalPath_;
  BookScanService::PageSplitResult reviewBaseGeometry_;
  bool hasReviewBaseGeometry_ = false;
  int reviewPageIndex_ = -1;
  BookScanParams reviewScanParams_;
  ImageProcessParams reviewProcessParams_;
  int reviewSequenceNumber_ = 1;
};
