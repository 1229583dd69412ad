// The barcode module's recognition of one image in up to three passes: a fast read, a
// thorough read when nothing was found (or several codes are wanted), and a thorough read of
// the user's rectangle widened into the source frame. Runs on pool threads; no state.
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
};

// The custom polygon's bounding box widened by 4 % per side (at least 16 pixels left and right,
// 8 top and bottom) and clipped to the frame; empty when nothing of it lies in the frame.
QRect widenedBarcodeRect(const QPolygonF& polygon, const QSize& frameSize);

QList<BarcodeResult> recognizeBarcodeStages(const BarcodeService* service,
                                            const BarcodeRecognitionRequest& request);
