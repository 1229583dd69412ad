#include "bookscan/native/camera_map/PageSampler.h"

#include <cstdint>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "bookscan/native/camera_map/PageSamplerRows.h"
#include "bookscan/pixels/FinishingBands.h"

namespace quendal::bookscan::native_spread {
namespace {

constexpr int kSamplerSideLimit = 32767;
constexpr int64_t kSamplerPixelLimit = 12000000;

bool sampleableSizes(const cv::Mat& photo, const cv::Mat& support, const cv::Mat& map) {
  return support.cols == photo.cols && support.rows == photo.rows &&
         photo.cols < kSamplerSideLimit && photo.rows < kSamplerSideLimit && map.cols >= 2 &&
         map.rows >= 2 && map.cols < kSamplerSideLimit && map.rows < kSamplerSideLimit &&
         int64_t(map.cols) * map.rows <= kSamplerPixelLimit;
}

}  // namespace

SampledPage samplePageThroughMap(const cv::Mat& photo, const cv::Mat& support, const cv::Mat& map) {
  if (!sampleableSizes(photo, support, map))
    throw std::runtime_error("Invalid camera map size or support");
  SupportWeights weight;
  for (int v = 0; v < 256; ++v) weight[v] = v / 255.0f;

  // Fresh planes a page call: hinted for huge pages, their first writes fault far less often.
  SampledPage sampled;
  sampled.page = finishing::finishingPlane(map.size(), CV_8UC3);
  sampled.gray = finishing::finishingPlane(map.size(), CV_8UC1);
  sampled.coverage = finishing::finishingPlane(map.size(), CV_8UC1);
  // The grey of a band is made while its rows are still in the cache; per row it equals one
  // conversion of the whole plane.
  finishing::forEachRowBand(map.rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y)
      samplePageRow(photo, support, weight, map.ptr<cv::Point2f>(y), map.cols,
                    sampled.page.ptr<cv::Vec3b>(y), sampled.coverage.ptr<uint8_t>(y));
    cv::Mat gray = sampled.gray.rowRange(begin, end);
    cv::cvtColor(sampled.page.rowRange(begin, end), gray, cv::COLOR_BGR2GRAY);
  });
  return sampled;
}

cv::Mat samplePictureMask(const cv::Mat& pictureMask, const cv::Mat& map) {
  if (pictureMask.empty()) return cv::Mat::zeros(map.size(), CV_8UC1);
  CV_Assert(pictureMask.type() == CV_8UC1 && map.type() == CV_32FC2);
  cv::Mat sampled;
  cv::remap(pictureMask, sampled, map, cv::noArray(), cv::INTER_NEAREST, cv::BORDER_CONSTANT, 0);
  return sampled;
}

}  // namespace quendal::bookscan::native_spread
