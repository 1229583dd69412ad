/* Scan tones of a flattened book page (paper lifted to white, darkest ink stretched to black,
 * or a local mean-and-deviation black and white) and the seam blend of a spread's two pages. */
#ifndef TAVISK_BOOKSCAN_PAGE_ENHANCER_HPP
#define TAVISK_BOOKSCAN_PAGE_ENHANCER_HPP

#include <opencv2/core.hpp>

#include "tavisk/tavisk_export.h"

namespace quendal::bookscan {

enum class ScanTone : int {
  Color = 0,   // BGR
  Gray = 1,    // GRAY8
  Binary = 2,  // GRAY8 of 0 (ink) and 255 (paper)
};

// Field order and types are shared with the desktop application.
struct BookScanToneResult {
  cv::Mat image;              // the rendered page, type by tone
  cv::Mat paperLevel;         // GRAY8: the page's local paper level
  float blackPoint = 0;       // grey level mapped to black, 0 .. 64 (0 for Binary)
  float characterHeight = 0;  // pixels
};

class TAVISK_API BookPageEnhancer {
 public:
  // renderRepaired with no repair mask.
  static BookScanToneResult render(const cv::Mat& page, const cv::Mat& coverage, ScanTone tone);
  // page: 8-bit grey, BGR or BGRA; coverage: empty, CV_8UC1 or CV_32FC1 of the page's size;
  // paperRepairMask: empty or GRAY8 of the page's size, marking only pixels of coverage 0 that
  // are to be shown as present paper. Throws std::invalid_argument for bad input and
  // ProcessingStopped when the caller's run is stopped.
  static BookScanToneResult renderRepaired(const cv::Mat& page, const cv::Mat& coverage,
                                           ScanTone tone, const cv::Mat& paperRepairMask);
  // Evens out the brightness step where the left page's last columns meet the right page's
  // first columns, in place. Unsuitable pages or rows are left as they are; never throws.
  static void blendSpreadSeam(cv::Mat& leftPage, cv::Mat& rightPage);
};

}  // namespace quendal::bookscan

#endif
