/*
 * Checks the fast image steps against plain OpenCV on a numbered set of scene photos. Each photo
 * is analysed twice with the same settings, and the resulting images are compared pixel by pixel.
 * The later checks, on the cleaned masks and the second threshold, take their input from the
 * reference analysis, so a difference in the analysis itself does not spill over into them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "ReferenceLegacyAnalysis.h"
#include "imageops/LegacyAnalysis.h"
#include "imageops/OtsuThreshold.h"
#include "imageops/SquareMorphology.h"

namespace {

using namespace tavisk::testing;

// Returns -1 for a size or type mismatch, so that the callers' comparison with 0 fails instead of
// cv::compare throwing. Channels are counted singly: one BGR pixel that differs in all three
// counts as 3.
int differingPixels(const cv::Mat& a, const cv::Mat& b) {
  if (a.size() != b.size() || a.type() != b.type()) return -1;
  cv::Mat differs;
  cv::compare(a, b, differs, cv::CMP_NE);
  return cv::countNonZero(differs.reshape(1));
}

// Shadows, lamp fall-off and pale desks must not make the fast kernels part from the steps they
// stand for: every image the candidates are measured against equals OpenCV's.
TEST(LegacyAnalysis, ShadowedScenesMatchOpenCvSteps) {
  const tavisk_rect_detect_config config = tavisk_create_default_rect_detect_config();
  for (int n = 0; n < TAVISK_BENCH_SCENE_COUNT; ++n) {
    const std::string name = cv::format("%s/scene_%02d.jpg", TAVISK_BENCH_SCENE_DIR, n);
    const cv::Mat photo = cv::imread(name);
    ASSERT_FALSE(photo.empty()) << name;
    const tavisk::LegacyAnalysis ours = tavisk::prepareLegacyAnalysis(photo, config);
    const tavisk::LegacyAnalysis reference = referenceLegacyAnalysis(photo, config);
    EXPECT_EQ(ours.scale, reference.scale) << name;
    EXPECT_EQ(differingPixels(ours.colour, reference.colour), 0) << name;
    EXPECT_EQ(differingPixels(ours.plain, reference.plain), 0) << name;
    EXPECT_EQ(differingPixels(ours.otsu, reference.otsu), 0) << name;
    EXPECT_EQ(differingPixels(ours.gradient, reference.gradient), 0) << name;
    EXPECT_EQ(differingPixels(ours.edges, reference.edges), 0) << name;

    // The masks the bright-paper candidates come from.
    const int side = std::max((std::min(reference.otsu.rows, reference.otsu.cols) / 80) | 1, 5);
    // The side is forced odd and to at least 5, so the square has a centre pixel: a shorter edge
    // of 720 gives 720 / 80 = 9, one of 300 gives 3 and so 5.
    const cv::Mat square = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(side, side));
    cv::Mat cleaned;
    cv::Mat expected;
    tavisk::closeThenOpenSquare(reference.otsu, side, cleaned);
    cv::morphologyEx(reference.otsu, expected, cv::MORPH_CLOSE, square);
    cv::morphologyEx(expected, expected, cv::MORPH_OPEN, square);
    EXPECT_EQ(differingPixels(cleaned, expected), 0) << name;
    tavisk::erodeSquare(reference.otsu, 5, cleaned);
    // Two passes of the default 3x3 square reach two pixels each way, as one pass of a 5x5 square
    // does.
    cv::erode(reference.otsu, expected, cv::Mat(), cv::Point(-1, -1), 2);
    EXPECT_EQ(differingPixels(cleaned, expected), 0) << name;

    // The second threshold that splits the brightest paper from other bright surfaces.
    std::vector<uint8_t> bright;
    for (int y = 0; y < reference.plain.rows; ++y) {
      for (int x = 0; x < reference.plain.cols; ++x) {
        if (reference.otsu.at<uint8_t>(y, x) != 0)
          bright.push_back(reference.plain.at<uint8_t>(y, x));
      }
    }
    ASSERT_FALSE(bright.empty()) << name;
    cv::Mat ignored;
    // With THRESH_OTSU the return value is the chosen level. It depends on how often each grey
    // occurs and not on pixel order, so the masked pixels can be laid out as one row.
    EXPECT_EQ(tavisk::otsuThreshold(tavisk::maskedHistogram(reference.plain, reference.otsu)),
              cv::threshold(cv::Mat(bright).reshape(1, 1), ignored, 0, 255,
                            cv::THRESH_BINARY | cv::THRESH_OTSU))
        << name;
  }
}

}  // namespace
