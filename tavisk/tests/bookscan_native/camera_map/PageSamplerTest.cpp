#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <opencv2/imgproc.hpp>

#include "CameraMapScenes.h"
#include "Refusal.h"
#include "bookscan/native/camera_map/PageSampler.h"
#include "bookscan/native/camera_map/PageSamplerRows.h"

namespace quendal::bookscan::native_spread {
namespace {

using scenes::affineMap;
using scenes::cameraMap;
using tavisk::testing::failure;

cv::Mat randomPhoto(cv::Size size) {
  cv::Mat photo(size, CV_8UC3);
  cv::randu(photo, cv::Scalar::all(0), cv::Scalar::all(256));
  return photo;
}

// Every output pixel at the same source position.
cv::Mat constantMap(float x, float y) { return cv::Mat(2, 2, CV_32FC2, cv::Scalar(x, y)); }

struct Sample {
  cv::Vec3b colour;
  int coverage;
};

Sample sampleAt(const cv::Mat& photo, const cv::Mat& support, float x, float y) {
  const SampledPage sampled = samplePageThroughMap(photo, support, constantMap(x, y));
  return {sampled.page.at<cv::Vec3b>(0, 0), sampled.coverage.at<uint8_t>(0, 0)};
}

TEST(PageSampler, PositionsOffThePhotoAreWhiteAndUncovered) {
  const cv::Mat photo(20, 30, CV_8UC3, cv::Scalar(10, 20, 30));
  const cv::Mat support(photo.size(), CV_8U, cv::Scalar(255));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    float x, y;
    bool sampled;
    int coverage;
  } cases[] = {
      // Its left neighbours lie outside and weigh 0: the right ones alone give the colour.
      {"x = -0.5", -0.5f, 5, true, 128},     {"x = -1.5", -1.5f, 5, false, 0},
      {"y = -1.5", 5, -1.5f, false, 0},      {"x = photo width", 30, 5, false, 0},
      {"y = photo height", 5, 20, false, 0}, {"last pixel centre", 29, 19, true, 255},
      {"x NaN", nan, 5, false, 0},           {"y NaN", 5, nan, false, 0},
      {"x -inf", -inf, 5, false, 0},         {"y +inf", 5, inf, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Sample sample = sampleAt(photo, support, c.x, c.y);
    EXPECT_EQ(sample.colour, c.sampled ? cv::Vec3b(10, 20, 30) : cv::Vec3b(255, 255, 255));
    EXPECT_EQ(sample.coverage, c.coverage);
  }
}

TEST(PageSampler, ZeroSupportIsWhiteInsideThePhoto) {
  const cv::Mat photo(20, 30, CV_8UC3, cv::Scalar(10, 20, 30));
  cv::Mat support(photo.size(), CV_8U, cv::Scalar(255));
  support(cv::Rect(5, 5, 4, 4)).setTo(0);
  const Sample hole = sampleAt(photo, support, 6.5f, 6.5f);
  EXPECT_EQ(hole.colour, cv::Vec3b(255, 255, 255));
  EXPECT_EQ(hole.coverage, 0);
  // Half into the hole: the supported neighbours alone give the colour.
  const Sample rim = sampleAt(photo, support, 4.5f, 6);
  EXPECT_EQ(rim.colour, cv::Vec3b(10, 20, 30));
  EXPECT_EQ(rim.coverage, 128);
}

// A support of half weight everywhere: colours as plain bilinear sampling gives them, coverage
// 128, wherever all four neighbours lie inside the photo.
TEST(PageSampler, UniformSupportGivesPlainBilinearColours) {
  const cv::Mat photo = randomPhoto({64, 48});
  const cv::Mat support(photo.size(), CV_8U, cv::Scalar(128));
  const cv::Mat map = cameraMap({50, 40}, [](int x, int y) {
    return cv::Point2f(3.3f + 1.17f * x + 0.05f * y, 2.1f + 0.9f * y + 0.03f * x);
  });
  const SampledPage sampled = samplePageThroughMap(photo, support, map);
  int worst = 0;
  for (int y = 0; y < map.rows; ++y)
    for (int x = 0; x < map.cols; ++x) {
      const cv::Point2f p = map.at<cv::Point2f>(y, x);
      const int x0 = static_cast<int>(p.x), y0 = static_cast<int>(p.y);
      const double fx = p.x - x0, fy = p.y - y0;
      for (int c = 0; c < 3; ++c) {
        const auto at = [&](int dy, int dx) { return photo.at<cv::Vec3b>(y0 + dy, x0 + dx)[c]; };
        const double plain = (1 - fy) * ((1 - fx) * at(0, 0) + fx * at(0, 1)) +
                             fy * ((1 - fx) * at(1, 0) + fx * at(1, 1));
        worst = std::max(worst, std::abs(sampled.page.at<cv::Vec3b>(y, x)[c] - cvRound(plain)));
      }
      ASSERT_EQ(sampled.coverage.at<uint8_t>(y, x), 128);
    }
  // Float sums may land a tie on the other side.
  EXPECT_LE(worst, 1);
  cv::Mat gray;
  cv::cvtColor(sampled.page, gray, cv::COLOR_BGR2GRAY);
  EXPECT_EQ(cv::norm(gray, sampled.gray, cv::NORM_INF), 0);
}

// The row sampler eight positions at a time gives the bytes of one position at a time, on a
// photo and support cut out of larger images (rows apart by more than their width), a support
// with holes and soft values, and rows that mix interior positions with ones on and past the
// photo's edges, integer positions and non-finite ones.
TEST(PageSampler, EightAtATimeEqualsOneAtATime) {
  cv::Mat wide = randomPhoto({131, 83});
  cv::GaussianBlur(wide, wide, {0, 0}, 1.0);
  const cv::Mat photo = wide(cv::Rect(7, 5, 101, 67));
  cv::Mat supportWide(wide.size(), CV_8U);
  cv::randu(supportWide, cv::Scalar(0), cv::Scalar(256));
  supportWide.setTo(255, supportWide > 150);
  supportWide.setTo(0, supportWide < 40);
  const cv::Mat support = supportWide(cv::Rect(13, 2, 101, 67));
  SupportWeights weight;
  for (int v = 0; v < 256; ++v) weight[v] = v / 255.0f;

  cv::RNG rng(85);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const int cols = 203;  // a tail past the last group of eight
  struct Case {
    const char* name;
    std::function<cv::Point2f(int)> position;
  } cases[] = {
      {"interior",
       [&](int) { return cv::Point2f(rng.uniform(0.f, 97.f), rng.uniform(0.f, 65.f)); }},
      {"near the edges",
       [&](int) { return cv::Point2f(rng.uniform(95.f, 101.5f), rng.uniform(64.f, 67.5f)); }},
      {"on and past every side",
       [&](int) { return cv::Point2f(rng.uniform(-2.f, 103.f), rng.uniform(-2.f, 69.f)); }},
      {"whole and half pixels",
       [&](int) { return cv::Point2f(rng.uniform(0, 196) * 0.5f, rng.uniform(0, 130) * 0.5f); }},
      {"a non-finite position now and then",
       [&](int c) {
         return c % 29 == 3 ? cv::Point2f(nan, 10) : cv::Point2f(rng.uniform(0.f, 97.f), 20.5f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int row = 0; row < 40; ++row) {
      std::vector<cv::Point2f> positions(cols);
      for (int x = 0; x < cols; ++x) positions[x] = c.position(x);
      std::vector<cv::Vec3b> page(cols), reference(cols);
      std::vector<uint8_t> coverage(cols), referenceCoverage(cols);
      samplePageRow(photo, support, weight, positions.data(), cols, page.data(), coverage.data());
      samplePageRowScalar(photo, support, weight, positions.data(), cols, reference.data(),
                          referenceCoverage.data());
      for (int x = 0; x < cols; ++x) {
        ASSERT_EQ(page[x], reference[x]) << "column " << x << " at " << positions[x];
        ASSERT_EQ(coverage[x], referenceCoverage[x]) << "column " << x << " at " << positions[x];
      }
    }
  }
}

// The picture mask on the page: nearest neighbour, 0 off the photo, and a mask of the map's size
// even without pictures, which the mixed-page blends and the frame measures rely on.
TEST(PageSampler, PictureMaskIsSampledNearestAndAllZeroWithoutPictures) {
  cv::Mat pictures = cv::Mat::zeros(20, 30, CV_8UC1);
  pictures(cv::Rect(10, 5, 6, 4)).setTo(255);
  const struct {
    cv::Point2f source;
    int expected;
  } cases[] = {{{12.0f, 6.0f}, 255}, {{12.4f, 8.4f}, 255}, {{12.0f, 9.6f}, 0},
               {{3.0f, 3.0f}, 0},    {{-5.0f, 6.0f}, 0},   {{40.0f, 6.0f}, 0}};
  for (const auto& c : cases) {
    const cv::Mat onPage = samplePictureMask(pictures, constantMap(c.source.x, c.source.y));
    ASSERT_EQ(onPage.size(), cv::Size(2, 2));
    EXPECT_EQ(onPage.at<uint8_t>(1, 1), c.expected) << c.source;
  }
  const cv::Mat map = constantMap(12.0f, 6.0f);
  const cv::Mat none = samplePictureMask(cv::Mat(), map);
  ASSERT_EQ(none.size(), map.size());
  EXPECT_EQ(none.type(), CV_8UC1);
  EXPECT_EQ(cv::countNonZero(none), 0);
}

TEST(PageSampler, RefusesMismatchedOrOversizedInputs) {
  const cv::Mat photo(30, 40, CV_8UC3, cv::Scalar::all(90));
  const cv::Mat support(photo.size(), CV_8U, cv::Scalar(255));
  const cv::Mat map = affineMap({10, 10});
  struct Case {
    const char* name;
    cv::Mat photo, support, map;
    bool refused;
  } cases[] = {
      {"fits", photo, support, map, false},
      {"support of another size", photo, cv::Mat(30, 41, CV_8U, cv::Scalar(255)), map, true},
      {"map one column wide", photo, support, affineMap({1, 10}), true},
      {"map one row high", photo, support, affineMap({10, 1}), true},
      {"map 32767 columns", photo, support, cv::Mat(2, 32767, CV_32FC2, cv::Scalar(1, 1)), true},
      {"map 32766 columns", photo, support, cv::Mat(2, 32766, CV_32FC2, cv::Scalar(1, 1)), false},
      {"photo 32767 wide", cv::Mat(1, 32767, CV_8UC3), cv::Mat(1, 32767, CV_8U), map, true},
      {"4000 x 3001 map", photo, support, cv::Mat(3001, 4000, CV_32FC2, cv::Scalar(1, 1)), true},
      {"4000 x 3000 map", photo, support, cv::Mat(3000, 4000, CV_32FC2, cv::Scalar(1, 1)), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = failure([&] { samplePageThroughMap(c.photo, c.support, c.map); });
    EXPECT_EQ(message, c.refused ? "Invalid camera map size or support" : "");
  }
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
