#include "bookscan/UVDocGrid.h"

#include <algorithm>

#include "bookscan/SurfaceGridChecks.h"

namespace quendal::bookscan {

cv::Point2f sampleGridAt(const cv::Mat& grid, float x, float y, cv::Size targetSize) {
  // A raster of one pixel across has no span; it samples the first node.
  const float spanX = static_cast<float>(std::max(targetSize.width - 1, 1));
  const float spanY = static_cast<float>(std::max(targetSize.height - 1, 1));
  return sampleGridBilinear(grid, x / spanX, y / spanY);
}

}  // namespace quendal::bookscan
