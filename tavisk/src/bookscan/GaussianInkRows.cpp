#include "bookscan/GaussianInkRows.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "bookscan/ParallelWork.h"

namespace quendal::bookscan {
namespace {

constexpr int kInkRowWorkers = 4;
// Each strip filters a kernel's height of rows beyond its own; below this it is not worth it.
constexpr int kInkRowsPerStrip = 256;

}  // namespace

cv::Mat gaussianInkRows(const cv::Mat& grey, int firstRow, int rowCount, int blockSize,
                        double delta) {
  if (grey.empty() || grey.type() != CV_8UC1 || rowCount < 1 || firstRow < 0 ||
      firstRow > grey.rows - rowCount || blockSize < 3 || blockSize % 2 == 0)
    throw std::invalid_argument(
        "Adaptive ink rows need grey rows inside the image and an odd block");
  const int radius = blockSize / 2;
  const int top = std::max(0, firstRow - radius);
  const int bottom = std::min(grey.rows, firstRow + rowCount + radius);
  // The filter reads the rows around each strip from this band, and repeats the image's own
  // first and last rows only where the band reaches them: exactly what the whole image gives.
  cv::Mat levels;
  grey.rowRange(top, bottom).convertTo(levels, CV_32F);
  // Made here, not on the workers: memory a short-lived worker takes fresh costs a page fault
  // per page, more than filtering it.
  cv::Mat mean(rowCount, grey.cols, CV_32F);
  cv::Mat ink(rowCount, grey.cols, CV_8U);
  // As the threshold does: ink where grey - round(mean) <= -floor(delta).
  const int darker = cvFloor(delta);
  const int strips = std::clamp(rowCount / kInkRowsPerStrip, 1, kInkRowWorkers);
  parallelFor(
      strips,
      [&](int strip) {
        const int begin = rowCount * strip / strips, end = rowCount * (strip + 1) / strips;
        cv::Mat stripMean = mean.rowRange(begin, end);
        cv::GaussianBlur(levels.rowRange(firstRow - top + begin, firstRow - top + end), stripMean,
                         cv::Size(blockSize, blockSize), 0, 0, cv::BORDER_REPLICATE);
        for (int y = begin; y < end; ++y) {
          const uint8_t* g = grey.ptr<uint8_t>(firstRow + y);
          const float* m = mean.ptr<float>(y);
          uint8_t* out = ink.ptr<uint8_t>(y);
          for (int x = 0; x < grey.cols; ++x)
            out[x] = g[x] - cv::saturate_cast<uint8_t>(m[x]) <= -darker ? 255 : 0;
        }
      },
      kInkRowWorkers);
  return ink;
}

}  // namespace quendal::bookscan
