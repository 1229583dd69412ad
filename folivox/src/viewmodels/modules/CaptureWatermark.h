// The one watermark of the photo settings, stamped on every image of a photo capture or a
// document scan; called from their pool tasks.
#pragma once

#include <QImage>
#include <QVector>

#include "services/OutputParams.h"

class ImageProcessingService;

namespace CaptureWatermark {

// Switched on, with a text or an image to draw.
bool isDrawn(const WatermarkConfig& watermark);
// Every image stamped when the watermark is drawn and a service is at hand.
void apply(QVector<QImage>& images, const WatermarkConfig& watermark,
           ImageProcessingService* processing);

}  // namespace CaptureWatermark
