// Taking photos: manual, countdown, continuous and automatic capture.
#pragma once

#include "app/BaseModule.h"

class CaptureProcessor;
class ConfigService;
class DocumentDetector;
class ImageProcessingService;
class OutputService;
class PhotoOverlay;
class PhotoSettingsPanel;
class PhotoSettingsViewModel;
class PhotoViewModel;
class SelectionViewModel;

// Owns the photo view model, the overlay and the panel, and deletes all three itself. They are
// null until initialize() has run, so the accessors below may return null before that.
class PhotoModule : public BaseModule {
  Q_OBJECT

 public:
  explicit PhotoModule(QObject* parent = nullptr);
  ~PhotoModule() override;

  // The setters just store pointers that the module never deletes. They must be called before
  // initialize(), which passes them on once; later calls do not reach the view model.
  void setImageProcessingService(ImageProcessingService* service) { processing_ = service; }
  void setOutputService(OutputService* service) { output_ = service; }
  void setPhotoSettingsViewModel(PhotoSettingsViewModel* settings) { photoSettings_ = settings; }
  void setDocumentDetector(DocumentDetector* detector) { detector_ = detector; }
  void setSelectionViewModel(SelectionViewModel* selection) { selection_ = selection; }
  void setCaptureProcessor(CaptureProcessor* processor) { processor_ = processor; }
  void setConfigService(ConfigService* config) { config_ = config; }

  // Fixed text, unlike the translated name below, so it suits comparisons.
  QString id() const override { return QStringLiteral("photo"); }
  QString name() const override { return tr("拍照"); }
  QIcon icon() const override { return QIcon(QStringLiteral(":/icons/photo.svg")); }
  QString description() const override { return tr("快速拍照，支持倒计时和连续拍照"); }
  bool initialize() override;
  QWidget* overlay() const override;
  BaseViewModel* viewModel() const override;
  bool handleKeyPress(int key, Qt::KeyboardModifiers modifiers) override;

  PhotoSettingsPanel* settingsPanel() const { return panel_; }
  PhotoViewModel* photoViewModel() const { return model_; }

 protected:
  void onActivate() override;
  void onDeactivate() override;

 private:
  // Called by initialize() once both the view model and the overlay exist; without either it
  // connects nothing. A second call would connect the signals twice and run the lambdas twice for
  // each signal.
  void connectSignals();

  PhotoViewModel* model_ = nullptr;
  PhotoOverlay* overlay_ = nullptr;
  PhotoSettingsPanel* panel_ = nullptr;
  ImageProcessingService* processing_ = nullptr;
  OutputService* output_ = nullptr;
  // Shared with the document module through the manager. This module loads it in initialize() and
  // saves it in its destructor, each time only if a configuration is set.
  PhotoSettingsViewModel* photoSettings_ = nullptr;
  DocumentDetector* detector_ = nullptr;
  SelectionViewModel* selection_ = nullptr;
  CaptureProcessor* processor_ = nullptr;
  ConfigService* config_ = nullptr;
};
