#pragma once

// The source paper a page's finishing may draw from: the page's own support below a re-seated
// bottom edge, or the band of source below the page that connects to it.

#include <opencv2/core.hpp>

#include "bookscan/pipeline/BookPipelineRecords.h"

namespace quendal::bookscan {

// source: BGR8. An empty matrix when no mask could be built; inner (optional) is emptied first
// and receives the shrunk page area only in the band case. Surface and composition errors pass.
cv::Mat sourcePaperMask(const cv::Mat& source, const PageGeometry& geometry, bool band,
                        cv::Mat* inner = nullptr);

}  // namespace quendal::bookscan
