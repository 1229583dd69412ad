// Exported crop edge repair and edge restore.

#include <chrono>

#include "core/ImageMat.h"
#include "core/Log.h"
#include "imageops/CropEdgeRepair.h"
#include "imageops/DarkBorderTrim.h"
#include "tavisk/tavisk_imageops.h"

using namespace tavisk;

extern "C" {

TAVISK_API tavisk_image* tavisk_edge_repair(const tavisk_image* image) {
  return runImageOperation(image, [](const cv::Mat& source) {
    // A steady clock keeps the interval immune to system time changes. It covers the repair alone,
    // not the work runImageOperation does around this callback.
    const auto start = std::chrono::steady_clock::now();
    cv::Mat repaired = repairCropEdges(source);
    // An empty matrix means the repair was refused. It is passed on as it is after the warning, so
    // no completion line is logged for it.
    if (repaired.empty()) {
      writeLog(TAVISK_LOG_WARN, "image-edge",
               "Crop edge correction rejected: unsafe wide border; adjust the crop area.");
      return repaired;
    }
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    writeLog(TAVISK_LOG_DEBUG, "image-edge",
             "Crop edge correction completed: width=%d height=%d elapsed_ms=%.3f", repaired.cols,
             repaired.rows, elapsed.count());
    return repaired;
  });
}

// The trimmed matrix goes straight back to runImageOperation, with no check or log line here.
TAVISK_API tavisk_image* tavisk_edge_restore(const tavisk_image* image) {
  return runImageOperation(image, [](const cv::Mat& source) { return trimDarkBorders(source); });
}

}  // extern "C"
