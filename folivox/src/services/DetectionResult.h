// One detected document: its corners in pixels of the searched image and, when asked for, its
// perspective-corrected crop. Travels through queued signals.
#pragma once

#include <QImage>
#include <QMetaType>
#include <QPolygonF>
#include <QRectF>
#include <QVector>

struct DetectionResult {
  bool valid = false;
  QPolygonF polygon;  // at most four corners, in the order the SDK reports them
  QRectF boundingRect;
  float confidence = 0.0f;
  QImage croppedImage;  // null unless a crop was asked for and could be made safe

  void reset() { *this = DetectionResult(); }
  // Maps the corners from a reduced copy back to the frame; validity, confidence and crop stay.
  void scale(double sx, double sy);
  bool hasQuad() const { return valid && polygon.size() >= 4; }
};

using MultiDetectionResult = QVector<DetectionResult>;

Q_DECLARE_METATYPE(DetectionResult)
Q_DECLARE_METATYPE(MultiDetectionResult)
