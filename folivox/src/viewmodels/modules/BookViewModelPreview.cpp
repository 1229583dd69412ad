// Preview detection and automatic capture of the book module: the live scene is watched four
// times a second and, when the gate lets a pass start, the pages of the current frame are
// detected on the pool; the last valid pages stay on screen through short misses. In automatic
// photo mode a turned page that has settled starts the countdown to a capture (an
// AutomaticCaptureRun).
#include <QDebug>
#include <QElapsedTimer>
#include <QThreadPool>
#include <QtConcurrent>

#include "viewmodels/modules/AutomaticCaptureRun.h"
#include "viewmodels/modules/BookViewModel.h"

void BookViewModel::connectPreviewTimers() {
  connect(previewDetectionTimer_, &QTimer::timeout, this, &BookViewModel::onPreviewDetectionTimer);
}

qint64 BookViewModel::previewNow() const {
  return clockSource_ ? clockSource_() : previewGate_.clock.elapsed();
}

void BookViewModel::setCameraViewModel(SharedCameraViewModel* camera) {
  if (SharedCameraViewModel* previous = cameraViewModel())
    disconnect(previous, nullptr, this, nullptr);
  ModuleViewModel::setCameraViewModel(camera);
  heldPageSide_ = -1;
  resetPreviewDetection();
  if (camera == nullptr) return;
  for (auto changed :
       {&SharedCameraViewModel::previewStateChanged, &SharedCameraViewModel::currentDeviceChanged,
        &SharedCameraViewModel::horizontalMirrorChanged}) {
    connect(camera, changed, this, &BookViewModel::resetPreviewDetection);
  }
}

void BookViewModel::showPreviewGeometry(const BookScanService::PageSplitResult& geometry) {
  updateSinglePageChoice(geometry);
  emit pageGeometryChanged(geometry);
}

void BookViewModel::onPreviewDetectionTimer() {
  SharedCameraViewModel* camera = cameraViewModel();
  if (!isActive() || camera == nullptr || !camera->isPreviewRunning()) return;
  const QImage frame = camera->snapshotFrame();
  observePreviewFrame(frame);
  if (isBusy() || bookScan_ == nullptr || isStopping()) return;
  if (!previewGate_.shouldDetect(frame, previewNow())) return;
  const auto layout = params_.pageMode != BookPageMode::SinglePage
                          ? BookScanService::PageLayout::Spread
                          : BookScanService::PageLayout::Auto;
  const quint64 generation = sceneGeneration_;
  BookScanService* service = bookScan_;  // the module's; shutdown waits for this task
  trackFuture(
      QtConcurrent::run(QThreadPool::globalInstance(), [this, service, frame, layout, generation] {
        QElapsedTimer timer;
        timer.start();
        const BookScanService::PageSplitResult result = service->detectPages(frame, layout, true);
        qInfo() << "Book preview inference completed: duration_ms=" << timer.elapsed();
        const QSize frameSize = frame.size();
        QMetaObject::invokeMethod(
            this,
            [this, result, generation, frameSize] {
              finishPreviewDetection(result, generation, frameSize);
            },
            Qt::QueuedConnection);
      }));
}

void BookViewModel::finishPreviewDetection(const BookScanService::PageSplitResult& result,
                                           quint64 generation, const QSize& frameSize) {
  // The pass is over even when its result is thrown away, so the next one can start.
  previewGate_.markFinished(previewNow());
  SharedCameraViewModel* camera = cameraViewModel();
  if (!isActive() || generation != sceneGeneration_ || isBusy() || camera == nullptr ||
      !camera->isPreviewRunning()) {
    return;
  }
  const QImage fresh = camera->snapshotFrame();
  observePreviewFrame(fresh);
  if (generation == sceneGeneration_ && fresh.size() == frameSize)
    applyPreviewDetection(result, generation);
}

void BookViewModel::observePreviewFrame(const QImage& frame) {
  if (sceneObserver_.update(frame)) {
    ++sceneGeneration_;
    previewGate_.lastThumbnail = QImage();
    showPreviewGeometry({});
    qInfo() << "Book preview geometry cleared: source scene changed";
  }
  if (sceneObserver_.expire(previewNow())) {
    showPreviewGeometry({});
    qInfo() << "Book preview geometry cleared: retained result expired";
  }
}

void BookViewModel::applyPreviewDetection(const BookScanService::PageSplitResult& result,
                                          quint64 generation) {
  if (!isActive() || generation != sceneGeneration_ || isBusy()) return;
  bool kept = false;
  if (result.valid) {
    sceneObserver_.noteValid(previewNow());
  } else {
    kept = sceneObserver_.noteMiss(previewNow());
  }
  qInfo() << "Book preview detection: valid=" << result.valid << "retained=" << kept
          << "misses=" << sceneObserver_.misses() << "method=" << result.method
          << "reason=" << result.partitionReason << "message=" << result.message;
  if (result.valid) {
    showPreviewGeometry(result);
  } else if (!kept) {
    showPreviewGeometry({});
  }
}

AutomaticCaptureRun* BookViewModel::makeAutoScan() {
  AutomaticCaptureRun::Hooks hooks;
  hooks.liveFrame = [this] { return liveFrame(); };
  // A countdown ending while the last scan is processed would start no scan (one at a time) and
  // lose the settled page: the watch and the countdown wait for that scan, as the other
  // modules' do.
  hooks.paused = [this] { return isBusy() || isStopping(); };
  hooks.capture = [this] { scan(); };
  hooks.showCountdown = [this](int remaining) { emit countdownTick(remaining); };
  hooks.announce = [this](bool running) { emit autoScanStateChanged(running); };
  hooks.now = [this] { return previewNow(); };
  // A turned page: five still watches after a change, colour bytes differing by a mean above 8.
  return new AutomaticCaptureRun(5, SceneChangeWatcher::meanColourDiffers, "[BookAutoScan]",
                                 std::move(hooks), this);
}

void BookViewModel::onAutoDetectTimer() { autoScan_->watchOnce(); }

void BookViewModel::onAutoCaptureTimer() { autoScan_->countOnce(); }
