// Exported geometric operations: crops, rotation, zoom and merges.

#include "core/ImageMat.h"
#include "imageops/BitonalMerge.h"
#include "imageops/ImageGeometry.h"
#include "tavisk/tavisk_imageops.h"

using namespace tavisk;

namespace {

// One bitonal input is enough to send both images down the bitonal path. The null tests guard the
// reads of format; a null image skips that path and is left to the general one.
tavisk_image* mergeImages(const tavisk_image* first, const tavisk_image* second, bool vertical) {
  if (first != nullptr && second != nullptr &&
      (first->format == TAVISK_IMAGE_BITONAL || second->format == TAVISK_IMAGE_BITONAL)) {
    return mergeBitonalImages(first, second, vertical);
  }
  // Lives in this scope because the callback captures it by reference and reads its pixels while
  // runImageOperation is running.
  tavisk_image secondWork;
  if (!normalizeImage(second, secondWork)) return nullptr;
  // The result takes the first image's channel order.
  return runImageOperation(first, [&](const cv::Mat& firstMat) {
    return joinImages(firstMat, matOverImage(secondWork), vertical);
  });
}

}  // namespace

extern "C" {

TAVISK_API tavisk_image* tavisk_crop_rect(const tavisk_image* image, int32_t x, int32_t y,
                                          int32_t width, int32_t height) {
  return runImageOperation(
      image, [&](const cv::Mat& source) { return cropRegion(source, x, y, width, height); });
}

TAVISK_API tavisk_image* tavisk_crop_perspective(const tavisk_image* image, const tavisk_quad* quad,
                                                 int32_t width, int32_t height) {
  // Checked here because the callback dereferences quad.
  if (quad == nullptr) return nullptr;
  return runImageOperation(image, [&](const cv::Mat& source) {
    // The requested size counts only when both sides are at least 1. A request of 800 x 0 drops
    // the 800 too, and both sides then come from the quad.
    const cv::Size size =
        width >= 1 && height >= 1 ? cv::Size(width, height) : perspectiveOutputSize(*quad);
    return warpQuad(source, *quad, size);
  });
}

TAVISK_API tavisk_image* tavisk_rotate_image(const tavisk_image* image, double angle) {
  // The callback captures angle by reference, which is valid because the result is returned only
  // after the callback has run.
  return runImageOperation(image,
                           [&](const cv::Mat& source) { return rotateByDegrees(source, angle); });
}

TAVISK_API tavisk_image* tavisk_zoom_image(const tavisk_image* image, float scale) {
  return runImageOperation(image,
                           [&](const cv::Mat& source) { return zoomByFactor(source, scale); });
}

TAVISK_API tavisk_image* tavisk_merge_horizontal(const tavisk_image* first,
                                                 const tavisk_image* second) {
  // Argument order matters: the first image fixes the channel order on the general path, so
  // swapping the arguments can change more than the placement.
  return mergeImages(first, second, false);
}

TAVISK_API tavisk_image* tavisk_merge_vertical(const tavisk_image* first,
                                               const tavisk_image* second) {
  // Differs from the horizontal merge only in this flag, which reaches joinImages or
  // mergeBitonalImages unchanged.
  return mergeImages(first, second, true);
}

}  // extern "C"
