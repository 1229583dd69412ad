// Reading barcodes from the live image or captured photos.
#pragma once

#include "app/BaseModule.h"

class BarcodeOverlay;
class BarcodeService;
class BarcodeSettingsPanel;
class BarcodeViewModel;
class CaptureProcessor;
class ConfigService;
class DocumentDetector;
class ImageProcessingService;
class OutputService;
class SelectionViewModel;

// Set the services before initialize(), which copies the pointers into the view model; a setter
// called later changes only this object's own pointer.
class BarcodeModule : public BaseModule {
  Q_OBJECT

 public:
  explicit BarcodeModule(QObject* parent = nullptr);
  ~BarcodeModule() override;

  void setImageProcessingService(ImageProcessingService* service) { processing_ = service; }
  void setOutputService(OutputService* service) { output_ = service; }
  void setBarcodeService(BarcodeService* service) { barcodes_ = service; }
  void setDocumentDetector(DocumentDetector* detector) { detector_ = detector; }
  void setSelectionViewModel(SelectionViewModel* selection) { selection_ = selection; }
  void setCaptureProcessor(CaptureProcessor* processor) { processor_ = processor; }
  void setConfigService(ConfigService* config) { config_ = config; }

  // A fixed, untranslated key, unlike name(), which follows the interface language.
  QString id() const override { return QStringLiteral("barcode"); }
  QString name() const override { return tr("条码"); }
  QIcon icon() const override { return QIcon(QStringLiteral(":/icons/barcode.svg")); }
  QString description() const override { return tr("条码扫描，支持单码/多码识别、多种输出格式"); }
  bool initialize() override;
  // Null until initialize() has run, as are the view model and the settings panel.
  QWidget* overlay() const override;
  BaseViewModel* viewModel() const override;
  bool handleKeyPress(int key, Qt::KeyboardModifiers modifiers) override;

  BarcodeSettingsPanel* settingsPanel() const { return panel_; }
  BarcodeViewModel* barcodeViewModel() const { return model_; }

 protected:
  void onActivate() override;
  void onDeactivate() override;

 private:
  // Created with this module as its parent, which deletes it.
  BarcodeViewModel* model_ = nullptr;
  // The overlay and panel start without a parent. The destructor deletes them only if no window
  // has adopted them.
  BarcodeOverlay* overlay_ = nullptr;
  BarcodeSettingsPanel* panel_ = nullptr;
  // This pointer and those below are borrowed and not deleted here.
  ImageProcessingService* processing_ = nullptr;
  OutputService* output_ = nullptr;
  BarcodeService* barcodes_ = nullptr;
  DocumentDetector* detector_ = nullptr;
  SelectionViewModel* selection_ = nullptr;
  CaptureProcessor* processor_ = nullptr;
  // When null, settings are neither loaded nor saved.
  ConfigService* config_ = nullptr;
};
