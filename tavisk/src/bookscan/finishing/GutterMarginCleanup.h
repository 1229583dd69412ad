#pragma once

// Removes the blank binding band at the inner edges of a flattened two-page spread by cropping
// whole columns, only where the crease runs along the gutter and never into printed material.

#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/finishing/GutterMarginEvidence.h"
#include "bookscan/pipeline/UVDocResult.h"

namespace quendal::bookscan {

// Page-image measurement of the dark crease band at the inner edge; detail stays empty.
GutterMarginEvidence measureInnerMargin(const cv::Mat& image, bool innerOnRight);

// pages: the spread's two pages, changed in place; supportMasks: one crease support mask per
// page, or none. A stop passes through; any other failure leaves the pages as they were with a
// note on each.
void cleanGutterMargins(std::vector<UVDocResult>& pages, const std::vector<cv::Mat>& supportMasks);

}  // namespace quendal::bookscan
