#pragma once

// The smooth paper colour under a BGR page: ink closed away by an elliptic closing of 31 pixels,
// then blurred with sigma 8. Both stamp screens measure ink against it.

#include <opencv2/core.hpp>

namespace quendal::bookscan {

// page BGR8, not empty; dst becomes BGR8 of its size (dst may be page). Same pixels as
// cv::morphologyEx(MORPH_CLOSE, 31 x 31 ellipse) followed by cv::GaussianBlur(sigma 8,
// BORDER_REFLECT_101).
void smoothPaperColour(const cv::Mat& page, cv::Mat& dst);

}  // namespace quendal::bookscan
