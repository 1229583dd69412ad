#pragma once

// Six smaller-is-better numbers for a residual fit: how straight the corrected text rows come
// out, how well the ends of aligned blocks line up, and how straight each page boundary side
// comes out (top, bottom, left, right).

#include <array>
#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/native/gcs/GcsRecords.h"

namespace quendal::bookscan::native_gcs {

// `boundary`: the features' four sides at working scale, each holding at least one point; s
// the working scale. A side with a point that does not map to a finite position scores NaN.
std::array<double, 6> measureFitQuality(const GcsSurfaceFit& fit,
                                        const std::array<std::vector<cv::Point2d>, 4>& boundary,
                                        double s);

}  // namespace quendal::bookscan::native_gcs
