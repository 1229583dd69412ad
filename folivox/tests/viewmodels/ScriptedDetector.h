// A document detector whose answers the test sets: every call records the size of the image it
// was given and answers with the scripted corners (in pixels of that image). Callable from the
// pool threads the view models detect on.
#pragma once

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QSize>

#include "services/DocumentDetector.h"

namespace folivox::testing {

class ScriptedDetector : public DocumentDetector {
 public:
  DetectionResult detect(const QImage& image, bool withCrop) override {
    QMutexLocker lock(&mutex_);
    seen_ << image.size();
    cropsAsked_ += withCrop ? 1 : 0;
    return answers_.isEmpty() ? DetectionResult() : answers_.first();
  }
  MultiDetectionResult detectMultiple(const QImage& image, bool withCrop) override {
    QMutexLocker lock(&mutex_);
    seen_ << image.size();
    cropsAsked_ += withCrop ? 1 : 0;
    return answers_;
  }

  // One document with these corners (one answer per corner list for detectMultiple).
  void answer(const QList<QPolygonF>& corners) {
    QMutexLocker lock(&mutex_);
    answers_.clear();
    for (const QPolygonF& polygon : corners) {
      DetectionResult result;
      result.valid = true;
      result.polygon = polygon;
      result.boundingRect = polygon.boundingRect();
      result.confidence = 1.0f;
      answers_ << result;
    }
  }
  QList<QSize> seenSizes() const {
    QMutexLocker lock(&mutex_);
    return seen_;
  }
  int cropsAsked() const {
    QMutexLocker lock(&mutex_);
    return cropsAsked_;
  }

 private:
  mutable QMutex mutex_;
  MultiDetectionResult answers_;
  QList<QSize> seen_;
  int cropsAsked_ = 0;
};

inline QPolygonF quad(double left, double top, double right, double bottom) {
  return QPolygonF(QVector<QPointF>{QPointF(left, top), QPointF(right, top), QPointF(right, bottom),
                                    QPointF(left, bottom)});
}

}  // namespace folivox::testing
