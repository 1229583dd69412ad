// The barcode module: takes the camera's frame, crops it the way the user chose, reads its codes
// in up to four passes on the global thread pool and hands every scanned image with its codes
// to the result handling (image file, Barcodes.txt or Barcodes.xlsx, the module's image list).
// The live document detection of the automatic crops and the custom selection are the capture
// modules' own (CroppingCaptureViewModel); its automatic scan, which waits for a new, still
// page, is an AutomaticCaptureRun. Everything but the recognition and the detection runs on
// the GUI thread.
#pragma once

#include <QImage>
#include <QList>
#include <memory>

#include "services/BarcodeService.h"
#include "services/CameraFrameSource.h"
#include "services/CaptureProcessor.h"
#include "services/OutputParams.h"
#include "viewmodels/modules/CroppingCaptureViewModel.h"

class AutomaticCaptureRun;
class ConfigService;
class ImageProcessingService;
class OutputService;

// One scanned image with the codes read from it.
struct BarcodeScanPage {
  QImage image;
  QList<BarcodeResult> results;
};

class BarcodeViewModel : public CroppingCaptureViewModel {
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
  void setDocumentDetector(DocumentDetector* detector) { setDetector(detector); }
  void setConfigService(ConfigService* config) { config_ = config; }
  // With sequence naming, the next number follows the folder's highest one.
  void setSavePath(const QString& folder) override;
  // Leaving the module also clears the outlines it drew.
  void setActive(bool active) override;
  // The newest frame of the frame source.
  QImage liveFrame() const override;

  int barcodeScanMode() const { return scanMode_; }
  int photoMode() const { return photoMode_; }
  int timedInterval() const { return timedInterval_; }
  int cropSelection() const { return cropMode(); }
  int outputEffect() const { return outputEffect_; }
  int outputFormat() const { return outputFormat_; }
  int namingMethod() const { return namingMethod_; }
  QString namePrefix() const { return namePrefix_; }
  int nextSequenceNumber() const { return sequence_; }
  QList<BarcodeResult> lastResults() const { return lastResults_; }
  using CroppingCaptureViewModel::currentDetection;
  bool isAutoScanning() const;
  int autoScanState() const;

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
  void autoScanStateChanged(bool running);
  // `level` is a ToastWidget::Level: 2 warning, 3 error.
  void toastRequested(const QString& message, int level);

 private slots:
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
  void emitEmptyDetections();
  // Whether two comparison copies differ: the processing service's judgement, or a mean grey
  // difference above 3 without it.
  bool copiesDiffer(const QImage& copy, const QImage& reference) const;

  std::unique_ptr<CameraFrameSource> ownFrames_;
  CameraFrameSource* frames_ = nullptr;
  ImageProcessingService* processing_ = nullptr;
  OutputService* output_ = nullptr;
  BarcodeService* barcodes_ = nullptr;
  ConfigService* config_ = nullptr;

  int scanMode_ = SingleCode;
  int photoMode_ = ManualPhoto;
  int timedInterval_ = 5;
  int outputEffect_ = 0;
  int outputFormat_ = Jpg;
  int namingMethod_ = SequenceNumber;
  QString namePrefix_ = QStringLiteral("BC");
  int sequence_ = 0;
  QList<BarcodeResult> lastResults_;
  AutomaticCaptureRun* autoScan_ = nullptr;
};
