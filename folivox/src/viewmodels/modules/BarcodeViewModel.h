// The barcode module: takes the camera's frame, crops it the way the user chose, reads its codes
// in up to three passes on the global thread pool and hands every scanned image with its codes
// to the result handling (image file, Barcodes.txt or Barcodes.xlsx, the module's image list).
// It also runs the live document detection for the automatic crops and the automatic scan
// that waits for a new, still page. Everything but the recognition and the detection runs on
// the GUI thread.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QSize>
#include <QTimer>
#include <memory>

#include "services/BarcodeService.h"
#include "services/CameraFrameSource.h"
#include "services/CaptureProcessor.h"
#include "services/DetectionResult.h"
#include "services/OutputParams.h"
#include "services/PreviewDetectionGate.h"
#include "viewmodels/modules/ModuleViewModel.h"

class ConfigService;
class DocumentDetector;
class ImageProcessingService;
class OutputService;
class SelectionViewModel;

// One scanned image with the codes read from it.
struct BarcodeScanPage {
  QImage image;
  QList<BarcodeResult> results;
};

class BarcodeViewModel : public ModuleViewModel {
  Q_OBJECT
  Q_PROPERTY(int barcodeScanMode READ barcodeScanMode WRITE setBarcodeScanMode NOTIFY
                 barcodeScanModeChanged)
  Q_PROPERTY(int photoMode READ photoMode WRITE setPhotoMode NOTIFY photoModeChanged)
  Q_PROPERTY(
      int timedInterval READ timedInterval WRITE setTimedInterval NOTIFY timedIntervalChanged)
  Q_PROPERTY(
      int cropSelection READ cropSelection WRITE setCropSelection NOTIFY cropSelectionChanged)
  Q_PROPERTY(int outputEffect READ outputEffect WRITE setOutputEffect NOTIFY outputEffectChanged)
  Q_PROPERTY(int outputFormat READ outputFormat WRITE setOutputFormat NOTIFY outputFormatChanged)
  Q_PROPERTY(int namingMethod READ namingMethod WRITE setNamingMethod NOTIFY namingMethodChanged)
  Q_PROPERTY(QString namePrefix READ namePrefix WRITE setNamePrefix NOTIFY namePrefixChanged)

 public:
  enum BarcodeScanMode { SingleCode = 0, MultipleCodes = 1, AddressMode = 2 };
  enum DocumentPhotoMode { ManualPhoto = 0, AutomaticPhoto = 1, TimedPhoto = 2 };
  enum DocumentCropSelection {
    NoCrop = 0,
    AutoCrop = 1,
    AutoCropMultiple = 2,
    CustomPolygon = 3,
    CustomRectangle = 4,
  };
  enum BarcodeOutputFormat {
    Bmp = 0,
    Png = 1,
    Jpg = 2,
    Tif = 3,
    PdfImage = 4,
    Text = 5,
    TextJpg = 6,
    Excel = 7,
    ExcelJpg = 8,
  };
  enum BarcodeNamingMethod { SequenceNumber = 0, DateTime = 1, PrefixOnly = 2, CodeContent = 3 };
  enum AutoScanState { AutoIdle = 0, AutoChanging = 1, AutoCountdown = 2, AutoCaptured = 3 };

  static constexpr int kPreviewDetectionWidth = 640;
  static constexpr int kStillTicksBeforeCountdown = 5;

  explicit BarcodeViewModel(QObject* parent = nullptr);
  ~BarcodeViewModel() override;

  // Rebinds the frame slot to the new camera view model.
  void setCameraViewModel(SharedCameraViewModel* camera) override;
  // Tests; not owned. Frames come from the camera view model otherwise.
  void setFrameSource(CameraFrameSource* frames) { frames_ = frames; }
  void setImageProcessingService(ImageProcessingService* service) { processing_ = service; }
  // Saves the images and writes the Excel list; without it nothing is written.
  void setOutputService(OutputService* service) { output_ = service; }
  void setBarcodeService(BarcodeService* service) { barcodes_ = service; }
  void setDocumentDetector(DocumentDetector* detector);
  void setSelectionViewModel(SelectionViewModel* selection) { selection_ = selection; }
  void setCaptureProcessor(CaptureProcessor* processor);
  void setConfigService(ConfigService* config) { config_ = config; }
  // With sequence naming, the next number follows the folder's highest one.
  void setSavePath(const QString& folder) override;
  void setActive(bool active) override;

  int barcodeScanMode() const { return scanMode_; }
  int photoMode() const { return photoMode_; }
  int timedInterval() const { return timedInterval_; }
  int cropSelection() const { return cropSelection_; }
  int outputEffect() const { return outputEffect_; }
  int outputFormat() const { return outputFormat_; }
  int namingMethod() const { return namingMethod_; }
  QString namePrefix() const { return namePrefix_; }
  int nextSequenceNumber() const { return sequence_; }
  QList<BarcodeResult> lastResults() const { return lastResults_; }
  DetectionResult currentDetection() const { return detection_; }
  MultiDetectionResult currentMultiDetection() const { return multiDetection_; }
  bool isAutoScanning() const { return autoRunning_; }
  int autoScanState() const { return autoState_; }
  int autoCountdown() const { return autoCountdown_; }

