// What the capture processor and the module view models need of a document detector.
#pragma once

#include <QImage>
#include <QtPlugin>

#include "services/DetectionResult.h"

class IDetector {
 public:
  virtual ~IDetector() = default;
  virtual DetectionResult detect(const QImage& image, bool withCrop) = 0;
  virtual MultiDetectionResult detectMultiple(const QImage& image, bool withCrop) = 0;
  virtual void setMultiDetection(int multi) = 0;
  virtual int isMultiDetection() const = 0;
  virtual void setThreshold(int threshold) = 0;
  virtual int threshold() const = 0;
  virtual void setEdgeRestore(bool on) = 0;
  virtual bool edgeRestore() const = 0;
  virtual void setEdgeReplace(bool on) = 0;
  virtual bool edgeReplace() const = 0;
};

Q_DECLARE_INTERFACE(IDetector, "IDetector")
