// The book pipeline's detection with the library's own stages and no models, on rendered
// spreads with known pages: the page corners and proportions it finds are the drawn ones, and a
// spread that runs past the photo's edge is reported as partial instead of being guessed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <opencv2/imgcodecs.hpp>
#include <string>

#include "BookSpreads.h"
#include "bookscan/pipeline/BookPipeline.h"

namespace quendal::bookscan {
namespace {

using testing::SpreadTruth;

cv::Point2f quadCentre(const std::array<cv::Point2f, 4>& quad) {
  return (quad[0] + quad[1] + quad[2] + quad[3]) * 0.25f;
}

// The largest corner distance over the cyclic order of the true corners that fits best.
double worstCornerDistance(const std::array<cv::Point2f, 4>& found,
                           const std::array<cv::Point2f, 4>& truth) {
  double best = HUGE_VAL;
  for (int shift = 0; shift < 4; ++shift) {
    double worst = 0;
    for (int i = 0; i < 4; ++i)
      worst = std::max(worst, cv::norm(found[i] - truth[(i + shift) % 4]));
    best = std::min(best, worst);
  }
  return best;
}

TEST(RealisticSpreadDetection, FindsTheDrawnCornersAndPageProportions) {
  BookPipeline pipeline;
  for (int index = 0; index < TAVISK_REALISTIC_SPREAD_COUNT; ++index) {
    const SpreadTruth truth = testing::loadSpread(TAVISK_REALISTIC_SPREAD_DIR, index);
    ASSERT_FALSE(truth.photo.empty()) << index;
    const DetectionResult detection = pipeline.detect(truth.photo, Layout::Automatic);
    ASSERT_TRUE(detection.valid) << index << ": " << detection.message;
    ASSERT_EQ(detection.pages.size(), 2u) << index;
    EXPECT_FALSE(detection.partial) << index;
    for (const PageGeometry& page : detection.pages) {
      const cv::Point2f centre = quadCentre(page.quad);
      const int drawn = cv::norm(centre - quadCentre(truth.quads[0])) <
                                cv::norm(centre - quadCentre(truth.quads[1]))
                            ? 0
                            : 1;
      const auto& quad = truth.quads[drawn];
      const double diagonal = cv::norm(quad[0] - quad[2]);
      const double cornerShare = worstCornerDistance(page.quad, quad) / diagonal;
      const cv::Mat flat = cv::imread(truth.flatPages[drawn].string(), cv::IMREAD_UNCHANGED);
      ASSERT_FALSE(flat.empty()) << truth.flatPages[drawn];
      // The output keeps the page upright whatever the photo's quarter turn.
      const double found = double(page.outputWidth) / page.outputHeight;
      const double flatAspect = double(flat.cols) / flat.rows;
      const double aspectError = std::abs(found / flatAspect - 1.0);
      std::printf("spread %02d page %d: corners %.4f of the page diagonal, aspect %.4f off\n",
                  index, drawn, cornerShare, aspectError);
      EXPECT_LE(cornerShare, 0.02) << "spread " << index << " page " << drawn;
      EXPECT_LE(aspectError, 0.05) << "spread " << index << " page " << drawn;
    }
  }
}

TEST(RealisticSpreadDetection, SpreadsCutByTheBorderAreReportedPartial) {
  const std::string borderSentence =
      "Visible page boundaries detected, but the page reaches the photo border. Confirm the "
      "visible region or retake the photo before processing. ";
  BookPipeline pipeline;  // automatic processing off: a partial page waits for the user
  for (int index = 0; index < TAVISK_CUT_SPREAD_COUNT; ++index) {
    const SpreadTruth truth = testing::loadSpread(TAVISK_CUT_SPREAD_DIR, index);
    ASSERT_FALSE(truth.photo.empty()) << index;
    const DetectionResult detection = pipeline.detect(truth.photo, Layout::Automatic);
    EXPECT_TRUE(detection.partial) << index << ": " << detection.message;
    const ProcessResult result = pipeline.process(truth.photo, Layout::Automatic, nullptr);
    EXPECT_FALSE(result.success) << index;
    EXPECT_TRUE(result.detection.partial) << index;
    EXPECT_EQ(result.message, borderSentence) << index;
  }
}

}  // namespace
}  // namespace quendal::bookscan
