#pragma once

// A two-page partition can leave a stretch of outer page boundary running through plain,
// uniform colour, where no paper edge of the photo supports it. The gate finds such stretches;
// the refinement recomputes the paper region by a colour segmentation (GrabCut) of the photo
// seeded from the labels, and returns corrected labels or the reason why not.

#include <opencv2/core.hpp>
#include <string>

#include "bookscan/pipeline/BookPipelineRecords.h"

namespace quendal::bookscan {

struct SourceExteriorRefinement {
  cv::Mat labels;  // CV_8UC1, 0 / 1 / 2; set only with reason "source_color_boundary"
  std::string reason;
  double added_fraction = 0;    // new paper that was background, over the input paper area
  double removed_fraction = 0;  // input paper outside the new region, over the input paper area
};

// Whether an outer boundary curve of a partition detection runs through uniform colour over a
// useful length. pageIndex < 0 tests both pages.
bool hasUnsupportedSourceExterior(const cv::Mat& source, const DetectionResult& detection,
                                  int pageIndex);

// source BGR8, labels CV_8UC1 of its size. Repeatable: OpenCV's random generator is seeded for
// the segmentation and given back as it was. Only ProcessingStopped is thrown.
SourceExteriorRefinement refineSourceExteriorBoundary(const cv::Mat& source, const cv::Mat& labels);

}  // namespace quendal::bookscan
