#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "DeskScene.h"
#include "imageops/AreaReduction.h"

namespace {

using namespace tavisk::testing;

cv::Mat noiseOfType(cv::Size size, int type) {
  cv::Mat image(size, type);
  cv::RNG(11).fill(image, cv::RNG::UNIFORM, 0, 256);
  return image;
}

// OpenCV's threads for the scope: one or all. With one, a call works its rows as a single band
// and stores straight into the rows; with all, into a row of its own at each band's end.
class Threads {
 public:
  explicit Threads(bool one) : saved_(cv::getNumThreads()) {
    if (one) cv::setNumThreads(1);
  }
  ~Threads() { cv::setNumThreads(saved_); }

 private:
  int saved_;
};

// The same pixels as OpenCV's area interpolation, at the scales the detector uses for common
// frame sizes, for 3 and 4 channels (alpha dropped) and on a view into a larger image.
TEST(AreaReduction, EqualsOpenCvsAreaResize) {
  const cv::Mat wideNoise = noiseOfType({2000, 1200}, CV_8UC4);
  struct Case {
    const char* what;
    cv::Mat frame;
  } cases[] = {
      {"1080p wooden desk", texturedDeskScene({1920, 1080}, {})},
      {"1080p noise", noiseOfType({1920, 1080}, CV_8UC3)},
      {"1080p BGRA noise", noiseOfType({1920, 1080}, CV_8UC4)},
      {"4000 x 3000 noise", noiseOfType({4000, 3000}, CV_8UC3)},
      {"1920 x 1440 noise (steps of 2)", noiseOfType({1920, 1440}, CV_8UC3)},
      {"2500 x 1406 noise (steps of 25 / 9, not tiling)", noiseOfType({2500, 1406}, CV_8UC3)},
      {"4000 x 3000 wooden desk", texturedDeskScene({4000, 3000}, {})},
      {"1600 x 1200 noise", noiseOfType({1600, 1200}, CV_8UC3)},
      {"1366 x 768 noise", noiseOfType({1366, 768}, CV_8UC3)},
      {"2592 x 1944 BGRA noise", noiseOfType({2592, 1944}, CV_8UC4)},
      {"view of a BGRA frame", wideNoise(cv::Rect(3, 5, 1800, 1000))},
  };
  for (const Case& c : cases) {
    const double scale = std::min(1280.0 / c.frame.cols, 720.0 / c.frame.rows);
    cv::Mat expected;
    cv::resize(c.frame, expected, cv::Size(), scale, scale, cv::INTER_AREA);
    if (expected.channels() == 4) cv::cvtColor(expected, expected, cv::COLOR_BGRA2BGR);
    cv::Mat actual;
    tavisk::reduceByArea(c.frame, scale, actual);
    ASSERT_EQ(actual.size(), expected.size()) << c.what;
    ASSERT_EQ(actual.type(), CV_8UC3) << c.what;
    EXPECT_EQ(cv::norm(actual, expected, cv::NORM_INF), 0) << c.what;
  }
}

// Whole steps taken across several output pixels a vector, at widths that end inside a period
// of the taps, inside a vector's pixels or blocks (for 3 / 2 also an odd count of blocks) and
// rows shorter than a vector: the same pixels as OpenCV.
TEST(AreaReduction, WholeStepsAtOddWidths) {
  struct Case {
    const char* what;
    cv::Size size;
    int type;
    double scale;
  } cases[] = {
      {"25 / 6, one period", {25, 25}, CV_8UC3, 6.0 / 25},
      {"25 / 6, periods to an odd count", {3975, 150}, CV_8UC3, 6.0 / 25},
      {"25 / 6, BGRA", {3975, 150}, CV_8UC4, 6.0 / 25},
      {"5 / 3, three pixels past the chunks", {1005, 60}, CV_8UC3, 3.0 / 5},
      {"7 / 2, one chunk", {14, 14}, CV_8UC3, 2.0 / 7},
      {"25 / 9, nine phases", {2525, 225}, CV_8UC3, 9.0 / 25},
      {"3 / 2, two blocks past the fours", {1506, 60}, CV_8UC3, 2.0 / 3},
      {"3 / 2, an odd count of blocks", {1509, 60}, CV_8UC3, 2.0 / 3},
      {"3 / 2, BGRA, an odd count of blocks", {1509, 60}, CV_8UC4, 2.0 / 3},
      {"3 / 2, rows shorter than a vector", {9, 9}, CV_8UC3, 2.0 / 3},
  };
  for (const bool oneThread : {false, true}) {
    const Threads threads(oneThread);
    for (const Case& c : cases) {
      for (const bool white : {false, true}) {
        const cv::Mat frame =
            white ? cv::Mat(c.size, c.type, cv::Scalar::all(255)) : noiseOfType(c.size, c.type);
        cv::Mat expected;
        cv::resize(frame, expected, cv::Size(), c.scale, c.scale, cv::INTER_AREA);
        if (expected.channels() == 4) cv::cvtColor(expected, expected, cv::COLOR_BGRA2BGR);
        cv::Mat actual;
        tavisk::reduceByArea(frame, c.scale, actual);
        ASSERT_EQ(actual.size(), expected.size()) << c.what;
        EXPECT_EQ(cv::norm(actual, expected, cv::NORM_INF), 0)
            << c.what << (white ? ", white" : "") << (oneThread ? ", one thread" : "");
      }
    }
  }
}

// Into a view of a larger image (rows with gaps between them) at each whole step, one thread
// (one band): the view gets OpenCV's pixels and nothing around it is written.
TEST(AreaReduction, IntoAView) {
  const Threads threads(true);
  for (const double scale : {2.0 / 3, 6.0 / 25, 3.0 / 5}) {
    const cv::Mat frame = noiseOfType({1500, 300}, CV_8UC3);
    cv::Mat expected;
    cv::resize(frame, expected, cv::Size(), scale, scale, cv::INTER_AREA);
    cv::Mat canvas(expected.rows + 2, expected.cols + 2, CV_8UC3, cv::Scalar::all(7));
    cv::Mat actual = canvas(cv::Rect(1, 1, expected.cols, expected.rows));
    tavisk::reduceByArea(frame, scale, actual);
    ASSERT_EQ(actual.data, canvas.ptr(1, 1)) << scale;
    EXPECT_EQ(cv::norm(actual, expected, cv::NORM_INF), 0) << scale;
    actual.setTo(cv::Scalar::all(7));
    EXPECT_EQ(cv::countNonZero(canvas.reshape(1) != 7), 0) << scale;
  }
}

}  // namespace
