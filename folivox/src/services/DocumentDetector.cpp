/*
 * Wraps the SDK's rectangle detection for one document or many. Both public calls check the switch
 * and the image, take the mutex and go through run(), which converts the frame, queries the SDK
 * and turns each quadrilateral into a DetectionResult. The signals are emitted only when something
 * was found, and from the calling thread.
 */
#include "services/DocumentDetector.h"

#include <QMutexLocker>
#include <algorithm>

#include "services/CaptureProcessor.h"
#include "tavisk/tavisk_imageops.h"
#include "utils/TaviskImageBridge.h"

namespace {

DetectionResult resultOf(const tavisk_detected_quad& quad, const QImage& image, bool withCrop) {
  DetectionResult result;
  result.valid = true;
  // At most four corners are read whatever the SDK reports. With three, the result is still valid
  // but carries no crop, which needs exactly four.
  const int corners = std::clamp(quad.point_count, 0, 4);
  for (int i = 0; i < corners; ++i)
    result.polygon << QPointF(double(quad.corners[i].x), double(quad.corners[i].y));
  result.boundingRect = result.polygon.boundingRect();
  result.confidence = 1.0f;
  if (withCrop && result.polygon.size() == 4)
    result.croppedImage = CaptureProcessor::cropPerspective(image, result.polygon);
  return result;
}

}  // namespace

DocumentDetector::DocumentDetector(QObject* parent) : QObject(parent) {
  qRegisterMetaType<DetectionResult>("DetectionResult");
  qRegisterMetaType<MultiDetectionResult>("MultiDetectionResult");
}

void DocumentDetector::setThreshold(int threshold) { threshold_ = std::clamp(threshold, 1, 255); }

// Callers hold mutex_. An empty list means a failed conversion, a failed SDK call or nothing
// found; the three look alike.
MultiDetectionResult DocumentDetector::run(const QImage& image, bool withCrop, int maxResults) {
  MultiDetectionResult results;
  const SharedTaviskImage sdkImage = toTaviskImage(image);
  if (!sdkImage) return results;
  tavisk_rect_detect_config config = tavisk_create_default_rect_detect_config();
  config.canny_limit = threshold_;
  config.min_area_ratio = minAreaRatio_;
  config.max_results = maxResults;
  config.refine_edges = 1;
  tavisk_detection_result* answer = tavisk_detect_rects(sdkImage.get(), &config);
  if (!answer) return results;
  for (int i = 0; i < answer->count; ++i) results << resultOf(answer->quads[i], image, withCrop);
  tavisk_free_detection_result(answer);
  return results;
}

DetectionResult DocumentDetector::detect(const QImage& image, bool withCrop) {
  if (!enabled_ || image.isNull()) return {};
  QMutexLocker lock(&mutex_);
  const MultiDetectionResult found = run(image, withCrop, 1);
  if (found.isEmpty()) return {};
  // Emitted with mutex_ still held and QMutex is not recursive, so a directly connected slot must
  // not start another detection.
  emit detectionUpdated(found.first());
  return found.first();
}

MultiDetectionResult DocumentDetector::detectMultiple(const QImage& image, bool withCrop) {
  if (!enabled_ || image.isNull()) return {};
  QMutexLocker lock(&mutex_);
  const MultiDetectionResult found = run(image, withCrop, 64);
  if (!found.isEmpty()) emit multiDetectionUpdated(found);
  return found;
}
