/*
 * Compares the resize used for text rows with two yardsticks: a plain pixel-by-pixel version of
 * its integer rule, and OpenCV's linear resize. Seeded noise images go through both routes, and a
 * table says which yardstick must match for each pair of sizes. Separate tests pin the sampling
 * taps at the borders and the refusal of other image types and empty sizes.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "bookscan/native/observations/ReferenceResize.h"

namespace quendal::bookscan::native_observation {
namespace {

// The seed is fixed, so every run gets the same pixels. The upper bound 256 is exclusive, which
// gives the full byte range.
cv::Mat noise(cv::Size size, int type = CV_8UC3) {
  cv::Mat image(size, type);
  cv::RNG rng(7);
  rng.fill(image, cv::RNG::UNIFORM, 0, 256);
  return image;
}

// The pixel rule written out from scratch: every tap from the direct centre formula, the two
// vertical blends, then the horizontal one.
cv::Mat scalarReference(const cv::Mat& source, cv::Size size) {
  // Works in 1/65536 of a source pixel. Taking off 32640, which is 32768 - 128, moves back half a
  // pixel and rounds the 8-bit weight. For n = 100, m = 48, i = 0: c = 68267, s = 35627, so the
  // taps are 0 and 1 with weight 35627 >> 8 = 139.
  const auto tap = [](int n, int m, int i) {
    const int64_t c = (int64_t{n} * 32768 * (2 * i + 1) + m / 2) / m;
    const int64_t s = c - 32640;
    const int64_t e = s >> 16;
    return std::array<int, 3>{static_cast<int>(std::clamp<int64_t>(e, 0, n - 1)),
                              static_cast<int>(std::clamp<int64_t>(e + 1, 0, n - 1)),
                              static_cast<int>((s >> 8) & 255)};
  };
  cv::Mat out(size, CV_8UC3);
  for (int y = 0; y < size.height; ++y) {
    const auto [y0, y1, wy] = tap(source.rows, size.height, y);
    for (int x = 0; x < size.width; ++x) {
      const auto [x0, x1, wx] = tap(source.cols, size.width, x);
      for (int k = 0; k < 3; ++k) {
        const int a = source.at<cv::Vec3b>(y0, x0)[k], b = source.at<cv::Vec3b>(y1, x0)[k];
        const int c = source.at<cv::Vec3b>(y0, x1)[k], d = source.at<cv::Vec3b>(y1, x1)[k];
        // Each vertical blend is rounded to a whole level before the horizontal one, so swapping
        // the axes could change the result. For example a = 10, b = 20, wy = 128 gives 3968 >> 8 =
        // 15.
        const int left = (a * 256 + (b - a) * wy + 128) >> 8;
        const int right = (c * 256 + (d - c) * wy + 128) >> 8;
        out.at<cv::Vec3b>(y, x)[k] =
            static_cast<uint8_t>((left * 256 + (right - left) * wx + 128) >> 8);
      }
    }
  }
  return out;
}

cv::Mat libraryResize(const cv::Mat& source, cv::Size size) {
  cv::Mat out;
  cv::resize(source, out, size, 0, 0, cv::INTER_LINEAR);
  return out;
}

// Size and type are compared first because cv::norm throws on images that differ in them.
bool samePixels(const cv::Mat& a, const cv::Mat& b) {
  return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}

TEST(ReferenceResize, TapsClampAtTheBorders) {
  const std::vector<ResizeTap> taps = horizontalResizeTaps(100, 48);
  ASSERT_EQ(taps.size(), 48u);
  EXPECT_EQ((std::array{taps[0].first, taps[0].second, taps[0].weight}), (std::array{0, 1, 139}));
  EXPECT_EQ((std::array{taps[47].first, taps[47].second, taps[47].weight}),
            (std::array{98, 99, 117}));
  const std::vector<ResizeTap> rows = verticalResizeTaps(100, 48);
  for (size_t i = 0; i < taps.size(); ++i) {
    EXPECT_EQ(rows[i].first, taps[i].first);
    EXPECT_EQ(rows[i].weight, taps[i].weight);
  }
}

TEST(ReferenceResize, ModerateReductionsTakeTheExactPathOthersTheLibrary) {
  struct Case {
    cv::Size source, target;
    bool exact;
  };
  // Sizes are width first. The exact path needs both axes reduced, neither by more than three
  // times, and a target wider than 2; 6 to 2 is exactly three times, so there only the narrow
  // target rules it out.
  const Case cases[] = {
      {{60, 40}, {45, 30}, true},
      {{135, 90}, {45, 30}, true},   // exactly three times on both axes
      {{603, 37}, {201, 16}, true},  // odd sizes, a wide row
      {{60, 40}, {45, 40}, false},   // no vertical reduction
      {{60, 40}, {45, 12}, false},   // reduced more than three times
      {{60, 40}, {70, 30}, false},   // enlarged across
      {{6, 40}, {2, 30}, false},     // target width 2
      {{3, 40}, {1, 30}, false},     // target width 1
  };
  for (const Case& c : cases) {
    const cv::Mat source = noise(c.source);
    const cv::Mat result = referenceTextResize(source, c.target);
    const cv::Mat expected =
        c.exact ? scalarReference(source, c.target) : libraryResize(source, c.target);
    EXPECT_TRUE(samePixels(result, expected)) << c.source << " -> " << c.target;
  }
  // The exact path reads rows of any stride.
  const cv::Mat wide = noise({80, 40});
  // The window keeps the parent's row stride of 240 bytes though its own rows fill 180, while the
  // clone is packed.
  const cv::Mat window = wide(cv::Rect(10, 0, 60, 40));
  EXPECT_TRUE(
      samePixels(referenceTextResize(window, {45, 30}), scalarReference(window.clone(), {45, 30})));
}

TEST(ReferenceResize, RefusesOtherImagesAndEmptySizes) {
  struct Case {
    int type;
    cv::Size size;
  };
  const Case cases[] = {{CV_8UC1, {10, 10}}, {CV_8UC4, {10, 10}}, {CV_32FC3, {10, 10}},
                        {CV_8UC3, {0, 10}},  {CV_8UC3, {10, 0}},  {CV_8UC3, {-4, 10}}};
  for (const Case& c : cases) {
    const cv::Mat source(20, 20, c.type, cv::Scalar::all(0));
    try {
      referenceTextResize(source, c.size);
      ADD_FAILURE() << "accepted type " << c.type << " size " << c.size;
    } catch (const cv::Exception& error) {
      EXPECT_EQ(error.code, cv::Error::StsAssert);
      // This is the asserted expression as text, so rewording the condition in the resize breaks
      // this check.
      EXPECT_EQ(error.err, "source.type() == CV_8UC3 && size.width > 0 && size.height > 0");
      EXPECT_EQ(error.func, "referenceTextResize");
    }
  }
}

}  // namespace
}  // namespace quendal::bookscan::native_observation
