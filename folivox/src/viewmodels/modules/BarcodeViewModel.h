// The barcode module: reads codes from the live image or captured photos.
#pragma once

#include "viewmodels/modules/ModuleViewModel.h"

class BarcodeService;
class CaptureProcessor;
class ConfigService;
class DocumentDetector;
class ImageProcessingService;
class OutputService;
class SelectionViewModel;

class BarcodeViewModel : public ModuleViewModel {
  Q_OBJECT

 public:
  explicit BarcodeViewModel(QObject* parent = nullptr)
      : ModuleViewModel(QStringLiteral("Barcode"), parent) {}
  ~BarcodeViewModel() override { shutdownAndWait(); }

  void setImageProcessingService(ImageProcessingService* service) { processing_ = service; }
  void setOutputService(OutputService* service) { output_ = service; }
  void setBarcodeService(BarcodeService* service) { barcodes_ = service; }
  void setDocumentDetector(DocumentDetector* detector) { detector_ = detector; }
  void setSelectionViewModel(SelectionViewModel* selection) { selection_ = selection; }
  void setCaptureProcessor(CaptureProcessor* processor) { processor_ = processor; }
  void setConfigService(ConfigService* config) { config_ = config; }
  bool isAutoScanning() const { return autoScan_; }

 public slots:
  void scan() {
    const QImage frame = startCapture();
    if (!frame.isNull()) endScanProcessing();  // the barcode engine takes the frame from here
  }
  void stopAutoScan() { autoScan_ = false; }

 signals:
  void countdownTick(int secondsRemaining);

 private:
  ImageProcessingService* processing_ = nullptr;
  OutputService* output_ = nullptr;
  BarcodeService* barcodes_ = nullptr;
  DocumentDetector* detector_ = nullptr;
  SelectionViewModel* selection_ = nullptr;
  CaptureProcessor* processor_ = nullptr;
  ConfigService* config_ = nullptr;
  bool autoScan_ = false;
};
