// The picture functions of the book module (detected pictures, page outlines repaired where a
// picture was taken for the paper's edge) and the finger-removal outcome of a spread result.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "bookscan/detection/SourceExteriorRefinement.h"
#include "bookscan/native/pictures/PictureOutlineRepair.h"
#include "bookscan/native/spread/SpreadStageServices.h"
#include "bookscan/pipeline/CallerErrorBuffer.h"
#include "bookscan/pipeline/SpreadResultObject.h"
#include "bookscan/tone/PictureDetection.h"
#include "bookscan/tone/PictureRegionMask.h"

using quendal::bookscan::clearCallerError;
using quendal::bookscan::Polyline;
using quendal::bookscan::writeCallerError;

namespace {

constexpr int32_t kRefineDone = 1;
constexpr int32_t kRefineNotApplicable = 0;
constexpr int32_t kRefineFailed = -1;

// Whether a guarded refinement has something to repair: a recess in the outline, or an
// automatic exterior stretch the photo does not support.
bool pictureRepairNeeded(const cv::Mat& image,
                         const quendal::bookscan::DetectionResult& detection) {
  if (detection.partial) return false;
  return quendal::bookscan::native_spread::hasPaperOutlineRecess(detection) ||
         quendal::bookscan::hasUnsupportedSourceExterior(image, detection, -1);
}

// Every point of the detection finite and no further off the photo than the photo is large:
// a NaN or a coordinate of 1e20 is no outline to repair, and would be left as it is.
bool detectionPointsUsable(const quendal::bookscan::DetectionResult& detection, cv::Size photo) {
  const auto usable = [&](const cv::Point2f& point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && point.x >= -photo.width &&
           point.x <= 2.0f * photo.width && point.y >= -photo.height &&
           point.y <= 2.0f * photo.height;
  };
  const auto allUsable = [&](const auto& points) {
    for (const cv::Point2f& point : points)
      if (!usable(point)) return false;
    return true;
  };
  if (!allUsable(detection.spine)) return false;
  for (const quendal::bookscan::PageGeometry& page : detection.pages) {
    if (!allUsable(page.outline) || !allUsable(page.quad) || !allUsable(page.analysisInnerEdge))
      return false;
    for (const Polyline& boundary : page.boundaries)
      if (!allUsable(boundary)) return false;
  }
  return true;
}

}  // namespace

extern "C" {

int32_t qd_bookscan_detect_pictures(const cv::Mat* image, const char* detector_model,
                                    std::vector<Polyline>* regions, char* error,
                                    size_t error_size) {
  if (regions != nullptr) regions->clear();
  clearCallerError(error, error_size);
  if (image == nullptr || detector_model == nullptr || regions == nullptr) return 0;
  try {
    *regions = quendal::bookscan::detectPictures(*image, detector_model);
    return 1;
  } catch (const std::exception& failure) {
    regions->clear();
    writeCallerError(error, error_size, failure.what());
    return 0;
  }
}

int32_t qd_bookscan_refine_picture_geometry(const cv::Mat* image, const char* detector_model,
                                            int32_t guarded,
                                            quendal::bookscan::DetectionResult* detection,
                                            std::vector<Polyline>* regions, char* error,
                                            size_t error_size) {
  clearCallerError(error, error_size);
  if (image == nullptr || image->empty() || image->type() != CV_8UC3 || detection == nullptr ||
      regions == nullptr || image->cols != detection->sourceWidth ||
      image->rows != detection->sourceHeight || !detectionPointsUsable(*detection, image->size()))
    return kRefineFailed;
  if (!detection->valid || detection->pages.size() != 2) return kRefineNotApplicable;
  try {
    if (guarded != 0 && !pictureRepairNeeded(*image, *detection)) return kRefineNotApplicable;
    if (detector_model != nullptr)
      *regions = quendal::bookscan::detectPictures(*image, detector_model);
    if (!regions->empty()) {
      const cv::Mat mask = quendal::bookscan::pictureRegionMask(image->size(), *regions);
      quendal::bookscan::native_spread::repairPictureOutline(
          quendal::bookscan::native_spread::landedSpreadStageServices(), *image, mask, *detection);
    }
    return kRefineDone;
  } catch (const std::exception& failure) {
    writeCallerError(error, error_size, failure.what());
    return kRefineFailed;
  }
}

size_t qd_bookscan_finger_diagnostics_v1(const qd_bookscan_result* result, char* buffer,
                                         size_t capacity) {
  if (result == nullptr) return 0;
  const quendal::bookscan::FinalSamplingSource& source = result->spread.fingerSource;
  char duration[400];  // "%f" of the largest double
  std::snprintf(duration, sizeof duration, "%f", source.durationMs);
  // The outcome text is one of the finger stage's own words: written as it stands.
  const std::string text =
      std::string("{\"algorithm\":\"page-first-lraspp-sam-paper-v1\",\"status\":\"") +
      source.status + "\",\"proposed_work_pixels\":" + std::to_string(source.proposedWorkPixels) +
      ",\"verified_work_pixels\":" + std::to_string(source.verifiedWorkPixels) +
      ",\"source_mask_pixels\":" + std::to_string(source.sourceMaskPixels) +
      ",\"duration_ms\":" + duration + "}";
  const size_t size = text.size() + 1;
  if (buffer != nullptr && capacity >= size) std::memcpy(buffer, text.c_str(), size);
  return size;
}

}  // extern "C"
