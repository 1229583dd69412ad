// Finds the corner quadrilateral of one document, or of every document, in a frame through the
// SDK's rectangle detection, optionally with the perspective-corrected crop of each. One per
// process, called from pool threads: one mutex serialises every detection over the SDK call.
#pragma once

#include <QMutex>
#include <QObject>
#include <atomic>

#include "services/IDetector.h"

class DocumentDetector : public QObject, public IDetector {
  Q_OBJECT
  Q_INTERFACES(IDetector)

 public:
  explicit DocumentDetector(QObject* parent = nullptr);

  DetectionResult detect(const QImage& image, bool withCrop) override;
  MultiDetectionResult detectMultiple(const QImage& image, bool withCrop) override;

  void setMultiDetection(int multi) override { multiDetection_ = multi; }
  int isMultiDetection() const override { return multiDetection_; }
  // Clamped into 1 to 255, never refused.
  void setThreshold(int threshold) override;
  int threshold() const override { return threshold_; }
  void setEdgeRestore(bool on) override { edgeRestore_ = on; }
  bool edgeRestore() const override { return edgeRestore_; }
  void setEdgeReplace(bool on) override { edgeReplace_ = on; }
  bool edgeReplace() const override { return edgeReplace_; }
  // While off, both detections return empty results.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

 signals:
  void detectionUpdated(const DetectionResult& result);
  void multiDetectionUpdated(const MultiDetectionResult& result);

 private:
  MultiDetectionResult run(const QImage& image, bool withCrop, int maxResults);

  int multiDetection_ = 0;
  std::atomic<int> threshold_{35};
  bool edgeRestore_ = false;
  bool edgeReplace_ = false;
  // Smaller than the SDK's own default so that small cards on a wide desk are still found.
  float minAreaRatio_ = 0.005f;
  std::atomic<bool> enabled_{true};
  QMutex mutex_;
};
