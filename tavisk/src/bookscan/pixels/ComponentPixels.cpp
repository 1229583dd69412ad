#include "bookscan/pixels/ComponentPixels.h"

#include <algorithm>
#include <cstdint>
#include <opencv2/imgproc.hpp>

namespace quendal::bookscan::finishing {

ComponentBands::ComponentBands(const cv::Mat& stats, int rows, int bands) {
  bands = std::clamp(bands, 1, std::max(1, rows));
  for (int b = 0; b <= bands; ++b)
    bandStart.push_back(static_cast<int>(static_cast<int64_t>(rows) * b / bands));
  const auto bandOf = [&](int y) {
    return static_cast<int>(std::upper_bound(bandStart.begin(), bandStart.end(), y) -
                            bandStart.begin()) -
           1;
  };
  band.assign(static_cast<size_t>(stats.rows), kSeam);
  std::vector<int> seamDepth(static_cast<size_t>(rows) + 1, 0);  // +1 at a top, -1 past a bottom
  for (int label = 1; label < stats.rows; ++label) {
    const int top = stats.at<int>(label, cv::CC_STAT_TOP);
    const int end = top + stats.at<int>(label, cv::CC_STAT_HEIGHT);
    const int first = bandOf(top);
    if (first == bandOf(end - 1)) {
      band[static_cast<size_t>(label)] = first;
      continue;
    }
    ++seamDepth[static_cast<size_t>(top)];
    --seamDepth[static_cast<size_t>(end)];
  }
  int depth = 0;
  for (int y = 0; y < rows; ++y) {
    depth += seamDepth[static_cast<size_t>(y)];
    if (depth > 0) seamRows.push_back(y);
  }
}

}  // namespace quendal::bookscan::finishing
