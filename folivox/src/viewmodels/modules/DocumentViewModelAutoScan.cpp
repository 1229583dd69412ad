// Automatic scanning of DocumentViewModel (an AutomaticCaptureRun): while it runs the live frame
// is compared with a small reference five times a second; when the page has changed and then
// stays still for about a second, the timed interval counts down over the preview and one
// ordinary scan is triggered, after which a short cool-down passes before the next page is
// watched for.
#include <QDebug>

#include "services/ImageProcessingService.h"
#include "viewmodels/modules/AutomaticCaptureRun.h"
#include "viewmodels/modules/DocumentViewModel.h"

namespace {

// A turned page: at least 5000 of the 76800 pixels differ by more than 30 grey levels and
// fewer than 90 % stay alike.
const FrameChangeOptions kPageChange{0.9f, 5000, 30.0f};
// Diagnostic lines are written every 25th time only.
constexpr int kLogEvery = 25;

}  // namespace

void DocumentViewModel::startAutoScan() {
  if (autoScan_->isRunning()) {
    qDebug() << "[AutoScan] Already running";
    return;
  }
  if (cameraViewModel() == nullptr) {
    qWarning() << "[AutoScan] Camera not initialized!";
    return;
  }
  autoScan_->start(timedInterval_, QImage());
}

void DocumentViewModel::stopAutoScan() { autoScan_->stop(); }

bool DocumentViewModel::isAutoScanning() const { return autoScan_->isRunning(); }

int DocumentViewModel::autoScanState() const { return autoScan_->state(); }

void DocumentViewModel::onAutoDetectTimer() { autoScan_->watchOnce(); }

void DocumentViewModel::onAutoCaptureTimer() { autoScan_->countOnce(); }

bool DocumentViewModel::detectAutoFrameChange(const QImage& frame, const QImage& reference) const {
  if (frame.isNull() || reference.isNull()) return false;
  if (!processing_) return SceneChangeWatcher::meanGreyDiffers(frame, reference);
  const FrameChangeResult result = processing_->detectFrameChange(frame, reference, kPageChange);
  static int comparisons = 0;
  if (++comparisons % kLogEvery == 0) {
    qDebug() << "[AutoScan-TAVISK] hasChange:" << result.changed
             << "similarity:" << result.similarity << "changedPixels:" << result.changedPixels;
  }
  return result.changed;
}
