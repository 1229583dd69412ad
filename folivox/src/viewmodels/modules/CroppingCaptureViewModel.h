// What the photo, document and barcode modules share before a capture: the crop mode the user chose
// (0 none, 1 one document, 2 several, 3 a custom polygon, 4 a custom rectangle); while the crop
// is automatic the live preview is searched for the documents, which the main window draws;
// while it is custom a selection is kept ready. The capture processor and the detector are
// wired here for both, their automatic capture runs are made here, and the tasks of both run
// on the global pool.
#pragma once

#include <QSize>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>

#include "services/DetectionResult.h"
#include "viewmodels/modules/ModuleViewModel.h"
#include "viewmodels/modules/PreviewDetection.h"
#include "viewmodels/modules/SceneChangeWatcher.h"

class AutomaticCaptureRun;
class CaptureProcessor;
class DocumentDetector;
class SelectionViewModel;
struct CaptureParams;

class CroppingCaptureViewModel : public ModuleViewModel {
  Q_OBJECT

 public:
  CroppingCaptureViewModel(const QString& settingsName, QObject* parent);

  // Rebinds the frames of the live preview.
  void setCameraViewModel(SharedCameraViewModel* camera) override;
  void setDetector(DocumentDetector* detector);
  void setSelectionViewModel(SelectionViewModel* selection) { selection_ = selection; }
  virtual void setCaptureProcessor(CaptureProcessor* processor);
  void setActive(bool active) override;
  // Tests drive the gate and the automatic capture's state clock with a clock of their own.
  void setClockSource(std::function<qint64()> source) {
    previewDetection_.setClockSource(std::move(source));
  }

 signals:
  void detectionUpdated(DetectionResult result);
  void multiDetectionUpdated(MultiDetectionResult result);
  // The countdown shown over the preview; 0 clears it.
  void countdownTick(int remaining);

 protected:
  int cropMode() const { return cropMode_; }
  // Takes a new crop mode: the last detections go, the next frame is searched at once and the
  // detector follows the mode. False, and nothing done, when it is the current one.
  bool changeCropMode(int mode);
  // A custom crop's selection made ready (centred on the last frame) while active.
  void prepareCustomSelection();
  SelectionViewModel* selection() const { return selection_; }
  CaptureProcessor* processor() const { return processor_; }
  // The custom region of a custom crop, once its selection is complete.
  void addCustomRegion(CaptureParams& capture) const;
  // The gate's clock, which the automatic captures time their watches with.
  qint64 clockNow() const { return previewDetection_.now(); }
  // This module's automatic capture (a child): it watches the camera's live frame, waits while
  // the module is busy or stopping, shows its countdown as countdownTick and keeps the gate's
  // time. `capture` takes one picture without the capture sound; `announce` tells the module's
  // listeners that the run started or stopped.
  AutomaticCaptureRun* makeAutomaticRun(int stableWatches, SceneChangeWatcher::Comparison differs,
                                        const char* tag, std::function<void()> capture,
                                        std::function<void(bool running)> announce);
  const DetectionResult& currentDetection() const { return detection_; }
  const MultiDetectionResult& currentDetections() const { return detections_; }
  // Runs `task` on the global pool unless the module is stopping; shutdown waits for it.
  template <typename Task>
  void runTask(Task task) {
    if (isStopping()) return;
    trackFuture(QtConcurrent::run(QThreadPool::globalInstance(), std::move(task)));
  }

  // The edge options passed to the detector and, in automatic crops, to the capture: no
  // operation of either module changes them.
  const bool edgeRestore_ = false;
  const bool edgeReplace_ = false;

 private slots:
  void onFrameReceived(const QImage& frame);

 private:
  void applyDetectorSettings();
  void detectOnPreview(const QImage& frame);
  // A preview result arriving now is kept: active, no capture pending, crop mode unchanged.
  bool acceptsDetection(int cropMode) const;

  DocumentDetector* detector_ = nullptr;
  SelectionViewModel* selection_ = nullptr;
  CaptureProcessor* processor_ = nullptr;
  int cropMode_ = 0;
  QSize frameSize_;
  DetectionResult detection_;
  MultiDetectionResult detections_;
  PreviewDetection previewDetection_;
};
