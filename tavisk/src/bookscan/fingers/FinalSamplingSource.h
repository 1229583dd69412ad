#pragma once

// The outcome of finger removal: a replacement photo for the final sampling of the flattened
// pages, with the mask of the only pixels where it may differ from the source photo. Geometry is
// always measured on the source photo itself.

#include <cstdint>
#include <opencv2/core.hpp>
#include <string>

namespace quendal::bookscan {

struct FinalSamplingSource {
  cv::Mat image;       // BGR8 source copy with repaired pixels; only with status "applied"
  cv::Mat repairMask;  // GRAY8 of the source's size; only with status "applied"
  std::string status = "no-candidate";
  int32_t proposedWorkPixels = 0;  // analysis frame
  int32_t verifiedWorkPixels = 0;  // analysis frame
  int32_t sourceMaskPixels = 0;    // source frame
  double durationMs = 0;

  // Throws std::invalid_argument unless `image` equals `source` wherever `repairMask` is 0.
  void validateReplacement(const cv::Mat& source) const;
};

}  // namespace quendal::bookscan
