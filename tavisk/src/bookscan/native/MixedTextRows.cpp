// Placeholder until the row straightening lands; replaced whole by its code.
#include <stdexcept>

#include "bookscan/native/MixedPageGeometry.h"

namespace quendal::bookscan::native_spread {

MixedTextRowRefinement refineMixedTextRows(const cv::Mat&, const cv::Mat&, const cv::Mat&, bool) {
  throw std::logic_error("Mixed-page row straightening is not built yet");
}

}  // namespace quendal::bookscan::native_spread
