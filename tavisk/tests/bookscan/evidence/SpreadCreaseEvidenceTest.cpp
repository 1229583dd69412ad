/*
 * Checks the analysis that looks for a narrow dark fold between two facing pages and, if it is
 * continuous and free of print, gives each page its own inner edge and a mask of the fold. A
 * synthetic spread with a shaded gutter is damaged in one way per test. The analysis has a
 * geometry mode and a more lenient sampling mode, chosen by the last argument, and some tests run
 * both to show where they part. On refusal the edges and mask stay empty and the message gives the
 * reason.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <opencv2/imgproc.hpp>

#include "SurfacePages.h"
#include "bookscan/evidence/SpreadCreaseEvidence.h"

namespace quendal::bookscan {
namespace {

using testing::explicitPage;

constexpr const char* kSeparated =
    "Two source-supported paper inner edges separated from a continuous narrow physical crease";
constexpr const char* kUnsupported =
    "Dark center lacks continuous rolled-paper and bright-paper support; physical edges retained";
// Only the start of the message: the position of the print follows, so tests compare it as a
// prefix.
constexpr const char* kPrinted =
    "Text or a printed crossing approaches the candidate crease; physical edges retained at ";

// An open book: paper of level 200 with a rolled, shaded gutter at x = 400 whose 3-pixel core
// has the given grey level, between y = 100 and y = 500.
cv::Mat creasedSpread(int core = 60) {
  cv::Mat grey(600, 800, CV_8U, cv::Scalar(60));
  grey(cv::Rect(100, 100, 600, 400)).setTo(200);
  for (int x = 390; x <= 410; ++x) {
    // The three core columns, 399 to 401, take the given level. Beyond them the shade fades
    // linearly over ten pixels: d = 2 gives 30 * 0.8 = 24 and level 176, d = 5 gives 185, and d =
    // 10 is plain paper again.
    const int d = std::abs(x - 400);
    const int shade =
        d <= 1 ? 200 - core : static_cast<int>(std::lround(30.0 * std::max(0.0, 1 - d / 10.0)));
    grey(cv::Rect(x, 100, 1, 400)).setTo(200 - shade);
  }
  cv::Mat photo;
  cv::cvtColor(grey, photo, cv::COLOR_GRAY2BGR);
  return photo;
}

DetectionResult spreadDetection() {
  DetectionResult detection;
  detection.pages.push_back(
      explicitPage({cv::Point2f(100, 100), {400, 100}, {400, 500}, {100, 500}}));
  detection.pages.push_back(
      explicitPage({cv::Point2f(400, 100), {700, 100}, {700, 500}, {400, 500}}));
  // Both pages share x = 400 and the spine runs 10 px past them at either end, so any gap between
  // the resulting inner edges comes from the analysis.
  for (float y = 90; y <= 510; y += 10) detection.spine.emplace_back(400, y);
  return detection;
}

// Leaves out the message and railSupport because they differ between refusals: one that comes
// after measuring keeps its support figure.
void expectDefault(const SpreadCreaseEvidence& evidence) {
  EXPECT_FALSE(evidence.found);
  EXPECT_TRUE(evidence.firstInnerEdge.empty());
  EXPECT_TRUE(evidence.secondInnerEdge.empty());
  EXPECT_TRUE(evidence.creaseMask.empty());
}

TEST(SpreadCreaseEvidence, ContinuousRolledCreaseSeparatesTheInnerEdges) {
  const cv::Mat photo = creasedSpread();
  const DetectionResult detection = spreadDetection();
  for (const bool sampling : {false, true}) {
    SCOPED_TRACE(sampling);
    const SpreadCreaseEvidence evidence = analyzeSpreadCrease(photo, detection, sampling);
    ASSERT_TRUE(evidence.found) << evidence.message;
    EXPECT_EQ(evidence.message, kSeparated);
    EXPECT_GE(evidence.railSupport, 0.95);
    ASSERT_EQ(evidence.creaseMask.size(), photo.size());
    EXPECT_EQ(evidence.creaseMask.at<uint8_t>(300, 400), 255);
    EXPECT_EQ(evidence.creaseMask.at<uint8_t>(300, 390), 0);
    // Each edge only moves away from the crease, and not at all outside the active range.
    ASSERT_EQ(evidence.firstInnerEdge.size(), 65u);
    for (size_t i = 0; i < 65; ++i) {
      EXPECT_LE(evidence.firstInnerEdge[i].x, 400.0f + 1e-4f);
      EXPECT_GE(evidence.secondInnerEdge[i].x, 400.0f - 1e-4f);
    }
    EXPECT_EQ(evidence.firstInnerEdge.front(), cv::Point2f(400, 100));
    // The core's pixels reach from 398.5 to 401.5, so at mid-height both edges have to clear it
    // completely.
    EXPECT_LT(evidence.firstInnerEdge[32].x, 398.5f);
    EXPECT_GT(evidence.secondInnerEdge[32].x, 401.5f);
  }
  const cv::Mat mask = verifiedCreaseMask(photo, detection);
  EXPECT_EQ(mask.type(), CV_8U);
  EXPECT_EQ(mask.size(), photo.size());
}

TEST(SpreadCreaseEvidence, UnusableDetectionsGiveTheDefaultEvidence) {
  const cv::Mat photo = creasedSpread();
  DetectionResult onePage = spreadDetection();
  onePage.pages.pop_back();
  DetectionResult shortSpine = spreadDetection();
  shortSpine.spine.resize(3);
  DetectionResult collapsed = spreadDetection();
  // Keeps the usual 65 points but puts them in one place, so a check of the point count alone
  // would let this through and a division by the edge length would fail.
  collapsed.pages[0].boundaries[1].assign(65, cv::Point2f(400, 300));
  DetectionResult short99 = spreadDetection();
  short99.pages[0].boundaries[1] = testing::straightEdge({400, 250}, {400, 349});
  // The second page's inner side runs from bottom to top, hence the reversed end points; both
  // sides span 349 - 250 = 99 px.
  short99.pages[1].boundaries[3] = testing::straightEdge({400, 349}, {400, 250});
  cv::Mat grey;
  cv::cvtColor(photo, grey, cv::COLOR_BGR2GRAY);
  const struct {
    const char* name;
    cv::Mat source;
    DetectionResult detection;
  } cases[] = {{"one page", photo, onePage},
               {"three spine points", photo, shortSpine},
               {"grey source", grey, spreadDetection()},
               {"zero-length inner edge", photo, collapsed},
               {"crease of 99 px", photo, short99}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SpreadCreaseEvidence evidence;
    EXPECT_NO_THROW(evidence = analyzeSpreadCrease(c.source, c.detection));
    expectDefault(evidence);
    EXPECT_EQ(evidence.message, kNoCreaseEvidence);
    EXPECT_EQ(evidence.railSupport, 0);
    EXPECT_TRUE(verifiedCreaseMask(c.source, c.detection).empty());
  }
}

TEST(SpreadCreaseEvidence, FourRejectedRailsInARowEndTheAnalysis) {
  cv::Mat photo = creasedSpread();
  // Paints over the fold and its shading for 28 of 400 rows, about 7 percent.
  photo(cv::Rect(385, 283, 30, 28)).setTo(cv::Scalar::all(200));
  const SpreadCreaseEvidence evidence = analyzeSpreadCrease(photo, spreadDetection());
  expectDefault(evidence);
  EXPECT_EQ(evidence.message, kUnsupported);
  // Overall support is still high, so it is the unbroken gap that ends the analysis and not the
  // average.
  EXPECT_GE(evidence.railSupport, 0.85);
}

TEST(SpreadCreaseEvidence, AModeratelyDarkCorePassesInSamplingModeOnly) {
  // A core of 83 is 117 levels darker than the paper, against 140 for the default of 60. That is
  // too little contrast for moving physical edges but enough for sampling.
  const cv::Mat photo = creasedSpread(83);
  const SpreadCreaseEvidence geometry = analyzeSpreadCrease(photo, spreadDetection(), false);
  expectDefault(geometry);
  EXPECT_EQ(geometry.message, kUnsupported);
  const SpreadCreaseEvidence sampling = analyzeSpreadCrease(photo, spreadDetection(), true);
  EXPECT_TRUE(sampling.found) << sampling.message;
}

TEST(SpreadCreaseEvidence, ALetterOnTheCreaseVetoesGeometryAndIsCutFromTheSamplingMask) {
  cv::Mat photo = creasedSpread();
  // Three bars and the upright below form an E over x 384 to 398 and y 300 to 309. It stops right
  // beside the core at 399 and, at level 30, is darker than the core itself.
  for (int bar = 0; bar < 3; ++bar)
    photo(cv::Rect(384, 300 + 4 * bar, 15, 2)).setTo(cv::Scalar::all(30));
  photo(cv::Rect(384, 300, 2, 10)).setTo(cv::Scalar::all(30));
  const SpreadCreaseEvidence geometry = analyzeSpreadCrease(photo, spreadDetection());
  expectDefault(geometry);
  // The reported position is the letter's top left corner.
  EXPECT_EQ(geometry.message.rfind(std::string(kPrinted) + "384,300 ", 0), 0u) << geometry.message;
  const SpreadCreaseEvidence sampling = analyzeSpreadCrease(photo, spreadDetection(), true);
  ASSERT_TRUE(sampling.found) << sampling.message;
  // Sampling mode gives up only the stretch beside the letter; the fold above and below it stays
  // in the mask.
  EXPECT_EQ(sampling.creaseMask.at<uint8_t>(305, 400), 0);
  EXPECT_EQ(sampling.creaseMask.at<uint8_t>(200, 400), 255);
  EXPECT_EQ(sampling.creaseMask.at<uint8_t>(400, 400), 255);
}

}  // namespace
}  // namespace quendal::bookscan
