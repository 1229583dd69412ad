#pragma once

// The crease strip of a finished page: output pixels sampled from the verified crease of the
// photo take the colour of ink-free paper of the same leaf next to the crease, interpolated
// across the strip between the blank-paper collars on either side, then smoothed and feathered
// into that collar. Never a constant white; the grid, geometry and text correction stay.

#include <opencv2/core.hpp>

#include "bookscan/pipeline/BookPipelineRecords.h"
#include "tavisk/tavisk_export.h"

namespace quendal::bookscan {

// source: BGR8; creaseMask: CV_8UC1 of the source's size, non-zero on the verified crease.
// page: changed in image, coverage (0 on refilled pixels), invalidFraction and message. A
// missing input (empty mask, failed page, empty image or grid) changes nothing. support, emptied
// first, receives 255 on refilled and collar pixels. Throws std::invalid_argument "Invalid
// verified sampling crease support" for inconsistent inputs and "Invalid analysis inner edge
// index" for an index above 3, with nothing but support changed; surface errors pass.
TAVISK_API void sampleVerifiedCrease(const cv::Mat& source, const cv::Mat& creaseMask,
                                     const PageGeometry& geometry, UVDocResult& page,
                                     cv::Mat& support);
TAVISK_API void sampleVerifiedCrease(const cv::Mat& source, const cv::Mat& creaseMask,
                                     const PageGeometry& geometry, UVDocResult& page);

}  // namespace quendal::bookscan
