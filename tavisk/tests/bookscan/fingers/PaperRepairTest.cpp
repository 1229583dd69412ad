/*
 * Tests on drawn rectangles how the area to repair is decided. The page mask is first continued
 * straight under a finger that bent its outline, then a repair mask is built from hand, page,
 * protection and the content found in the image, and fine ink is finally cut out of a mask in
 * place. A hand that fails one of the limits yields an empty repair mask, not an error. The shapes
 * are exact, so expected pixel counts can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "bookscan/fingers/PaperRepair.h"

namespace quendal::bookscan {
namespace {

cv::Mat paperRepairPage(cv::Size size, cv::Rect page) {
  cv::Mat mask = cv::Mat::zeros(size, CV_8UC1);
  mask(page).setTo(255);
  return mask;
}

TEST(PageExtensionUnderFingers, TheEdgeIsContinuedStraightPastTheFinger) {
  const struct {
    const char* name;
    int indent;
    bool straightened;
  } cases[] = {{"indent 30", 30, true}, {"indent above a tenth of 700", 80, false}};
  for (const auto& c : cases) {
    cv::Mat page = paperRepairPage({800, 700}, cv::Rect(100, 50, 600, 600));
    page(cv::Rect(100, 400, c.indent, 61)).setTo(0);  // the outline bends around the finger
    cv::Mat finger = cv::Mat::zeros(page.size(), CV_8UC1);
    // The finger covers the notch, 40 pixels outside the page and 10 further inside it, so the
    // notch is fully explained by the finger.
    finger(cv::Rect(60, 400, 50 + c.indent, 61)).setTo(255);
    const cv::Mat extended = extendPageUnderFingers(page, finger);
    const int gained = cv::countNonZero(extended) - cv::countNonZero(page);
    // Exactly the notch is filled, for example 30 * 61 = 1830 pixels.
    EXPECT_EQ(gained, c.straightened ? c.indent * 61 : 0) << c.name;
    // Nothing is added left of the true edge at column 100, although the finger reaches out to
    // column 60.
    EXPECT_EQ(cv::countNonZero(extended(cv::Rect(0, 0, 100, 700))), 0) << c.name;
  }
}

TEST(PageExtensionUnderFingers, NoFingerOrNoSamplesKeepThePage) {
  cv::Mat page = paperRepairPage({400, 300}, cv::Rect(50, 50, 300, 200));
  const cv::Mat none = cv::Mat::zeros(page.size(), CV_8UC1);
  EXPECT_EQ(cv::countNonZero(extendPageUnderFingers(page, none) != page), 0);
  // The finger spans the whole page height: no edge rows are left to fit a line through.
  page(cv::Rect(50, 50, 20, 200)).setTo(0);
  cv::Mat finger = none.clone();
  finger(cv::Rect(20, 40, 60, 220)).setTo(255);
  // The notch stays open: the finger hides rows 40 to 259 and the page has only rows 50 to 249.
  EXPECT_EQ(cv::countNonZero(extendPageUnderFingers(page, finger) != page), 0);
}

TEST(RepairMaskSafety, UnsafeHandsAreNotRepaired) {
  const cv::Size size(1000, 700);
  const cv::Mat page = paperRepairPage(size, cv::Rect(100, 60, 800, 580));
  const cv::Mat white(size, CV_8UC3, cv::Scalar(228, 228, 226));
  const cv::Mat none = cv::Mat::zeros(size, CV_8UC1);
  const struct {
    const char* name;
    cv::Rect hand;
    bool repaired;
  } cases[] = {{"thumb over the edge", cv::Rect(60, 300, 100, 40), true},
               {"reaching deeper than 12 %", cv::Rect(60, 300, 140, 40), false},
               {"covering more than 8 % of the page", cv::Rect(40, 60, 130, 580), false},
               {"almost wholly inside", cv::Rect(99, 300, 70, 40), false},
               {"off the page", cv::Rect(10, 300, 85, 40), false}};
  for (const auto& c : cases) {
    cv::Mat hand = none.clone();
    hand(c.hand).setTo(255);
    const RepairMask result = buildRepairMask(white, hand, page, none, false);
    EXPECT_EQ(cv::countNonZero(result.repair) > 0, c.repaired) << c.name;
  }
}

TEST(RepairMaskSafety, TextNextToTheFingerOrProtectionStopsTheRepair) {
  const cv::Size size(1000, 700);
  const cv::Mat page = paperRepairPage(size, cv::Rect(100, 60, 800, 580));
  cv::Mat image(size, CV_8UC3, cv::Scalar(228, 228, 226));
  cv::Mat hand = cv::Mat::zeros(size, CV_8UC1);
  hand(cv::Rect(60, 300, 100, 40)).setTo(255);
  cv::Mat protection = cv::Mat::zeros(size, CV_8UC1);
  protection(cv::Rect(150, 310, 5, 5)).setTo(255);
  // Called before the glyph is drawn, so the protected square under the hand is the only reason to
  // stop.
  EXPECT_EQ(cv::countNonZero(buildRepairMask(image, hand, page, protection, false).repair), 0);

  // A glyph 3 pixels from the finger: protected content within 4 pixels.
  image(cv::Rect(163, 315, 6, 10)).setTo(cv::Scalar(20, 20, 20));
  const RepairMask nearText =
      buildRepairMask(image, hand, page, cv::Mat::zeros(size, CV_8UC1), false);
  EXPECT_EQ(cv::countNonZero(nearText.repair), 0);
  EXPECT_GT(cv::countNonZero(nearText.content), 0);
}

TEST(RepairMaskSafety, OneMeasurementServesTheStrictAndTheRelaxedPass) {
  const cv::Size size(1000, 700);
  const cv::Mat page = paperRepairPage(size, cv::Rect(100, 60, 800, 580));
  const cv::Mat none = cv::Mat::zeros(size, CV_8UC1);
  cv::Mat hand = none.clone();
  hand(cv::Rect(60, 300, 100, 40)).setTo(255);
  const cv::Mat paper(size, CV_8UC3, cv::Scalar(228, 228, 226));
  cv::Mat nearGlyph = paper.clone();
  nearGlyph(cv::Rect(163, 315, 6, 10)).setTo(cv::Scalar(20, 20, 20));
  cv::Mat shadowed = paper.clone();  // a dark rim along the finger, a word line further in
  shadowed(cv::Rect(160, 298, 4, 44)).setTo(cv::Scalar(70, 70, 70));
  for (int x = 300; x < 700; x += 14)
    shadowed(cv::Rect(x, 318, 8, 12)).setTo(cv::Scalar(30, 30, 30));
  const struct {
    const char* name;
    cv::Mat image;
  } cases[] = {{"strict repairs", paper},
               {"glyph beside the finger", nearGlyph},
               {"shadow beside the finger", shadowed}};
  for (const auto& c : cases) {
    RepairMask expected = buildRepairMask(c.image, hand, page, none, false);
    // The relaxed pass counts only when the strict one repairs nothing. The combined function has
    // to match that choice in both masks, content included.
    if (cv::countNonZero(expected.repair) == 0)
      expected = buildRepairMask(c.image, hand, page, none, true);
    const RepairMask chosen = buildStrictOrRelaxedRepairMask(c.image, hand, page, none);
    EXPECT_EQ(cv::countNonZero(chosen.repair != expected.repair), 0) << c.name;
    EXPECT_EQ(cv::countNonZero(chosen.content != expected.content), 0) << c.name;
  }
}

TEST(FineInkGuard, ShortStrokesAreCutOutAndPageEdgeLinesAreNot) {
  const cv::Size size(400, 300);
  cv::Mat source(size, CV_8UC3, cv::Scalar(235, 235, 235));
  const cv::Mat page = paperRepairPage(size, cv::Rect(50, 0, 350, 300));
  const cv::Mat fingers = cv::Mat::zeros(size, CV_8UC1);
  source(cv::Rect(200, 150, 1, 8)).setTo(cv::Scalar(40, 40, 40));  // short thin stroke
  // Two pixels inside the page edge and 60 long: as thin as the stroke above, but to be left in
  // the mask.
  source(cv::Rect(52, 100, 1, 60)).setTo(cv::Scalar(40, 40, 40));  // along the page edge
  cv::Mat mask = cv::Mat::zeros(size, CV_8UC1);
  mask(cv::Rect(45, 80, 200, 100)).setTo(255);
  const int before = cv::countNonZero(mask);
  guardFineInk(source, fingers, page, mask);
  EXPECT_EQ(cv::countNonZero(mask(cv::Rect(199, 149, 3, 10))), 0);
  // The 1 x 8 stroke is removed with one pixel around it, 3 x 10 in all. The exact total shows
  // that nothing else, the edge line included, was cut.
  EXPECT_EQ(before - cv::countNonZero(mask), 3 * 10);
  EXPECT_EQ(mask.at<uint8_t>(120, 52), 255);

  cv::Mat empty = cv::Mat::zeros(size, CV_8UC1);
  guardFineInk(source, fingers, page, empty);
  EXPECT_EQ(cv::countNonZero(empty), 0);
}

}  // namespace
}  // namespace quendal::bookscan
