/*
 * Checks that a page can be flattened from its outline without a model, and that the sampler takes
 * the right source pixels. The first group feeds a synthetic photo and an explicit outline to
 * geometryOnlyPage and reads size, flags and status from the returned UVDocResult, since bad input
 * is reported there and not thrown. The second group calls samplePageImage and the per-pixel
 * samplers directly, with lattices and masks small enough to work out by hand. The cancellation
 * test installs a processing control that outlives the call and has to be removed again.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "SurfacePages.h"
#include "bookscan/gridpass/GeometryOnlyPage.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/surface/PageSampling.h"
#include "bookscan/surface/PageSurfaceModel.h"

namespace quendal::bookscan {
namespace {

using testing::explicitPage;

// Corners run clockwise from the top left and enclose 300 x 220 px, the same proportions as the
// 600 x 440 output asked for below.
const std::array<cv::Point2f, 4> kPage{cv::Point2f(50, 40), {350, 40}, {350, 260}, {50, 260}};

// The paper covers x 40 to 360 and y 30 to 270, 10 px beyond kPage on each side, so samples at the
// page's edges still meet paper and not the grey background.
cv::Mat pagePhoto() {
  cv::Mat photo(300, 400, CV_8UC3, cv::Scalar(90, 90, 90));
  photo(cv::Rect(40, 30, 321, 241)).setTo(cv::Scalar(210, 215, 220));
  return photo;
}

PageGeometry sizedPage(int width, int height) {
  PageGeometry geometry = explicitPage(kPage);
  geometry.outputWidth = width;
  geometry.outputHeight = height;
  return geometry;
}

TEST(GeometryOnlyPage, FlattensThePageThroughItsEdgesAlone) {
  // 600 x 440 is 264000 pixels, so the limit of 100000 forces a smaller image here.
  const UVDocResult result = geometryOnlyPage(pagePhoto(), sizedPage(600, 440), 100000, 0);
  ASSERT_TRUE(result.success) << result.status;
  EXPECT_EQ(result.status, "Boundary-constrained geometry-only output; UVDoc unavailable");
  EXPECT_TRUE(result.boundaryConstrained);
  EXPECT_FALSE(result.usedModel);
  EXPECT_FALSE(result.contentRisk);
  EXPECT_FALSE(result.message.empty());
  EXPECT_EQ(result.grid.rows, 97);
  EXPECT_EQ(result.grid.cols, 65);
  EXPECT_LE(result.image.total(), 100000u);
  EXPECT_EQ(result.image.size(), result.coverage.size());
  EXPECT_EQ(result.priorWeight, 0);
  EXPECT_GT(result.minJacobian, 0.5);
  EXPECT_EQ(result.invalidFraction, 0);
  // The paper is one flat colour around the centre, so interpolation must return it exactly.
  EXPECT_EQ(result.image.at<cv::Vec3b>(result.image.rows / 2, result.image.cols / 2),
            cv::Vec3b(210, 215, 220));
}

TEST(GeometryOnlyPage, OutputSizeIsBoundedByLimitAndSide) {
  // A million pixels leave room for 600 x 440, so the longest side decides: 300 / 600 halves both
  // sides to 300 x 220.
  const UVDocResult limited = geometryOnlyPage(pagePhoto(), sizedPage(600, 440), 1000000, 300);
  ASSERT_TRUE(limited.success) << limited.status;
  EXPECT_EQ(limited.image.size(), cv::Size(300, 220));
  // Four pixels are just enough for the smallest output, 2 x 2; a limit of 3 is refused in the
  // next test.
  const UVDocResult smallest = geometryOnlyPage(pagePhoto(), sizedPage(600, 440), 4, 0);
  ASSERT_TRUE(smallest.success) << smallest.status;
  EXPECT_EQ(smallest.image.size(), cv::Size(2, 2));
}

struct SizeFailure {
  int width, height;
  int64_t limit;
  const char* status;
};

TEST(GeometryOnlyPage, UnusableOutputSizesFailWithoutAnImage) {
  // A limit of 3 cannot hold 2 x 2 pixels, and a width of 1 is below two columns. The last case
  // has 4000000 pixels, well within its limit, so it is the long side that is refused.
  const SizeFailure cases[] = {
      {600, 440, 3, "Invalid surface output dimensions"},
      {1, 440, 100000, "Invalid surface output dimensions"},
      {40000, 100, 100000000, "Surface output exceeds resource bounds"},
  };
  for (const auto& c : cases) {
    const UVDocResult result =
        geometryOnlyPage(pagePhoto(), sizedPage(c.width, c.height), c.limit, 0);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.status, c.status);
    EXPECT_TRUE(result.image.empty());
    EXPECT_TRUE(result.coverage.empty());
    EXPECT_TRUE(result.boundaryConstrained);  // written before the failure, kept
  }
}

TEST(GeometryOnlyPage, InvalidPageIsReportedNotThrown) {
  PageGeometry broken = sizedPage(600, 440);
  // With one edge empty the page fails before boundaryConstrained is written, unlike the size
  // failures above, which keep it true.
  broken.boundaries[1].clear();
  UVDocResult result;
  EXPECT_NO_THROW(result = geometryOnlyPage(pagePhoto(), broken, 100000, 0));
  EXPECT_FALSE(result.success);
  EXPECT_FALSE(result.status.empty());
  EXPECT_FALSE(result.boundaryConstrained);
}

TEST(GeometryOnlyPage, ACaughtStopStaysInForceForTheCaller) {
  // The control holds a pointer to this flag, so the flag has to live until the control is
  // removed.
  const uint8_t cancel = 1;
  installProcessingControl(&cancel, 0, nullptr, nullptr);
  const UVDocResult result = geometryOnlyPage(pagePhoto(), sizedPage(600, 440), 100000, 0);
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.status, "Book processing cancelled");
  // geometryOnlyPage turns the stop into a status, but the control still stands, so the caller's
  // next check throws.
  EXPECT_THROW(throwIfStopped(), ProcessingStopped);
  // Left installed, the control would point at a dead local and could stop later tests.
  removeProcessingControl();
}

TEST(PageSampling, WeakSupportIsCountedPerPixel) {
  const cv::Mat photo = pagePhoto();
  BookPageSurface surface = buildPageSurface(photo, explicitPage(kPage));
  // The lattice spans source x 99.75 to 299.25, so output column 50 falls at 199.5 and the columns
  // from about there on lose support: roughly 51 of 101, hence 0.5 within 0.02.
  surface.supportMask.colRange(200, 400).setTo(0);
  const cv::Mat lattice = (cv::Mat_<cv::Vec2f>(2, 2) << cv::Vec2f(-0.5f, -0.5f),
                           cv::Vec2f(0.5f, -0.5f), cv::Vec2f(-0.5f, 0.5f), cv::Vec2f(0.5f, 0.5f));
  UVDocResult result;
  samplePageImage(photo, surface, lattice, cv::Matx33d::eye(), photo.size(), {101, 21}, result);
  EXPECT_NEAR(result.invalidFraction, 0.5, 0.02);
  EXPECT_EQ(result.coverage.at<float>(10, 0), 1.0f);
  EXPECT_EQ(result.coverage.at<float>(10, 100), 0.0f);
  EXPECT_EQ(result.image.at<cv::Vec3b>(10, 100), cv::Vec3b(255, 255, 255));
}

TEST(PageSampling, TwoByTwoOutputTakesTheLatticeCorners) {
  // Lattice values from -1 to 1 span the first to the last pixel: -0.5 gives 0.25 * 400 = 100 and
  // 0.25 * 300 = 75. The odd sizes make these whole pixels, so no black neighbour mixes in.
  cv::Mat photo(301, 401, CV_8UC3, cv::Scalar(0, 0, 0));
  photo.at<cv::Vec3b>(75, 100) = {10, 20, 30};
  photo.at<cv::Vec3b>(75, 300) = {40, 50, 60};
  const cv::Mat lattice = (cv::Mat_<cv::Vec2f>(2, 2) << cv::Vec2f(-0.5f, -0.5f),
                           cv::Vec2f(0.5f, -0.5f), cv::Vec2f(-0.5f, 0.5f), cv::Vec2f(0.5f, 0.5f));
  UVDocResult result;
  samplePageImage(photo, BookPageSurface(), lattice, cv::Matx33d::eye(), photo.size(), {2, 2},
                  result, true);
  EXPECT_EQ(result.image.at<cv::Vec3b>(0, 0), cv::Vec3b(10, 20, 30));
  EXPECT_EQ(result.image.at<cv::Vec3b>(0, 1), cv::Vec3b(40, 50, 60));
}

TEST(PageSampling, DetailKernelKeepsFlatAreasAndStaysWithinItsNeighbours) {
  cv::Mat photo(40, 40, CV_8UC3, cv::Scalar(120, 120, 120));
  photo.colRange(20, 40).setTo(cv::Scalar(230, 230, 230));
  photo.at<cv::Vec3b>(10, 18) = {60, 60, 60};
  const auto flat = sampleSourcePixel(photo, cv::Mat(), 8.3f, 8.6f, true);
  const auto bilinear = sampleMaskedBgr(photo, cv::Mat(), 8.3f, 8.6f);
  EXPECT_EQ(flat, bilinear);
  // The steps cross the dark pixel at column 18 and the jump from 120 to 230 between columns 19
  // and 20, where a sharpening kernel would overshoot. At x = 19.25 the result must stay within
  // 120 to 230.
  for (float x = 18.05f; x < 21; x += 0.3f) {
    const auto sharp = sampleSourcePixel(photo, cv::Mat(), x, 10.4f, true);
    const int x0 = static_cast<int>(std::floor(x));
    for (int ch = 0; ch < 3; ++ch) {
      const int a = photo.at<cv::Vec3b>(10, x0)[ch], b = photo.at<cv::Vec3b>(10, x0 + 1)[ch];
      const int c = photo.at<cv::Vec3b>(11, x0)[ch], d = photo.at<cv::Vec3b>(11, x0 + 1)[ch];
      EXPECT_GE(sharp[ch], std::min({a, b, c, d}) - 1e-3f) << x;
      EXPECT_LE(sharp[ch], std::max({a, b, c, d}) + 1e-3f) << x;
    }
    EXPECT_EQ(sharp[3], 1.0f);
  }
  // One masked-out pixel in the 4 x 4 block keeps the plain bilinear sample.
  cv::Mat mask(photo.size(), CV_8U, cv::Scalar(255));
  // At (19.5, 10.5) the block covers columns 18 to 21 and rows 9 to 12, so this is its corner,
  // outside the four pixels that the bilinear sample reads.
  mask.at<uint8_t>(9, 18) = 0;
  EXPECT_EQ(sampleSourcePixel(photo, mask, 19.5f, 10.5f, true),
            sampleMaskedBgr(photo, mask, 19.5f, 10.5f));
}

}  // namespace
}  // namespace quendal::bookscan
