// The photo module: manual, countdown, continuous and automatic capture.
#pragma once

#include <QTimer>

#include "viewmodels/modules/ModuleViewModel.h"

class CaptureProcessor;
class DocumentDetector;
class ImageProcessingService;
class OutputService;
class PhotoSettingsViewModel;
class SelectionViewModel;

class PhotoViewModel : public ModuleViewModel {
  Q_OBJECT
  Q_PROPERTY(bool guideLinesVisible READ guideLinesVisible WRITE setGuideLinesVisible NOTIFY
                 guideLinesVisibleChanged)
  Q_PROPERTY(bool continuousMode READ continuousMode NOTIFY continuousModeChanged)

 public:
  static constexpr int kCountdownSeconds = 3;

  explicit PhotoViewModel(QObject* parent = nullptr);
  ~PhotoViewModel() override { shutdownAndWait(); }

  void setImageProcessingService(ImageProcessingService* service) { processing_ = service; }
  void setOutputService(OutputService* service) { output_ = service; }
  void setSettingsViewModel(PhotoSettingsViewModel* settings) { settings_ = settings; }
  void setDetector(DocumentDetector* detector) { detector_ = detector; }
  void setSelectionViewModel(SelectionViewModel* selection) { selection_ = selection; }
  void setCaptureProcessor(CaptureProcessor* processor);

  bool guideLinesVisible() const { return guideLinesVisible_; }
  void setGuideLinesVisible(bool visible);
  bool continuousMode() const { return continuousMode_; }
  bool isCountingDown() const { return countdown_.isActive(); }
  bool isAutoCapturing() const { return autoCapture_; }
  int nextSequenceNumber() const { return nextSequenceNumber_; }

  void shutdown() override;

 public slots:
  void capture();
  void captureWithCountdown();
  void startContinuousCapture();
  void stopContinuousCapture();
  void cancelCountdown();
  void stopAutoCapture();
  // The next file number: one above the highest number among the output folder's files.
  void refreshSequenceNumber();

 signals:
  void captureCompleted(const QImage& image);
  void countdownTick(int secondsRemaining);
  void guideLinesVisibleChanged();
  void continuousModeChanged();

 private:
  void onCountdownTick();

  ImageProcessingService* processing_ = nullptr;
  OutputService* output_ = nullptr;
  PhotoSettingsViewModel* settings_ = nullptr;
  DocumentDetector* detector_ = nullptr;
  SelectionViewModel* selection_ = nullptr;
  CaptureProcessor* processor_ = nullptr;
  QTimer countdown_;
  int secondsRemaining_ = 0;
  bool guideLinesVisible_ = false;
  bool continuousMode_ = false;
  bool autoCapture_ = false;
  int nextSequenceNumber_ = 1;
};
