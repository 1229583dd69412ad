// The photo module: turns a trigger (capture button, foot pedal, Space or Return, the
// full-screen capture, or one of the timed captures) into saved images. A still frame is
// cropped and coloured by the capture processor, watermarked and saved on the global pool;
// the image list shows a placeholder meanwhile. While the crop mode is automatic the preview
// is searched for documents so that the main window can draw them; the custom crop modes keep
// a selection ready. Countdown, continuous and automatic capture (PhotoViewModelTimedCapture
// .cpp) all end in performCapture, which refuses while a capture is pending.
//
// Threads: all state belongs to the GUI thread. Capture and detection tasks get copies of
// their inputs and the service pointers, which are wired once, and hand their results back by
// queued invocation.
#pragma once

#include <QImage>
#include <QPointer>
#include <QTimer>

#include "services/DetectionResult.h"
#include "viewmodels/modules/CroppingCaptureViewModel.h"

class AutomaticCaptureRun;
class ImageProcessingService;
class OutputService;
class PhotoSettingsViewModel;
struct PhotoCaptureOutcome;

class PhotoViewModel : public CroppingCaptureViewModel {
  Q_OBJECT
  Q_PROPERTY(bool guideLinesVisible READ guideLinesVisible WRITE setGuideLinesVisible NOTIFY
                 guideLinesVisibleChanged)
  Q_PROPERTY(int countdownSeconds READ countdownSeconds WRITE setCountdownSeconds NOTIFY
                 countdownSecondsChanged)
  Q_PROPERTY(
      bool continuousMode READ continuousMode WRITE setContinuousMode NOTIFY continuousModeChanged)
  Q_PROPERTY(int captureInterval READ captureInterval WRITE setCaptureInterval NOTIFY
                 captureIntervalChanged)
  Q_PROPERTY(bool autoSave READ autoSave WRITE setAutoSave NOTIFY autoSaveChanged)

 public:
  static constexpr int kCountdownSeconds = 3;
  static constexpr int kMaxCountdownSeconds = 10;
  static constexpr int kCaptureIntervalMs = 2000;
  static constexpr int kMinCaptureIntervalMs = 500;
  static constexpr int kMaxCaptureIntervalMs = 10000;
  static constexpr int kMinAutoIntervalSeconds = 3;
  static constexpr int kMaxAutoIntervalSeconds = 10;
  // Eight still watches of 200 ms each: 1.6 s without movement.
  static constexpr int kAutoStableWatches = 8;

  explicit PhotoViewModel(QObject* parent = nullptr);
  ~PhotoViewModel() override;

  void setImageProcessingService(ImageProcessingService* service);
  void setOutputService(OutputService* service);
  void setSettingsViewModel(PhotoSettingsViewModel* settings) { settings_ = settings; }
  // Also hands the processor's progress on.
  void setCaptureProcessor(CaptureProcessor* processor) override;

  // Pushed by the settings panel from the settings view model.
  void setCropMode(int mode);
  void setImageEffect(int effect);
  int cropMode() const { return CroppingCaptureViewModel::cropMode(); }
  int imageEffect() const { return imageEffect_; }

  // The photo module's settings belong to PhotoSettingsViewModel; this one stores nothing.
  void loadConfig(ConfigService* config) override { BaseViewModel::loadConfig(config); }
  void saveConfig(ConfigService* config) override { BaseViewModel::saveConfig(config); }
  // The next number of the save folder when the naming rule is the sequence number.
  void refreshSequenceNumber();
  // One capture, without the capture sound.
  void performCapture();

  bool guideLinesVisible() const { return guideLinesVisible_; }
  int countdownSeconds() const { return countdownSeconds_; }
  bool continuousMode() const { return continuousMode_; }
  int captureInterval() const { return captureInterval_; }
  bool autoSave() const { return autoSave_; }
  int nextSequenceNumber() const { return sequenceNumber_; }
  bool isCountingDown() const { return countdownTimer_->isActive(); }
  bool isContinuousCapturing() const { return continuousRunning_; }
  bool isAutoCapturing() const;
  int autoCaptureInterval() const;
  int autoCaptureState() const;
  using CroppingCaptureViewModel::currentDetection;

 public slots:
  // The capture sound, then performCapture.
  void capture();
  void captureWithCountdown();
  void startContinuousCapture();
  void stopContinuousCapture();
  void startAutoCapture(int interval);
  void stopAutoCapture();
  void cancelCountdown();
  void setGuideLinesVisible(bool visible);
  void setCountdownSeconds(int seconds);
  // Shows a countdown of the settings panel's own timer on the overlay.
  void notifyCountdown(int remaining) { emit countdownTick(remaining); }
  void setContinuousMode(bool enabled);
  void setCaptureInterval(int interval);
  void setAutoSave(bool enabled);

 signals:
  void guideLinesVisibleChanged();
  void countdownSecondsChanged();
  void continuousModeChanged();
  void captureIntervalChanged();
  void autoSaveChanged();
  void cropModeChanged();
  void imageEffectChanged();
  void captureStarted();
  void captureCompleted(QImage image);
  void continuousCaptureStateChanged(bool running);
  void autoCaptureStateChanged(bool running);
  void imageSaved(QString filePath);
  void processingProgress(int progress, QString step);

 private slots:
  void onContinuousCaptureTimer();
  void onCountdownTimer();
  void onAutoDetectTimer();
  void onAutoCaptureTimer();

 private:
  void startCaptureTask(const QImage& frame, int placeholder);
  void finishCapture(const PhotoCaptureOutcome& outcome);
  bool isFrameChanged(const QImage& frame, const QImage& reference) const;

  ImageProcessingService* processing_ = nullptr;
  OutputService* output_ = nullptr;
  PhotoSettingsViewModel* settings_ = nullptr;
  bool guideLinesVisible_ = false;
  int countdownSeconds_ = kCountdownSeconds;
  bool continuousMode_ = false;
  int captureInterval_ = kCaptureIntervalMs;
  bool autoSave_ = true;
  int imageEffect_ = 0;
  QTimer* continuousTimer_;
  QTimer* countdownTimer_;
  int countdownRemaining_ = 0;
  bool continuousRunning_ = false;
  int sequenceNumber_ = 1;
  AutomaticCaptureRun* autoCapture_;
};
