#include "imageops/MinMaxStretch.h"

#include <cfloat>

namespace tavisk {

void stretchToFullRange(cv::Mat& image, int least, int greatest) {
  CV_Assert(image.type() == CV_8UC1);
  // cv::normalize's factors and its conversion, without its search for the range. (The
  // conversion's vector copies fuse the multiply-add or not by processor, and ties between two
  // bytes are common, so only its own call gives its bytes.)
  const double low = least;
  const double high = greatest;
  const double scale = 255.0 * (high - low > DBL_EPSILON ? 1.0 / (high - low) : 0.0);
  image.convertTo(image, CV_8U, scale, 0.0 - low * scale);
}

}  // namespace tavisk