  // The output of the next image.
  ImageProcessParams buildOutputParams() const;
  // Handles one scanned image: publishes its codes, writes its files and keeps the image list in
  // step. `placeholderId` names the list item reserved for the image, empty for none.
  void handleScanResult(const QImage& image, const QList<BarcodeResult>& results,
                        const QString& placeholderId);
  // Whether `frame` differs from the automatic scan's reference picture.
  bool hasFrameChanged(const QImage& frame) const;

 public slots:
  void setBarcodeScanMode(int mode);
  void setPhotoMode(int mode);
  void setTimedInterval(int seconds);
  void setCropSelection(int selection);
  void setOutputEffect(int effect);
  void setOutputFormat(int format);
  void setNamingMethod(int method);
  void setNamePrefix(const QString& prefix);
  void scan() { performScan(); }
  // The timed scan: the capture sound, then a scan.
  void capture();
  void startAutoScan();
  void stopAutoScan();
  void notifyCountdown(int remaining) { emit countdownTick(remaining); }
  void loadConfig(ConfigService* config) override;
  void saveConfig(ConfigService* config) override;

 signals:
  void barcodeScanModeChanged();
  void photoModeChanged();
  void timedIntervalChanged();
  void cropSelectionChanged();
  void outputEffectChanged();
  void outputFormatChanged();
  void namingMethodChanged();
  void namePrefixChanged();
  void scanCompleted(const QImage& image);
  void barcodeRecognized(const QList<BarcodeResult>& results);
  void detectionUpdated(const DetectionResult& result);
  void multiDetectionUpdated(const MultiDetectionResult& result);
  void countdownTick(int remaining);
  void autoScanStateChanged(bool running);
  // `level` is a ToastWidget::Level: 2 warning, 3 error.
  void toastRequested(const QString& message, int level);

 private slots:
  void onFrameReceived(const QImage& frame);
  void onAutoDetectTimer();
  void onAutoCaptureTimer();

 private:
  struct ScanTask {
    BarcodeService* barcodes = nullptr;
    CaptureProcessor* processor = nullptr;
    QImage frame;
    CaptureParams params;
    int maxSymbols = 1;
    bool resultsOnly = false;
    bool customRectangle = false;
    int cropMode = 0;
  };

  void performScan();
  CaptureParams buildCaptureParams() const;
  // `unprocessed`: the page before the effect.
  static QList<BarcodeResult> recognizePage(const ScanTask& task, const QImage& image,
                                            const QImage& unprocessed);
  void runScanTask(const ScanTask& task);
  void completeScan(const QList<BarcodeScanPage>& pages, bool resultsOnly);
  void failScan(const QString& message);
  // Writes the codes into the list file; false when the file was not written.
  bool writeListFile(const QString& path, bool excel, const QList<BarcodeResult>& results);
  void refreshListFileItem(const QString& path);
  void refreshSequenceNumber();

  void requestPreviewDetection(const QImage& frame);
  void completeDetection(const MultiDetectionResult& found, bool multiple, quint64 generation);
  void updateDetectorConfig();
  void prepareSelection();
  void emitEmptyDetections();
  void renewAutoReference(const QImage& frame);

  std::unique_ptr<CameraFrameSource> ownFrames_;
  CameraFrameSource* frames_ = nullptr;
  ImageProcessingService* processing_ = nullptr;
  OutputService* output_ = nullptr;
  BarcodeService* barcodes_ = nullptr;
  DocumentDetector* detector_ = nullptr;
  SelectionViewModel* selection_ = nullptr;
  CaptureProcessor* processor_ = nullptr;
  ConfigService* config_ = nullptr;

  int scanMode_ = SingleCode;
  int photoMode_ = ManualPhoto;
  int timedInterval_ = 5;
  int cropSelection_ = NoCrop;
  int outputEffect_ = 0;
  int outputFormat_ = Jpg;
  int namingMethod_ = SequenceNumber;
  QString namePrefix_ = QStringLiteral("BC");
  int sequence_ = 0;
  QList<BarcodeResult> lastResults_;

  QSize lastFrameSize_;
  DetectionResult detection_;
  MultiDetectionResult multiDetection_;
  PreviewDetectionGate gate_;
  quint64 detectionGeneration_ = 0;

  bool autoRunning_ = false;
  int autoState_ = AutoIdle;
  QImage autoReference_;
  QElapsedTimer autoStateTimer_;
  int stillTicks_ = 0;
  int autoCountdown_ = 0;
  QTimer* autoDetectTimer_ = nullptr;
  QTimer* autoCaptureTimer_ = nullptr;
};
