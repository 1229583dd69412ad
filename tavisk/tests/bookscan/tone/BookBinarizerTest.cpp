/*
 * Checks the ink binarizer from its input checks to its finished planes: refused strengths and
 * formats, cancellation, coverage, contrast estimate, stroke repair and speck removal. In the
 * binary plane 0 is ink and 255 is paper, and many checks compare two planes pixel by pixel or
 * match a mask with the count reported beside it. The order of the entry checks matters: strengths
 * come first, then the empty page, then the stage report, then the pixel format. Stage reports and
 * cancellation run through a recorder that is not passed to the calls, so it has to exist before
 * them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "Refusal.h"
#include "StageRecorder.h"
#include "TextPages.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "tavisk/tavisk_bookscan_binarizer.hpp"

namespace quendal::bookscan {
namespace {

using tavisk::testing::refusal;
using testing::StageRecorder;
using testing::textPage;

const char* kStrengths = "Book binarization strengths must be finite and within [0,1]";

TEST(BookBinarizer, RefusesStrengthsOutsideTheUnitRangeEvenForAnEmptyPage) {
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), -0.1f, 1.5f,
                       std::numeric_limits<float>::infinity()};
  // NaN needs its own case because it compares false with both limits, so a test for below 0 or
  // above 1 would let it through. Infinity and the two finite values cover the ordinary range
  // check.
  for (float value : bad) {
    // One field is set at a time and the others keep their defaults, so each strength is shown to
    // be checked by itself.
    for (int field = 0; field < 3; ++field) {
      BinarizationConfig config;
      (field == 0   ? config.faintInkRetention
       : field == 1 ? config.speckleRemoval
                    : config.bleedthroughSuppression) = value;
      EXPECT_EQ(refusal([&] { BookBinarizer::process(cv::Mat(), cv::Mat(), config); }), kStrengths)
          << field << " " << value;
      EXPECT_EQ(refusal([&] { BookBinarizer::binarize(cv::Mat(), cv::Mat(), config); }),
                kStrengths);
    }
  }
}

TEST(BookBinarizer, EmptyPageGivesTheDefaultResultAndReportsNothing) {
  StageRecorder recorder;
  const BookBinarizationResult result = BookBinarizer::process(cv::Mat(), cv::Mat(), {});
  // An empty page returns before the stage is announced, unlike the bad format in the next test.
  EXPECT_TRUE(recorder.stages.empty());
  EXPECT_TRUE(result.binary.empty());
  EXPECT_TRUE(result.normalizedGray.empty());
  EXPECT_EQ(result.evidenceMethod, "book-ink-evidence-v4");
  EXPECT_EQ(result.characterHeight, 0);
  EXPECT_EQ(result.referenceInkContrast, 0);
  EXPECT_EQ(result.initialInkPixels, 0);
  EXPECT_EQ(result.elapsedMs, 0);
}

TEST(BookBinarizer, RefusesBadPagesAfterReportingItsStage) {
  StageRecorder recorder;
  EXPECT_EQ(refusal([] { BookBinarizer::process(cv::Mat(9, 9, CV_8UC2), cv::Mat(), {}); }),
            "Book binarization requires 8-bit gray, BGR or BGRA input");
  // The stage is already recorded although the call throws, so an observer sees which step refused
  // the page.
  EXPECT_EQ(recorder.stages, std::vector<std::string>{"book-bleach-ink"});
}

TEST(BookBinarizer, StopsWhenTheRunIsCancelled) {
  StageRecorder recorder;
  // Set before the call, so the run is already cancelled when the binarizer first looks.
  recorder.cancel = 1;
  EXPECT_THROW(BookBinarizer::process(textPage().photo, cv::Mat(), {}), ProcessingStopped);
}

TEST(BookBinarizer, NothingIsInkWhereThePageHasNoCoverage) {
  // An all-zero mask of the page's size excludes each pixel. An empty coverage, as other tests
  // pass it, leaves the page unrestricted.
  const cv::Mat coverage = cv::Mat::zeros(textPage().photo.size(), CV_8UC1);
  const BookBinarizationResult result = BookBinarizer::process(textPage().photo, coverage, {});
  // The comparison yields a mask of pixels that are not paper, so a count of 0 means the whole
  // plane is 255.
  EXPECT_EQ(cv::countNonZero(result.binary != 255), 0);
  EXPECT_EQ(result.initialInkPixels, 0);
  EXPECT_EQ(result.removedInkPixels, 0);
  EXPECT_EQ(result.repairedInkPixels, 0);
  EXPECT_EQ(result.uncertainInkPixels, 0);
}

TEST(BookBinarizer, ReferenceContrastFollowsTheInkAndFallsBackWithoutIt) {
  struct Case {
    double ink;
    float low, high;
  };
  // Blank paper: too few lattice samples, so 24. Black ink: capped at 160. Pencil: at least 16.
  const std::vector<Case> cases = {{-1, 24, 24}, {0, 140, 160}, {218, 16, 22}};
  // An ink of -1 draws no text. Equal bounds of 24 then demand exactly the fallback. Ink 218 on
  // paper 235 differs by only 17, close to the lower limit of 16, while black ink differs by 235
  // and is cut to 160.
  for (const Case& c : cases) {
    cv::Mat page(400, 600, CV_8UC1, cv::Scalar(235));
    if (c.ink >= 0) {
      // Eight text lines, at y = 60 to 340.
      for (int y = 60; y < 380; y += 40)
        cv::putText(page, "lorem ipsum dolor", {30, y}, cv::FONT_HERSHEY_SIMPLEX, 1.0,
                    cv::Scalar(c.ink), 4);
    }
    const BookBinarizationResult result = BookBinarizer::process(page, cv::Mat(), {});
    EXPECT_GE(result.referenceInkContrast, c.low) << c.ink;
    EXPECT_LE(result.referenceInkContrast, c.high) << c.ink;
  }
}

TEST(BookBinarizer, DiagnosticPlanesOnlyOnRequest) {
  const BookBinarizationResult plain = BookBinarizer::process(textPage().photo, cv::Mat(), {});
  EXPECT_TRUE(plain.paperLevel.empty());
  EXPECT_TRUE(plain.strongMask.empty());
  EXPECT_TRUE(plain.repairedMask.empty());
  BinarizationConfig config;
  config.keepDiagnosticPlanes = true;
  // With repair off the repaired mask must still be allocated but hold no pixel, so readers of the
  // planes need no special case for it.
  config.repairStrokes = false;
  const BookBinarizationResult diagnostic =
      BookBinarizer::process(textPage().photo, cv::Mat(), config);
  for (const cv::Mat* plane : {&diagnostic.paperLevel, &diagnostic.strongMask, &diagnostic.weakMask,
                               &diagnostic.removedMask})
    EXPECT_EQ(plane->size(), textPage().photo.size());
  ASSERT_FALSE(diagnostic.repairedMask.empty());
  EXPECT_EQ(cv::countNonZero(diagnostic.repairedMask), 0);
  EXPECT_EQ(diagnostic.repairedInkPixels, 0);
  // The mask and its counter describe the same pixels.
  EXPECT_EQ(cv::countNonZero(diagnostic.removedMask), diagnostic.removedInkPixels);
}

TEST(BookBinarizer, StrokeRepairOnlyAddsTheCountedPixels) {
  BinarizationConfig config;
  config.keepDiagnosticPlanes = true;
  const BookBinarizationResult repaired =
      BookBinarizer::process(textPage().photo, cv::Mat(), config);
  config.repairStrokes = false;
  const BookBinarizationResult plain = BookBinarizer::process(textPage().photo, cv::Mat(), config);
  // Pixels that are ink only when repair is on. Comparisons of matrices give 0 or 255, so this
  // mask can be matched directly with the repaired mask.
  const cv::Mat added = (repaired.binary == 0) & (plain.binary != 0);
  EXPECT_EQ(cv::countNonZero(added), repaired.repairedInkPixels);
  EXPECT_EQ(cv::countNonZero(added != repaired.repairedMask), 0);
  // The opposite direction: repair must not turn existing ink into paper.
  EXPECT_EQ(cv::countNonZero((plain.binary == 0) & (repaired.binary != 0)), 0);
}

TEST(BookBinarizer, BinarizeGivesTheBinaryPlaneOfProcess) {
  const BookBinarizationResult result = BookBinarizer::process(textPage().photo, cv::Mat(), {});
  const cv::Mat binary = BookBinarizer::binarize(textPage().photo, cv::Mat(), {});
  EXPECT_EQ(cv::countNonZero(binary != result.binary), 0);
}

// Dark specks in the top and bottom margins, far from any text line.
cv::Mat speckledPage(std::vector<cv::Point>& specks) {
  // Copies of a cv::Mat share their pixels, so without the clone the specks would be drawn into
  // the page that other tests read.
  cv::Mat page = textPage().photo.clone();
  for (int x = 100; x < page.cols - 100; x += 160) {
    // Positions are appended, so the caller passes an empty list. Each point is the top left
    // corner of a 3 by 3 square.
    specks.push_back({x, 20});
    specks.push_back({x, page.rows - 25});
  }
  for (const cv::Point& p : specks)
    cv::rectangle(page, {p.x, p.y, 3, 3}, cv::Scalar(40, 40, 40), cv::FILLED);
  return page;
}

TEST(BookBinarizer, SpeckRemovalFollowsItsStrengths) {
  std::vector<cv::Point> specks;
  const cv::Mat page = speckledPage(specks);
  struct Case {
    float speckle, bleed;
    bool removed;
  };
  // The middle case shows that speckle removal works without bleed-through suppression. Specks
  // survive when both strengths are 0.
  for (const Case& c : {Case{0.5f, 0.5f, true}, Case{0.5f, 0.0f, true}, Case{0.0f, 0.0f, false}}) {
    BinarizationConfig config;
    config.speckleRemoval = c.speckle;
    config.bleedthroughSuppression = c.bleed;
    const BookBinarizationResult result = BookBinarizer::process(page, cv::Mat(), config);
    int kept = 0;
    // Adding 1 to both coordinates reads the centre of the 3 by 3 speck, away from edges that
    // thresholding might shift.
    for (const cv::Point& p : specks) kept += result.binary.at<uint8_t>(p.y + 1, p.x + 1) == 0;
    EXPECT_EQ(kept, c.removed ? 0 : static_cast<int>(specks.size())) << c.speckle << c.bleed;
    // Without bleed-through suppression no pixel is classed as uncertain.
    if (c.bleed == 0.0f) {
      EXPECT_EQ(result.uncertainInkPixels, 0);
    }
  }
}

TEST(BookBinarizer, PagesWithoutEnoughTextLoseNoSpeck) {
  // Two letters give too little text to estimate the letter size, so the scale confidence stays
  // low and the speck, centred on 301, 301, is kept although the configuration is the default one.
  cv::Mat page(400, 400, CV_8UC1, cv::Scalar(230));
  cv::putText(page, "ab", {40, 200}, cv::FONT_HERSHEY_SIMPLEX, 1.1, cv::Scalar(40), 3);
  cv::rectangle(page, {300, 300, 3, 3}, cv::Scalar(40), cv::FILLED);
  const BookBinarizationResult result = BookBinarizer::process(page, cv::Mat(), {});
  EXPECT_LT(result.scaleConfidence, 0.2f);
  EXPECT_EQ(result.binary.at<uint8_t>(301, 301), 0);
}

}  // namespace
}  // namespace quendal::bookscan
