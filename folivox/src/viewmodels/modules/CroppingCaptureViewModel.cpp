/*
 * Routes camera frames to either the document detector or the custom selection, depending on the
 * crop mode. In an automatic mode a frame passes the preview gate, is searched on the pool, and
 * the result is stored and signalled only if the module's state still accepts it. Camera, detector
 * and processor may be set in any order, and the detector's settings are applied again whenever
 * the detector, the activity or the crop mode changes.
 */
#include "viewmodels/modules/CroppingCaptureViewModel.h"

#include "services/CaptureProcessor.h"
#include "services/DocumentDetector.h"
#include "viewmodels/modules/AutomaticCaptureRun.h"
#include "viewmodels/modules/CustomCropSelection.h"
#include "viewmodels/shared/SelectionViewModel.h"

CroppingCaptureViewModel::CroppingCaptureViewModel(const QString& settingsName, QObject* parent)
    : ModuleViewModel(settingsName, parent) {}

void CroppingCaptureViewModel::setCameraViewModel(SharedCameraViewModel* camera) {
  // Has to run before the base class call, after which cameraViewModel() no longer gives the
  // previous camera. A null camera just leaves the module without frames.
  if (SharedCameraViewModel* previous = cameraViewModel()) {
    disconnect(previous, &SharedCameraViewModel::frameReceived, this,
               &CroppingCaptureViewModel::onFrameReceived);
  }
  ModuleViewModel::setCameraViewModel(camera);
  if (camera != nullptr) {
    connect(camera, &SharedCameraViewModel::frameReceived, this,
            &CroppingCaptureViewModel::onFrameReceived);
  }
}

void CroppingCaptureViewModel::setDetector(DocumentDetector* detector) {
  detector_ = detector;
  if (processor_) processor_->setDetector(detector);
  applyDetectorSettings();
}

void CroppingCaptureViewModel::setCaptureProcessor(CaptureProcessor* processor) {
  processor_ = processor;
  // The counterpart of the line in setDetector: whichever of the two is set last joins them.
  if (processor != nullptr && detector_) processor->setDetector(detector_);
}

void CroppingCaptureViewModel::setActive(bool active) {
  const bool activating = active && !isStopping();
  previewDetection_.restart(activating);
  ModuleViewModel::setActive(active);
  // Asks isActive() after the base class call instead of trusting the argument. The detector is
  // switched off directly because applyDetectorSettings does nothing while inactive.
  if (isActive()) {
    applyDetectorSettings();
  } else if (detector_) {
    detector_->setEnabled(false);
  }
}

AutomaticCaptureRun* CroppingCaptureViewModel::makeAutomaticRun(
    int stableWatches, SceneChangeWatcher::Comparison differs, const char* tag,
    std::function<void()> capture, std::function<void(bool running)> announce) {
  AutomaticCaptureRun::Hooks hooks;
  hooks.liveFrame = [this] { return liveFrame(); };
  hooks.paused = [this] { return isBusy() || isStopping(); };
  hooks.capture = std::move(capture);
  hooks.showCountdown = [this](int remaining) { emit countdownTick(remaining); };
  hooks.announce = std::move(announce);
  hooks.now = [this] { return clockNow(); };
  return new AutomaticCaptureRun(stableWatches, std::move(differs), tag, std::move(hooks), this);
}

// The mode is stored first, since the detector settings are derived from it. A pass still running
// for the old mode cannot bring its result back: after a change from 1 to 2, acceptsDetection(1)
// is false.
bool CroppingCaptureViewModel::changeCropMode(int mode) {
  if (mode == cropMode_) return false;
  cropMode_ = mode;
  detection_.reset();
  detections_.clear();
  previewDetection_.restart(true);
  applyDetectorSettings();
  return true;
}

void CroppingCaptureViewModel::prepareCustomSelection() {
  if (selection_ && isActive() && CustomCropSelection::isCustomMode(cropMode_)) {
    CustomCropSelection::prepare(selection_, cropMode_, frameSize_);
  }
}

void CroppingCaptureViewModel::addCustomRegion(CaptureParams& capture) const {
  // With no selection, or an incomplete one, the capture parameters stay unchanged.
  if (CustomCropSelection::isCustomMode(cropMode_) && selection_ &&
      !CustomCropSelection::isIncomplete(*selection_)) {
    capture.customRegion = selection_->currentPolygon();
    capture.hasCustomRegion = selection_->selectionType();
  }
}

void CroppingCaptureViewModel::applyDetectorSettings() {
  if (!detector_ || !isActive()) return;
  IDetector* detector = detector_;
  detector->setMultiDetection(cropMode_ == 2);
  detector->setEdgeRestore(edgeRestore_);
  detector->setEdgeReplace(edgeReplace_);
  // Enabled last, once the options are set; in modes without automatic cropping this turns the
  // detector off, which also stops detectOnPreview.
  detector_->setEnabled(CustomCropSelection::isAutomaticMode(cropMode_));
}

void CroppingCaptureViewModel::onFrameReceived(const QImage& frame) {
  if (!isActive()) return;
  // A null frame keeps the last known size, which prepareCustomSelection relies on between frames.
  if (!frame.isNull()) {
    frameSize_ = frame.size();
    if (selection_) selection_->setImageSize(frameSize_);
  }
  // Covers a custom mode chosen before the first frame, when no frame size was known yet.
  if (selection_ && CustomCropSelection::isCustomMode(cropMode_) &&
      CustomCropSelection::isIncomplete(*selection_)) {
    CustomCropSelection::prepare(selection_, cropMode_, frameSize_);
  }
  if (CustomCropSelection::isAutomaticMode(cropMode_)) detectOnPreview(frame);
}

void CroppingCaptureViewModel::detectOnPreview(const QImage& frame) {
  if (!isActive() || isBusy() || isStopping() || !detector_ || !detector_->isEnabled()) return;
  // Empty when the gate lets no pass start for this frame; the frame is then skipped, not queued.
  const std::optional<PreviewDetectionRequest> request =
      previewDetection_.begin(frame, cropMode_ == 2);
  if (!request) return;
  trackFuture(PreviewDetection::launch(
      this, detector_, *request,
      [this](quint64 generation, const DetectionResult& result) {
        // complete() is called for every finished pass, also one whose result is unwanted;
        // acceptance is passed as an argument instead of being tested first.
        if (!previewDetection_.complete(generation, acceptsDetection(1))) return;
        detection_ = result;
        emit detectionUpdated(result);
      },
      [this](quint64 generation, const MultiDetectionResult& results) {
        if (!previewDetection_.complete(generation, acceptsDetection(2))) return;
        detections_ = results;
        // Keeps currentDetection() in step with the list in the mode for several documents.
        detection_ = PreviewDetection::firstOf(results);
        emit multiDetectionUpdated(results);
      }));
}

// Evaluated when the result arrives, not when the pass started, so a capture begun in between
// rejects it.
bool CroppingCaptureViewModel::acceptsDetection(int cropMode) const {
  return isActive() && !isBusy() && cropMode_ == cropMode;
}
