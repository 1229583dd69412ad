#pragma once

// Coloured stamp ink put back, in its own colour, into a bilevel page.

#include <cstdint>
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

// The screen of one page, kept for the stamp preservation of the regions a detector finds on it
// afterwards: that reuses the screen's paper colour and ink classes instead of measuring every
// pixel again, on the thread that made the screen (elsewhere, or after another screen or
// preservation there, it measures them itself). Same results as the two functions above.
class StampInkScreen {
 public:
  // Throws as screenStampInk does.
  StampInkScreen(const cv::Mat& page, const cv::Mat& coverage);
  // screenStampInk(page, coverage).
  const cv::Mat& ink() const { return ink_; }
  // preserveStamps(page, bilevel, coverage, stampMask).
  cv::Mat preserve(const cv::Mat& bilevel, const cv::Mat& stampMask) const;

 private:
  cv::Mat page_;
  cv::Mat coverage_;
  cv::Mat ink_;
  uint64_t screen_ = 0;
};

}  // namespace quendal::bookscan
