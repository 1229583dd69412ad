/*
 * Draws pages in memory, runs them through BookPageEnhancer and checks the pixels and measurements
 * that come back. The first tests cover render and renderRepaired: what is refused, which stage is
 * reported, and how coverage, repair mask and tone decide the pixels. The later ones cover
 * blendSpreadSeam, which writes into the two images it is given, so they clone the pages first or
 * compare with known flat values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "Refusal.h"
#include "StageRecorder.h"
#include "TextPages.h"
#include "tavisk/tavisk_bookscan_page_enhancer.hpp"

namespace quendal::bookscan {
namespace {

using tavisk::testing::refusal;
using testing::StageRecorder;
using testing::textPage;

TEST(BookPageEnhancer, UnknownToneIsRefusedAfterItsStageReport) {
  for (int tone : {3, -1}) {
    StageRecorder recorder;
    EXPECT_EQ(refusal([&] {
                BookPageEnhancer::render(textPage().photo, {}, static_cast<ScanTone>(tone));
              }),
              "Unknown book scan tone");
    EXPECT_EQ(recorder.stages, std::vector<std::string>{"book-tones"});
  }
}

TEST(BookPageEnhancer, EmptyPageGivesAnEmptyResultAfterTheStage) {
  struct Case {
    ScanTone tone;
    const char* stage;
  };
  for (const Case& c :
       {Case{ScanTone::Color, "book-tones"}, Case{ScanTone::Binary, "book-binarization"}}) {
    StageRecorder recorder;
    const BookScanToneResult result = BookPageEnhancer::render(cv::Mat(), cv::Mat(), c.tone);
    EXPECT_TRUE(result.image.empty());
    EXPECT_TRUE(result.paperLevel.empty());
    EXPECT_EQ(result.blackPoint, 0);
    EXPECT_EQ(recorder.stages, std::vector<std::string>{c.stage});
  }
}

TEST(BookPageEnhancer, ChecksThePaperRepairMask) {
  const cv::Mat page(40, 50, CV_8UC3, cv::Scalar(200, 200, 200));
  cv::Mat coverage = cv::Mat::zeros(page.size(), CV_8UC1);
  coverage.at<uint8_t>(5, 5) = 3;  // coverage 0.012
  // Marks the one pixel whose coverage is 3 of 255: even that trace counts as observed. Size and
  // type are right here, so the refusal can only come from the overlap.
  cv::Mat overObserved = cv::Mat::zeros(page.size(), CV_8UC1);
  overObserved.at<uint8_t>(5, 5) = 255;
  struct Case {
    cv::Mat mask;
    const char* message;
  };
  const std::vector<Case> cases = {
      {cv::Mat::zeros(page.size(), CV_32FC1), "Paper repair mask must be same-sized CV_8U"},
      {cv::Mat::zeros(39, 50, CV_8UC1), "Paper repair mask must be same-sized CV_8U"},
      {overObserved, "Paper presentation repair cannot replace observed ink coverage"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        refusal([&] { BookPageEnhancer::renderRepaired(page, coverage, ScanTone::Gray, c.mask); }),
        c.message);
  }
}

TEST(BookPageEnhancer, UncoveredPaperIsWhiteUnlessRepaired) {
  const cv::Mat page(60, 80, CV_8UC3, cv::Scalar(150, 150, 150));
  cv::Mat coverage(page.size(), CV_8UC1, cv::Scalar(255));
  coverage.colRange(0, 20).setTo(0);
  cv::Mat repair = cv::Mat::zeros(page.size(), CV_8UC1);
  // Leaves three bands: columns 0 to 9 uncovered but repaired, 10 to 19 uncovered only, 20 to 79
  // covered. Columns 5, 15 and 50 are read below, one from each.
  repair.colRange(0, 10).setTo(255);
  for (ScanTone tone : {ScanTone::Gray, ScanTone::Color}) {
    const BookScanToneResult result =
        BookPageEnhancer::renderRepaired(page, coverage, tone, repair);
    cv::Mat gray = result.image;
    if (tone == ScanTone::Color) cv::cvtColor(result.image, gray, cv::COLOR_BGR2GRAY);
    EXPECT_EQ(gray.at<uint8_t>(30, 15), 255);  // outside the coverage, not repaired
    EXPECT_LT(gray.at<uint8_t>(30, 5), 255);   // repaired: its own tone value
    EXPECT_EQ(gray.at<uint8_t>(30, 5), gray.at<uint8_t>(30, 50));
  }
}

TEST(BookPageEnhancer, ToneLiftsPaperAndStretchesInk) {
  const BookScanToneResult result = BookPageEnhancer::render(textPage().photo, {}, ScanTone::Gray);
  ASSERT_EQ(result.image.type(), CV_8UC1);
  EXPECT_GT(result.blackPoint, 0);
  EXPECT_LE(result.blackPoint, 64);
  EXPECT_GT(result.characterHeight, 20);
  cv::Mat paper;
  // Keeps only paper whose whole 9 x 9 surroundings are free of ink, so soft letter edges cannot
  // pull the mean down.
  cv::erode(textPage().inkMask == 0, paper, cv::Mat::ones(9, 9, CV_8UC1));
  EXPECT_GT(cv::mean(result.image, paper)[0], 250);
  cv::Mat inkCore;
  cv::erode(textPage().inkMask, inkCore, cv::Mat::ones(3, 3, CV_8UC1));
  EXPECT_LT(cv::mean(result.image, inkCore)[0], 30);
}

TEST(BookPageEnhancer, BlankPageHasNoBlackPoint) {
  const cv::Mat page(200, 200, CV_8UC1, cv::Scalar(220));
  EXPECT_EQ(BookPageEnhancer::render(page, {}, ScanTone::Gray).blackPoint, 0);
}

TEST(BookPageEnhancer, ColourToneKeepsTheHueOfColouredInk) {
  cv::Mat page = textPage().photo.clone();
  cv::circle(page, {500, 700}, 120, cv::Scalar(60, 60, 200), 14);
  const BookScanToneResult result = BookPageEnhancer::render(page, {}, ScanTone::Color);
  ASSERT_EQ(result.image.type(), CV_8UC3);
  // Row 700, column 620 is the ring's rightmost point, centre 500 plus radius 120, in the middle
  // of its 14-pixel stroke.
  const cv::Vec3b ring = result.image.at<cv::Vec3b>(700, 620);
  EXPECT_GT(ring[2], ring[0] + 80);
  EXPECT_GT(ring[2], ring[1] + 80);
}

TEST(BookPageEnhancer, BinaryToneMarksInkOnlyInsideTheCoverage) {
  cv::Mat coverage(textPage().photo.size(), CV_8UC1, cv::Scalar(255));
  coverage.rowRange(0, 700).setTo(100);  // below one half
  const BookScanToneResult result =
      BookPageEnhancer::render(textPage().photo, coverage, ScanTone::Binary);
  EXPECT_EQ(cv::countNonZero(result.image.rowRange(0, 700) != 255), 0);
  EXPECT_EQ(result.blackPoint, 0);
  // The drawn mask still holds the ink of the upper rows, which the result leaves out, so both
  // images are cut at row 700 before scoring.
  const textpage::InkScore score =
      textpage::scoreInk(result.image.rowRange(700, result.image.rows),
                         textPage().inkMask.rowRange(700, result.image.rows));
  EXPECT_GT(score.f1, 0.8);
}

// Two flat pages of different brightness side by side.
struct Spread {
  // Copying a Spread copies image headers that share their pixels, so a test that needs the state
  // before blending must clone both pages.
  cv::Mat left, right;
};

Spread flatSpread(int leftWidth, int rightWidth, int type = CV_8UC1) {
  return {cv::Mat(100, leftWidth, type, cv::Scalar::all(200)),
          cv::Mat(100, rightWidth, type, cv::Scalar::all(220))};
}

// Columns changed on each side; the seam width is one more.
int changedColumns(const cv::Mat& before, const cv::Mat& after) {
  cv::Mat difference;
  cv::absdiff(before, after, difference);
  cv::Mat columns;
  // Reshaping to one channel puts the channels side by side as columns; the maximum over all rows
  // is nonzero where a column changed anywhere. For BGR, 4 changed columns show up as 12, and
  // dividing by 3 gives 4 again, as long as all channels of a column change.
  cv::reduce(difference.reshape(1, difference.rows), columns, 0, cv::REDUCE_MAX);
  return cv::countNonZero(columns) / before.channels();
}

// The seam of two flat pages (120 and 255) blended over c pixels on each side.
bool blendedWithSeam(const Spread& spread, int c) {
  const int width = spread.left.cols;
  // Runs one pixel past the seam on both sides: i = -c - 1 and i = c must still hold the flat 120
  // and 255. Negative i counts back from the left page's inner edge.
  for (int i = -c - 1; i <= c; ++i) {
    double expected = i < 0 ? 120 : 255;
    if (i >= -c && i < c) {
      // t goes from 0 at i = -c to 1 at i = c - 1, and the smoothstep flattens the ramp at both
      // ends. For c = 4, i = -1 gives t = 3/7 and 120 + 53.1, rounded to 173; i = 0 gives t = 4/7
      // and 202.
      const double t = static_cast<double>(i + c) / (2 * c - 1);
      expected = std::nearbyint(120 + (255 - 120) * t * t * (3 - 2 * t));
    }
    const int actual =
        i < 0 ? spread.left.at<uint8_t>(50, width + i) : spread.right.at<uint8_t>(50, i);
    if (actual != expected) return false;
  }
  return true;
}

TEST(BlendSpreadSeam, SeamWidthFollowsTheNarrowerPage) {
  struct Case {
    int leftWidth, rightWidth, seam;  // seam 0: left alone
  };
  // The narrower page decides in either order: 60 beside 1000 and 1000 beside 60 both give 4. A
  // page of 15 columns gets no seam at all.
  for (const Case& c : {Case{1000, 1000, 12}, Case{300, 300, 4}, Case{2500, 2500, 24},
                        Case{60, 1000, 4}, Case{1000, 60, 4}, Case{15, 1000, 0}}) {
    Spread spread{cv::Mat(100, c.leftWidth, CV_8UC1, cv::Scalar(120)),
                  cv::Mat(100, c.rightWidth, CV_8UC1, cv::Scalar(255))};
    BookPageEnhancer::blendSpreadSeam(spread.left, spread.right);
    if (c.seam == 0) {
      EXPECT_EQ(cv::countNonZero(spread.left != 120), 0);
      EXPECT_EQ(cv::countNonZero(spread.right != 255), 0);
      continue;
    }
    EXPECT_TRUE(blendedWithSeam(spread, c.seam)) << c.leftWidth << " " << c.rightWidth;
    // A ramp one pixel wider has other values along the row, so this pins the width exactly
    // instead of setting a lower bound.
    EXPECT_FALSE(blendedWithSeam(spread, c.seam + 1));
  }
}

TEST(BlendSpreadSeam, EdgesMeetNearTheirMean) {
  Spread spread = flatSpread(1000, 1000);
  BookPageEnhancer::blendSpreadSeam(spread.left, spread.right);
  EXPECT_EQ(spread.left.at<uint8_t>(50, 988), 200);  // outermost seam pixel keeps its value
  EXPECT_EQ(spread.right.at<uint8_t>(50, 11), 220);
  // These are the two middle steps of a ramp 12 pixels wide on each side: t = 11/23 gives 200 +
  // 9.3 and t = 12/23 gives 200 + 10.7, so 209 and 211, either side of the mean 210.
  EXPECT_NEAR(spread.left.at<uint8_t>(50, 999), 210, 1);
  EXPECT_NEAR(spread.right.at<uint8_t>(50, 0), 210, 1);
}

TEST(BlendSpreadSeam, LeavesUnsuitablePagesAndRowsAlone) {
  struct Case {
    std::string name;
    Spread spread;
    bool blended;
  };
  std::vector<Case> cases;
  Spread bilevel{cv::Mat(100, 400, CV_8UC1, cv::Scalar(255)),
                 cv::Mat(100, 400, CV_8UC1, cv::Scalar(0))};
  cases.push_back({"grey black and white", bilevel, false});
  Spread colourBilevel{cv::Mat(100, 400, CV_8UC3, cv::Scalar::all(255)),
                       cv::Mat(100, 400, CV_8UC3, cv::Scalar::all(130))};
  cases.push_back({"colour", colourBilevel, true});
  cases.push_back({"mixed types",
                   {cv::Mat(100, 400, CV_8UC3, cv::Scalar::all(200)),
                    cv::Mat(100, 400, CV_8UC1, cv::Scalar(220))},
                   false});
  cases.push_back({"four channels", flatSpread(400, 400, CV_8UC4), false});
  cases.push_back({"sixteen bits", flatSpread(400, 400, CV_16UC1), false});
  cases.push_back({"empty", {cv::Mat(), cv::Mat(100, 400, CV_8UC1, cv::Scalar(220))}, false});
  for (Case& c : cases) {
    const Spread before{c.spread.left.clone(), c.spread.right.clone()};
    BookPageEnhancer::blendSpreadSeam(c.spread.left, c.spread.right);
    const bool changed = !before.right.empty() && changedColumns(before.right, c.spread.right) > 0;
    EXPECT_EQ(changed, c.blended) << c.name;
  }
}

TEST(BlendSpreadSeam, RowsWithInkOrTextureAtTheSeamStay) {
  Spread spread = flatSpread(1000, 1000);
  spread.left.at<uint8_t>(10, 995) = 60;       // a glyph within the seam
  spread.right.at<uint8_t>(20, 3) = 220 + 13;  // paper varying by 13
  spread.right.at<uint8_t>(30, 3) = 220 + 12;  // by 12: still flat
  const Spread before{spread.left.clone(), spread.right.clone()};
  BookPageEnhancer::blendSpreadSeam(spread.left, spread.right);
  EXPECT_EQ(cv::countNonZero(spread.left.row(10) != before.left.row(10)), 0);
  EXPECT_EQ(cv::countNonZero(spread.right.row(20) != before.right.row(20)), 0);
  EXPECT_GT(cv::countNonZero(spread.right.row(30) != before.right.row(30)), 0);
  // Row 50 has no mark. Its change shows that the call did blend, so the untouched rows were left
  // out one by one and the spread was not skipped as a whole.
  EXPECT_GT(cv::countNonZero(spread.right.row(50) != before.right.row(50)), 0);
}

TEST(BlendSpreadSeam, ShorterPageIsCentredOnTheTallerOne) {
  Spread spread{cv::Mat(100, 400, CV_8UC1, cv::Scalar(200)),
                cv::Mat(60, 400, CV_8UC1, cv::Scalar(220))};
  spread.left.rowRange(0, 20).setTo(60);  // rows the right page does not reach: ink, never read
  const Spread before{spread.left.clone(), spread.right.clone()};
  BookPageEnhancer::blendSpreadSeam(spread.left, spread.right);
  // Left rows 20 .. 79 pair with right rows 0 .. 59.
  EXPECT_EQ(cv::countNonZero(spread.left.rowRange(80, 100) != before.left.rowRange(80, 100)), 0);
  // The shorter page is offset by (100 - 60) / 2 = 20 rows, so left row 20 and right row 59 are
  // the first and last rows of the overlap; both must change.
  EXPECT_GT(cv::countNonZero(spread.left.row(20) != before.left.row(20)), 0);
  EXPECT_GT(cv::countNonZero(spread.right.row(59) != before.right.row(59)), 0);
}

}  // namespace
}  // namespace quendal::bookscan
