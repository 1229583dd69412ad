#pragma once

// Coloured stamp ink put back, in its own colour, into a bilevel page.

#include <opencv2/core.hpp>

namespace quendal::bookscan {

// page BGR8; bilevel GRAY8 (0 ink, 255 paper); coverage empty, GRAY8 (>= 128 counts) or float
// (>= 0.5 counts); stampMask GRAY8, non-zero inside the detected stamp regions. Returns the
// bilevel page as BGR8 with the supported red and blue ink of the stamp regions in colour and
// white outside the coverage. Throws std::invalid_argument or ProcessingStopped.
cv::Mat preserveStamps(const cv::Mat& page, const cv::Mat& bilevel, const cv::Mat& coverage,
                       const cv::Mat& stampMask);

// GRAY8 mask, 255 wherever the page carries supported coloured ink; no detector involved.
cv::Mat screenStampInk(const cv::Mat& page, const cv::Mat& coverage);

}  // namespace quendal::bookscan
