#pragma once

// Covers finger removal's repair region with synthesised paper in the analysis frame: the colour
// of a smooth model fitted to clean paper around the region, the grain of the calmest clean
// window of the page, blended in seamlessly. Pixels outside the region never change.

#include <opencv2/core.hpp>

namespace quendal::bookscan {

// `rgb` RGB8; `region`, `page`, `content` and `fingers` GRAY8 0/255 of its size, `region` not
// empty. Throws std::runtime_error "Insufficient safe paper donors" or "No clean paper texture
// donor", and ProcessingStopped.
cv::Mat refillPaperTexture(const cv::Mat& rgb, const cv::Mat& region, const cv::Mat& page,
                           const cv::Mat& content, const cv::Mat& fingers);

}  // namespace quendal::bookscan
