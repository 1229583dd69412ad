/* The stamps (seals) found on one page, as the book effects and the desktop application pass
 * them around. Field order and types are shared with the desktop application. */
#ifndef TAVISK_BOOKSCAN_STAMP_SUPPORT_HPP
#define TAVISK_BOOKSCAN_STAMP_SUPPORT_HPP

#include <cstdint>
#include <opencv2/core.hpp>
#include <vector>

namespace quendal::bookscan {

struct StampBox {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  float confidence = 0;         // the score under which the box was accepted
  float source_confidence = 0;  // the detector's score on the page itself
  bool enhanced = false;        // accepted from the ink rendering
};

struct StampSupport {
  cv::Mat mask;                 // GRAY8 of the page's size, 255 inside accepted stamps
  std::vector<StampBox> boxes;  // at most 32, highest confidence first
  double elapsed_ms = 0;
};

}  // namespace quendal::bookscan

#endif
