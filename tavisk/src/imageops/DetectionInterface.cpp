// Exported rectangle detection, its records and the drawing of its results.

#include <exception>

#include "core/ImageMat.h"
#include "imageops/DocumentQuadDetector.h"
#include "imageops/RectDrawing.h"

using namespace tavisk;

extern "C" {

// Returned by value, so there is nothing to free; the braces zero any field not set below.
TAVISK_API tavisk_rect_detect_config tavisk_create_default_rect_detect_config(void) {
  tavisk_rect_detect_config config{};
  config.canny_limit = 35;
  config.close_kernel = 3;
  config.min_area_ratio = 0.01f;
  config.max_corner_cosine = 0.3f;
  config.max_results = 1;
  config.refine_edges = 0;
  config.color_r = 0;
  config.color_g = 255;
  config.color_b = 0;
  config.thickness = 3;
  return config;
}

// Null stands for a null config, an image that normalizeImage rejects, or a standard exception
// during detection.
TAVISK_API tavisk_detection_result* tavisk_detect_rects(const tavisk_image* image,
                                                        const tavisk_rect_detect_config* config) {
  tavisk_image work;
  if (config == nullptr || !normalizeImage(image, work)) return nullptr;
  try {
    // Ownership passes to the caller, who gives the record back through
    // tavisk_free_detection_result.
    return detectDocumentQuads(work, *config).release();
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Null is accepted, as the deleter returns early.
TAVISK_API void tavisk_free_detection_result(tavisk_detection_result* result) {
  DetectionResultDeleter{}(result);
}

TAVISK_API tavisk_image* tavisk_draw_rects(const tavisk_image* image,
                                           const tavisk_detection_result* result,
                                           const tavisk_rect_detect_config* config) {
  // Both pointers are checked here because the lambda dereferences them; the image goes to
  // runImageOperation as it came.
  if (result == nullptr || config == nullptr) return nullptr;
  return runImageOperation(
      image, [&](const cv::Mat& source) { return drawRects(source, *result, *config); });
}

}  // extern "C"
