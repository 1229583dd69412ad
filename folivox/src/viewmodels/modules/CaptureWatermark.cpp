/*
 * Replaces each image in the caller's vector with the one the service returns; without a service,
 * or with nothing to draw, the vector is left untouched.
 */
#include "viewmodels/modules/CaptureWatermark.h"

#include "services/ImageProcessingService.h"

namespace CaptureWatermark {

bool isDrawn(const WatermarkConfig& watermark) {
  return watermark.enabled && (!watermark.text.isEmpty() || !watermark.imagePath.isEmpty());
}

void apply(QVector<QImage>& images, const WatermarkConfig& watermark,
           ImageProcessingService* processing) {
  if (processing == nullptr || !isDrawn(watermark)) return;
  for (QImage& image : images) image = processing->addWatermark(image, watermark);
}

}  // namespace CaptureWatermark
