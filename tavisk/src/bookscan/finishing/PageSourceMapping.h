#pragma once

// Traces a pixel of a flattened page image back to the photograph it was sampled from, through
// the page's grid and a perspective, for the passes that finish a page from its source paper.

#include <opencv2/core.hpp>

#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/pipeline/UVDocResult.h"

namespace quendal::bookscan {

class PageSourceMapping {
 public:
  // page must outlive the mapping. A model page's grid spans the model frame, whose page quad sits
  // at +-0.92; any other grid spans the source at +-1. std::invalid_argument for a grid that is
  // not CV_32FC2 of at least 2 x 2.
  PageSourceMapping(const UVDocResult& page, const PageGeometry& geometry, cv::Size source);

  // x, y in page-image pixels; outside the grid the border cell extrapolates.
  // std::runtime_error "singular bottom-margin source mapping" at a vanishing denominator.
  cv::Point2f map(float x, float y) const;

 private:
  const UVDocResult* page;
  cv::Matx33d matrix;
};

// Side 0 top, 1 right, 2 bottom, 3 left (reversed); the stored curve, or the quad's corner
// segment when it is empty.
Polyline pageBoundaryCurve(const PageGeometry& geometry, int side);

}  // namespace quendal::bookscan
