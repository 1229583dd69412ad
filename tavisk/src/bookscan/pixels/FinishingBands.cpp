/*
 * Runs whole-plane image passes as bands of consecutive rows on several threads. forEachRowBand
 * picks the band size and hands the bands to parallelFor; the passes give it a lambda that handles
 * one row range. A new plane starts uninitialised, so its bands together must write every row,
 * through row views that share the plane's memory. No two bands write the same row, so the planes
 * need no lock.
 */
#include "bookscan/pixels/FinishingBands.h"

#include <algorithm>
#include <atomic>
#include <opencv2/imgproc.hpp>
#include <thread>

#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/pixels/FinishingPixels.h"
#include "core/HugePageMat.h"

namespace quendal::bookscan::finishing {
namespace {

// Enough to keep a page's passes short without crowding a machine that runs two pages at once.
constexpr int kMaxWorkers = 8;
constexpr int kMinBandRows = 64;

}  // namespace

cv::Mat finishingPlane(cv::Size size, int type) {
  cv::Mat plane;
  tavisk::createHugePageMat(plane, size, type);
  return plane;
}

// Never more than the threads OpenCV was given (cv::setNumThreads), so one setting bounds both.
int finishingWorkers() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may return 0 when the count is unknown; the lower bound makes that 1, so
  // the divisions by workers stay valid.
  return std::clamp(std::min(cores, cv::getNumThreads()), 1, kMaxWorkers);
}

void forEachRowBand(int rows, const std::function<void(int, int)>& body) {
  if (rows <= 0) return;
  const int workers = finishingWorkers();
  // Rounded up, about four bands a worker: with 8 workers, 3000 rows give 94 rows a band and 32
  // bands, the last one 86 rows; 100 rows fall to the minimum and give bands of 64 and 36.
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

cv::Mat zeroPlane(cv::Size size, int type) {
  cv::Mat plane = finishingPlane(size, type);
  forEachRowBand(size.height, [&](int begin, int end) { plane.rowRange(begin, end).setTo(0); });
  return plane;
}

void bandedGaussianBlur(const cv::Mat& src, cv::Mat& dst, int k, double sigma, int border) {
  cv::Mat out = finishingPlane(src.size(), CV_32F);
  forEachRowBand(src.rows, [&](int begin, int end) {
    cv::Mat band = out.rowRange(begin, end);
    // src must be single-channel float: GaussianBlur gives its output the source's type, and a
    // mismatch would reallocate band and leave out unwritten. BORDER_ISOLATED in border would hide
    // the neighbouring rows and leave seams between bands.
    cv::GaussianBlur(src.rowRange(begin, end), band, {k, k}, sigma, sigma, border);
  });
  // Assigned after the bands are done, so dst may be src: until then they still read unblurred
  // neighbours.
  dst = out;
}

void bandedBoxFilter(const cv::Mat& src, cv::Mat& dst, int k, int border) {
  cv::Mat out = finishingPlane(src.size(), CV_32F);
  forEachRowBand(src.rows, [&](int begin, int end) {
    cv::Mat band = out.rowRange(begin, end);
    cv::boxFilter(src.rowRange(begin, end), band, CV_32F, {k, k}, {-1, -1}, true, border);
  });
  dst = out;
}

cv::Mat bandedDilated(const cv::Mat& mask, int width, int height) {
  const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, {width, height});
  cv::Mat out = finishingPlane(mask.size(), mask.type());
  forEachRowBand(mask.rows, [&](int begin, int end) {
    cv::Mat band = out.rowRange(begin, end);
    cv::dilate(mask.rowRange(begin, end), band, kernel);
  });
  return out;
}

cv::Mat bandedGrowStep(const cv::Mat& mask, const cv::Mat& limit, const cv::Mat& second) {
  const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, {3, 3});
  cv::Mat out = finishingPlane(mask.size(), mask.type());
  forEachRowBand(mask.rows, [&](int begin, int end) {
    cv::Mat band = out.rowRange(begin, end);
    cv::dilate(mask.rowRange(begin, end), band, kernel);
    // Clipping in place is fine, since neighbouring bands read mask and not out.
    cv::bitwise_and(band, limit.rowRange(begin, end), band);
    if (!second.empty()) cv::bitwise_and(band, second.rowRange(begin, end), band);
  });
  return out;
}

namespace {

// A new plane of the size and type of `like` whose rows fill(begin, end, band) writes.
cv::Mat filledInBands(const cv::Mat& like,
                      const std::function<void(int begin, int end, cv::Mat& band)>& fill) {
  cv::Mat out = finishingPlane(like.size(), like.type());
  forEachRowBand(like.rows, [&](int begin, int end) {
    cv::Mat band = out.rowRange(begin, end);
    // fill must keep the band's size and type, or OpenCV reallocates the view and these rows of
    // out stay unwritten.
    fill(begin, end, band);
  });
  return out;
}

}  // namespace

cv::Mat bandedCopy(const cv::Mat& plane) {
  return filledInBands(
      plane, [&](int begin, int end, cv::Mat& band) { plane.rowRange(begin, end).copyTo(band); });
}

cv::Mat bandedAndNot(const cv::Mat& a, const cv::Mat& b) {
  return filledInBands(a, [&](int begin, int end, cv::Mat& band) {
    // Bitwise, so b should hold 0 or 255: where a is 255, a b of 1 leaves 254 and not 0.
    cv::bitwise_not(b.rowRange(begin, end), band);
    cv::bitwise_and(a.rowRange(begin, end), band, band);
  });
}

cv::Mat bandedNot(const cv::Mat& a) {
  return filledInBands(
      a, [&](int begin, int end, cv::Mat& band) { cv::bitwise_not(a.rowRange(begin, end), band); });
}

void bandedOrInto(cv::Mat& dst, const cv::Mat& src) {
  forEachRowBand(dst.rows, [&](int begin, int end) {
    cv::Mat band = dst.rowRange(begin, end);
    // Works in place because no pixel depends on its neighbours.
    cv::bitwise_or(band, src.rowRange(begin, end), band);
  });
}

int64_t bandedCountNonZero(const cv::Mat& mask) {
  // Bands add to the total concurrently, hence the atomic.
  std::atomic<int64_t> total{0};
  forEachRowBand(mask.rows,
                 [&](int begin, int end) { total += cv::countNonZero(mask.rowRange(begin, end)); });
  return total;
}

cv::Mat maskOfLabels(const cv::Mat& labels, const std::vector<uint8_t>& selected) {
  cv::Mat mask = finishingPlane(labels.size(), CV_8UC1);
  forEachRowBand(labels.rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const int* l = labels.ptr<int>(y);
      uint8_t* m = mask.ptr<uint8_t>(y);
      // Labels index selected directly, so it needs an entry for each label, 0 included.
      for (int x = 0; x < labels.cols; ++x) m[x] = selected[l[x]] ? 255 : 0;
    }
  });
  return mask;
}

}  // namespace quendal::bookscan::finishing
