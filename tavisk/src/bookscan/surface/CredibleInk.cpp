#include "bookscan/surface/CredibleInk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <opencv2/imgproc.hpp>

#include "bookscan/pixels/FinishingBands.h"
#include "bookscan/surface/AreaResizeInBands.h"

namespace quendal::bookscan {
namespace {

// The reduction of a photo-sized image is most of the measurement.
constexpr int kCredibleInkWorkers = 4;

}  // namespace

double credibleInkScale(cv::Size source) {
  return std::min(1.0, 1200.0 / std::max(source.width, source.height));
}

cv::Size credibleInkWorkingSize(cv::Size source, double scale) {
  return {std::max(2, static_cast<int>(std::nearbyint(source.width * scale))),
          std::max(2, static_cast<int>(std::nearbyint(source.height * scale)))};
}

CredibleInkImage measureCredibleInk(const cv::Mat& source) {
  CredibleInkImage result;
  result.scale = credibleInkScale(source.size());
  cv::Mat reduced;
  resizeAreaInBands(source, reduced, credibleInkWorkingSize(source.size(), result.scale),
                    kCredibleInkWorkers);
  if (reduced.channels() == 3)
    cv::cvtColor(reduced, result.grey, cv::COLOR_BGR2GRAY);
  else
    result.grey = reduced;
  result.ink = credibleInkMask(result.grey);
  return result;
}

cv::Mat credibleInkMask(const cv::Mat& grey) {
  CV_Assert(grey.type() == CV_8UC1);
  cv::Mat mean, closed;
  cv::boxFilter(grey, mean, CV_32F, {31, 31}, {-1, -1}, true, cv::BORDER_REFLECT_101);
  cv::morphologyEx(grey, closed, cv::MORPH_CLOSE,
                   cv::getStructuringElement(cv::MORPH_RECT, {5, 5}));
  // One pass instead of whole-image differences and comparisons (each a fresh image): the same
  // float difference to the mean, and a saturated difference exceeds 20 exactly when this does.
  // Each pixel on its own, so the rows go in bands on our own workers (OpenCV's loops run a whole
  // call on the calling thread while another thread is inside one).
  cv::Mat ink(grey.size(), CV_8U);
  finishing::forEachRowBand(grey.rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const uint8_t* g = grey.ptr<uint8_t>(y);
      const float* m = mean.ptr<float>(y);
      const uint8_t* c = closed.ptr<uint8_t>(y);
      uint8_t* out = ink.ptr<uint8_t>(y);
      for (int x = 0; x < grey.cols; ++x)
        out[x] = m[x] - static_cast<float>(g[x]) > 24.0f && c[x] - g[x] > 20 ? 255 : 0;
    }
  });
  return ink;
}

}  // namespace quendal::bookscan
