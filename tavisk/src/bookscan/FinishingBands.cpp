/*
 * Splits row-wise image work into horizontal bands run on several threads, and builds a Gaussian
 * blur and a box filter on that split.
 */
#include "bookscan/FinishingBands.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>
#include <thread>

#include "bookscan/ParallelWork.h"

namespace quendal::bookscan::finishing {
namespace {

// Enough to keep a page's passes short without crowding a machine that runs two pages at once.
constexpr int kMaxWorkers = 8;
constexpr int kMinBandRows = 64;

}  // namespace

int finishingWorkers() {
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxWorkers);
}

void forEachRowBand(int rows, const std::function<void(int, int)>& body) {
  if (rows <= 0) return;
  const int workers = finishingWorkers();
  // For 3000 rows and 8 workers this gives 94 rows a band and 32 bands, the last with 86 rows.
  const int bandRows = std::max(kMinBandRows, (rows + workers * 4 - 1) / (workers * 4));
  const int bands = (rows + bandRows - 1) / bandRows;
  parallelFor(
      bands,
      [&](int band) {
        const int begin = band * bandRows;
        body(begin, std::min(rows, begin + bandRows));
      },
      workers);
}

void bandedGaussianBlur(const cv::Mat& src, cv::Mat& dst, int k, double sigma, int border) {
  cv::Mat out(src.size(), CV_32F);
  forEachRowBand(src.rows, [&](int begin, int end) {
    cv::Mat band = out.rowRange(begin, end);
    // OpenCV reads real neighbour rows beyond a row range unless the border is isolated, so bands
    // join without seams. src must be CV_32F, or the blur would allocate another output and leave
    // these rows of out unwritten.
    cv::GaussianBlur(src.rowRange(begin, end), band, {k, k}, sigma, sigma, border);
  });
  // Assigned last, so dst may be the same image as src.
  dst = out;
}

void bandedBoxFilter(const cv::Mat& src, cv::Mat& dst, int k, int border) {
  cv::Mat out(src.size(), CV_32F);
  forEachRowBand(src.rows, [&](int begin, int end) {
    cv::Mat band = out.rowRange(begin, end);
    cv::boxFilter(src.rowRange(begin, end), band, CV_32F, {k, k}, {-1, -1}, true, border);
  });
  dst = out;
}

}  // namespace quendal::bookscan::finishing
