// The barcode module's recognition of one image in up to four passes: a fast read, a thorough
// read when nothing was found (or several codes are wanted), a thorough read of the user's
// rectangle widened into the source frame, and, when still nothing was found, a thorough read of
// the image as it was before the effect (a black-and-white effect can hollow a code's large
// dark modules). Runs on pool threads; no state.
#pragma once

#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QRect>
#include <QSize>

#include "services/BarcodeService.h"

struct BarcodeRecognitionRequest {
  QImage image;
  int maxSymbols = 1;  // 1: one code; 0: no limit
  bool customRectangle = false;
  QImage sourceFrame;
  int selectionType = 0;  // of the custom polygon; 0 when there is none
  QPolygonF customPolygon;
  // The image before the capture's effect; null when no effect ran.
  QImage unprocessed;
};

// The custom polygon's bounding box widened by 4 % per side (at least 16 pixels left and right,
// 8 top and bottom) and clipped to the frame; empty when nothing of it lies in the frame.
QRect widenedBarcodeRect(const QPolygonF& polygon, const QSize& frameSize);

QList<BarcodeResult> recognizeBarcodeStages(const BarcodeService* service,
                                            const BarcodeRecognitionRequest& request);
