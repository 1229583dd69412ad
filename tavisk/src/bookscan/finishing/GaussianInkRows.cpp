#include "bookscan/finishing/GaussianInkRows.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "bookscan/pipeline/ParallelWork.h"
#include "core/RecycledMatAllocator.h"

namespace quendal::bookscan {
namespace {

constexpr int kInkRowStripsPerImage = 4;
constexpr int kInkRowWorkers = 8;
// Each strip filters a kernel's height of rows beyond its own; below this it is not worth it.
constexpr int kInkRowsPerStrip = 256;

// One request's buffers, taken from the recycled pool on the calling thread: memory fresh from
// the system costs a page fault per 4 KiB on first touch, more than filtering it, and faults
// taken by several workers at once queue behind each other.
struct InkRowsJob {
  InkRowsRequest request;
  int top = 0;  // first row of `levels` in the image
  int strips = 1;
  cv::Mat levels, mean, ink;
};

InkRowsJob prepareInkRows(const InkRowsRequest& r) {
  const cv::Mat& grey = *r.grey;
  if (grey.empty() || grey.type() != CV_8UC1 || r.rowCount < 1 || r.firstRow < 0 ||
      r.firstRow > grey.rows - r.rowCount || r.blockSize < 3 || r.blockSize % 2 == 0)
    throw std::invalid_argument(
        "Adaptive ink rows need grey rows inside the image and an odd block");
  InkRowsJob job;
  job.request = r;
  const int radius = r.blockSize / 2;
  job.top = std::max(0, r.firstRow - radius);
  const int bottom = std::min(grey.rows, r.firstRow + r.rowCount + radius);
  // The filter reads the rows around each strip from this band, and repeats the image's own
  // first and last rows only where the band reaches them: exactly what the whole image gives.
  job.levels = tavisk::recycledMat();
  job.mean = tavisk::recycledMat();
  job.ink = tavisk::recycledMat();
  grey.rowRange(job.top, bottom).convertTo(job.levels, CV_32F);
  job.mean.create(r.rowCount, grey.cols, CV_32F);
  job.ink.create(r.rowCount, grey.cols, CV_8U);
  job.strips = std::clamp(r.rowCount / kInkRowsPerStrip, 1, kInkRowStripsPerImage);
  return job;
}

void thresholdInkStrip(InkRowsJob& job, int strip) {
  const InkRowsRequest& r = job.request;
  const cv::Mat& grey = *r.grey;
  const int begin = r.rowCount * strip / job.strips, end = r.rowCount * (strip + 1) / job.strips;
  cv::Mat stripMean = job.mean.rowRange(begin, end);
  cv::GaussianBlur(job.levels.rowRange(r.firstRow - job.top + begin, r.firstRow - job.top + end),
                   stripMean, cv::Size(r.blockSize, r.blockSize), 0, 0, cv::BORDER_REPLICATE);
  // As the threshold does: ink where grey - round(mean) <= -floor(delta).
  const int darker = cvFloor(r.delta);
  for (int y = begin; y < end; ++y) {
    const uint8_t* g = grey.ptr<uint8_t>(r.firstRow + y);
    const float* m = job.mean.ptr<float>(y);
    uint8_t* out = job.ink.ptr<uint8_t>(y);
    for (int x = 0; x < grey.cols; ++x)
      out[x] = g[x] - cv::saturate_cast<uint8_t>(m[x]) <= -darker ? 255 : 0;
  }
}

}  // namespace

std::vector<cv::Mat> gaussianInkRows(const std::vector<InkRowsRequest>& requests) {
  std::vector<InkRowsJob> jobs;
  jobs.reserve(requests.size());
  for (const InkRowsRequest& request : requests) jobs.push_back(prepareInkRows(request));
  std::vector<std::pair<int, int>> strips;  // (job, strip)
  for (int j = 0; j < static_cast<int>(jobs.size()); ++j)
    for (int s = 0; s < jobs[j].strips; ++s) strips.emplace_back(j, s);
  parallelFor(
      static_cast<int>(strips.size()),
      [&](int i) { thresholdInkStrip(jobs[strips[i].first], strips[i].second); },
      kInkRowWorkers);
  std::vector<cv::Mat> inks;
  inks.reserve(jobs.size());
  for (InkRowsJob& job : jobs) inks.push_back(job.ink);
  return inks;
}

cv::Mat gaussianInkRows(const cv::Mat& grey, int firstRow, int rowCount, int blockSize,
                        double delta) {
  return gaussianInkRows({InkRowsRequest{&grey, firstRow, rowCount, blockSize, delta}}).front();
}

}  // namespace quendal::bookscan
