#include "viewmodels/modules/PreviewDetection.h"

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>
#include <QtConcurrent>

#include "services/IDetector.h"

namespace {

bool isScaled(const PreviewDetectionRequest& request) {
  return request.scaleX != 1.0 || request.scaleY != 1.0;
}

}  // namespace

PreviewDetection::PreviewDetection() { gate_.clock.start(); }

qint64 PreviewDetection::now() const {
  return clockSource_ ? clockSource_() : gate_.clock.elapsed();
}

void PreviewDetection::restart(bool force) {
  ++generation_;
  gate_.lastThumbnail = QImage();
  if (force) gate_.requestImmediate();
}

std::optional<PreviewDetectionRequest> PreviewDetection::begin(const QImage& frame, bool multi) {
  if (!gate_.shouldDetect(frame, now())) return std::nullopt;
  PreviewDetectionRequest request;
  request.image = frame.width() <= kMaxWidth
                      ? frame
                      : frame.scaled(kMaxWidth, frame.height() * kMaxWidth / frame.width(),
                                     Qt::IgnoreAspectRatio, Qt::FastTransformation);
  request.scaleX = double(frame.width()) / request.image.width();
  request.scaleY = double(frame.height()) / request.image.height();
  request.multi = multi;
  request.generation = generation_;
  return request;
}

DetectionResult PreviewDetection::detectSingle(IDetector* detector,
                                               const PreviewDetectionRequest& request) {
  DetectionResult result = detector->detect(request.image, false);
  if (isScaled(request)) result.scale(request.scaleX, request.scaleY);
  return result;
}

MultiDetectionResult PreviewDetection::detectMultiple(IDetector* detector,
                                                      const PreviewDetectionRequest& request) {
  MultiDetectionResult results = detector->detectMultiple(request.image, false);
  if (isScaled(request)) {
    for (DetectionResult& result : results) result.scale(request.scaleX, request.scaleY);
  }
  return results;
}

QFuture<void> PreviewDetection::launch(
    QObject* owner, IDetector* detector, const PreviewDetectionRequest& request,
    std::function<void(quint64, const DetectionResult&)> onSingle,
    std::function<void(quint64, const MultiDetectionResult&)> onMulti) {
  return QtConcurrent::run(QThreadPool::globalInstance(), [=] {
    if (request.multi) {
      const MultiDetectionResult results = detectMultiple(detector, request);
      QMetaObject::invokeMethod(
          owner, [=] { onMulti(request.generation, results); }, Qt::QueuedConnection);
    } else {
      const DetectionResult result = detectSingle(detector, request);
      QMetaObject::invokeMethod(
          owner, [=] { onSingle(request.generation, result); }, Qt::QueuedConnection);
    }
  });
}
