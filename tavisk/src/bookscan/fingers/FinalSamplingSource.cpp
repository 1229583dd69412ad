/*
 * Compares a replacement photo with its source pixel by pixel and throws at the first change the
 * mask does not cover.
 */
#include "bookscan/fingers/FinalSamplingSource.h"

#include <cstring>
#include <stdexcept>

namespace quendal::bookscan {

void FinalSamplingSource::validateReplacement(const cv::Mat& source) const {
  // Must come first, as the loop reads all three matrices with the source's row and column counts.
  if (source.empty() || source.type() != CV_8UC3 || image.type() != CV_8UC3 ||
      image.size() != source.size() || repairMask.type() != CV_8UC1 ||
      repairMask.size() != source.size())
    throw std::invalid_argument("Invalid final sampling source dimensions or type");
  for (int y = 0; y < source.rows; ++y) {
    const uint8_t* original = source.ptr<uint8_t>(y);
    const uint8_t* replaced = image.ptr<uint8_t>(y);
    const uint8_t* mask = repairMask.ptr<uint8_t>(y);
    for (int x = 0; x < source.cols; ++x) {
      // Any nonzero mask value, not just 255, permits a change.
      if (mask[x] == 0 && std::memcmp(original + 3 * x, replaced + 3 * x, 3) != 0)
        throw std::invalid_argument("Final sampling source changed pixels outside its repair mask");
    }
  }
}

}  // namespace quendal::bookscan
