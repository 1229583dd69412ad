// Turns captured frames into cropped, processed images; uses the document detector for
// automatic crops.
#pragma once

#include <QObject>
#include <QPointer>

#include "services/DocumentDetector.h"

class CaptureProcessor : public QObject {
  Q_OBJECT

 public:
  explicit CaptureProcessor(QObject* parent = nullptr) : QObject(parent) {}

  void setDetector(DocumentDetector* detector) { detector_ = detector; }
  DocumentDetector* detector() const { return detector_; }

 private:
  QPointer<DocumentDetector> detector_;
};
