/*
 * Compares filters, dilations and weighted blurs computed in row bands or regions with the same
 * operations done by OpenCV in one call. Most comparisons demand identical pixels, so a band that
 * treated its own edge as the page border would fail. The inputs are random planes and sparse
 * masks made by small helpers. The last test checks the row splitting underneath: full coverage
 * without repeats, and an exception once the run is cancelled.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <opencv2/imgproc.hpp>

#include "StageRecorder.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/FinishingBands.h"
#include "bookscan/tone/InkEvidence.h"

namespace quendal::bookscan {
namespace {

cv::Mat randomPlane(cv::Size size, int type) {
  cv::Mat plane(size, type);
  // The upper bound is exclusive, so 8-bit planes hold 0 to 254 and float planes stay within 0 to
  // 1. Successive calls continue the same shared generator and so give different planes.
  cv::randu(plane, 0, type == CV_32F ? 1 : 255);
  return plane;
}

// Filters run band by band read the neighbours across band edges: the pixels equal one call.
TEST(FinishingBands, BandedFiltersEqualOneCallOverThePlane) {
  const cv::Mat source = randomPlane({317, 1033}, CV_32F);
  for (int k : {3, 15, 91}) {
    cv::Mat whole, banded;
    // This is OpenCV's rule for deriving sigma from a kernel size: 3 gives 0.8, 15 gives 2.6 and
    // 91 gives 14.
    const double sigma = 0.3 * ((k - 1) * 0.5 - 1) + 0.8;
    cv::GaussianBlur(source, whole, {k, k}, sigma, sigma, cv::BORDER_REFLECT);
    finishing::bandedGaussianBlur(source, banded, k, sigma, cv::BORDER_REFLECT);
    EXPECT_EQ(cv::countNonZero(whole != banded), 0) << k;
    cv::boxFilter(source, whole, CV_32F, {k, k}, {-1, -1}, true, cv::BORDER_REFLECT);
    finishing::bandedBoxFilter(source, banded, k, cv::BORDER_REFLECT);
    EXPECT_EQ(cv::countNonZero(whole != banded), 0) << k;
  }
}

// Sparse ink, so that dilations leave paper between the marks and reach the page edges.
cv::Mat sparseMask(cv::Size size, double share) {
  const cv::Mat values = randomPlane(size, CV_32F);
  cv::Mat mask;
  // The share is the expected fraction of ink: 0.002 keeps values above 0.998, about 1,260 of the
  // 631,163 pixels in a 611 by 1033 mask.
  cv::threshold(values, mask, 1.0 - share, 255, cv::THRESH_BINARY);
  // Thresholding keeps the float type, while the masks are combined and compared as 8-bit images.
  mask.convertTo(mask, CV_8UC1);
  return mask;
}

cv::Mat dilatedAtOnce(const cv::Mat& mask, int width, int height) {
  cv::Mat out;
  cv::dilate(mask, out, cv::getStructuringElement(cv::MORPH_RECT, {width, height}));
  return out;
}

// Dilations and growth steps run band by band equal one call over the mask.
TEST(FinishingBands, BandedDilationsEqualOneCallOverTheMask) {
  const cv::Mat mask = sparseMask({611, 1033}, 0.002);
  // The widest window reaches 180 columns and 19 rows to each side, so a band needs that many rows
  // from its neighbours.
  for (const cv::Size window : {cv::Size(3, 3), cv::Size(75, 9), cv::Size(361, 39)}) {
    const cv::Mat whole = dilatedAtOnce(mask, window.width, window.height);
    const cv::Mat banded = finishing::bandedDilated(mask, window.width, window.height);
    EXPECT_EQ(cv::countNonZero(whole != banded), 0) << window;
  }
  const cv::Mat limit = sparseMask(mask.size(), 0.6);
  const cv::Mat second = sparseMask(mask.size(), 0.7);
  // An empty second mask means no second limit: the step is then a 3 by 3 dilation cut by the
  // first limit alone.
  EXPECT_EQ(cv::countNonZero(finishing::bandedGrowStep(mask, limit, cv::Mat()) !=
                             (dilatedAtOnce(mask, 3, 3) & limit)),
            0);
  EXPECT_EQ(cv::countNonZero(finishing::bandedGrowStep(mask, limit, second) !=
                             (dilatedAtOnce(mask, 3, 3) & limit & second)),
            0);
}

TEST(FinishingBands, RegionalWeightedBlurEqualsTheWholePage) {
  const cv::Mat gray = randomPlane({300, 500}, CV_8UC1);
  const cv::Mat weight = randomPlane(gray.size(), CV_32F);
  const int k = 41;
  cv::Mat product, blurredProduct, blurredWeight;
  gray.convertTo(product, CV_32F);
  product = product.mul(weight);
  const double sigma = 0.3 * ((k - 1) * 0.5 - 1) + 0.8;
  cv::GaussianBlur(product, blurredProduct, {k, k}, sigma, sigma, cv::BORDER_REFLECT);
  cv::GaussianBlur(weight, blurredWeight, {k, k}, sigma, sigma, cv::BORDER_REFLECT);
  // The blur is normalised by the blurred weight, and the small floor keeps the division finite
  // where almost no weight is near.
  const cv::Mat expected = blurredProduct / cv::max(blurredWeight, 0.00001);
  EXPECT_EQ(cv::countNonZero(coverageWeightedBlur(gray, weight, k) != expected), 0);
  // The expected values are not negative, so a pixel of the region left unwritten at -1 cannot
  // match.
  cv::Mat regional(gray.size(), CV_32F, cv::Scalar(-1));
  // The kernel reaches 20 pixels past the region, to columns 30 to 269 and rows 150 to 279, all
  // inside the page. The result therefore matches only if real neighbours are read and not
  // reflected ones.
  const cv::Rect region(50, 170, 200, 90);
  coverageWeightedBlurRegion(weightedSource(gray, weight), weight, k, region, false, regional);
  EXPECT_EQ(cv::countNonZero(regional(region) != expected(region)), 0);
}

TEST(FinishingBands, AWholeWeightNeedsNoBlurOfItsOwn) {
  const cv::Mat gray = randomPlane({300, 500}, CV_8UC1);
  const cv::Mat ones(gray.size(), CV_32F, cv::Scalar(1.0f));
  EXPECT_TRUE(isWholeWeight(ones));
  cv::Mat product, blurred;
  gray.convertTo(product, CV_32F);
  cv::GaussianBlur(product, blurred, {41, 41}, 0.3 * (20 - 1) + 0.8, 0, cv::BORDER_REFLECT);
  // With a weight of 1 throughout, the normalised blur reduces to a plain one. A small tolerance
  // is allowed here instead of exact equality.
  EXPECT_LE(cv::norm(coverageWeightedBlur(gray, ones, 41), blurred, cv::NORM_INF), 1e-3);
  // The clone gives the change its own pixels; a plain Mat copy would share them with ones. A
  // single weight of 0.99 is enough to make the plane no longer whole.
  cv::Mat partial = ones.clone();
  partial.at<float>(3, 3) = 0.99f;
  EXPECT_FALSE(isWholeWeight(partial));
}

TEST(FinishingBands, CoversEveryRowOnceAndStopsWithTheRun) {
  // The counters are atomic so that bands running on different threads can update them. Each range
  // excludes its end row, so neighbouring bands share a boundary without counting it twice.
  std::vector<std::atomic<int>> visits(1000);
  finishing::forEachRowBand(1000, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) ++visits[y];
  });
  for (const auto& count : visits) EXPECT_EQ(count.load(), 1);
  // The recorder is created only after the coverage check, so the cancellation affects the second
  // call alone.
  testing::StageRecorder recorder;
  recorder.cancel = 1;
  EXPECT_THROW(finishing::forEachRowBand(1000, [](int, int) {}), ProcessingStopped);
}

}  // namespace
}  // namespace quendal::bookscan
