// Printed-frame measurement: which pictures are measured, the rectangularity of rotated and
// sheared frames, the comparison's verdicts and the text check without enough lines.

#include <gtest/gtest.h>

#include <cmath>
#include <opencv2/imgproc.hpp>

#include "bookscan/native/pictures/IllustrationEdgeField.h"

namespace quendal::bookscan::native_spread {
namespace {

const cv::Size kFramePage(800, 600);

// The render is what edges are searched in and the mask says where a picture is thought to be.
// They are separate so that a test can let the two disagree.
struct FramePage {
  cv::Mat render;
  cv::Mat mask;
};

// Paper grey 230 with a dark picture (50) over `picture`, the picture mask over `box`.
FramePage framePage(const cv::Rect& box, const cv::Rect& picture) {
  FramePage page{cv::Mat(kFramePage, CV_8UC3, cv::Scalar::all(230)),
                 cv::Mat::zeros(kFramePage, CV_8UC1)};
  // Print and mask are painted from different rectangles. Where the print runs on past the mask,
  // the mask's border lies in uniform dark grey and offers no edge.
  page.render(picture).setTo(cv::Scalar::all(50));
  page.mask(box).setTo(255);
  return page;
}

const cv::Rect kFrame(200, 150, 300, 250);

TEST(PrintedFrameMeasure, WhichPicturesAreMeasured) {
  struct Case {
    const char* name;
    cv::Rect box;
    cv::Rect picture;  // the dark print; beyond the mask a side has no frame to find
    bool measured;
    // Three edges suffice and two do not. In the three-edge case the print reaches x 600 while the
    // mask ends at x 500, which hides the right border; the two-edge case hides the bottom as
    // well. The 119-pixel picture has all four borders and is refused for its size.
    int edges;
  } cases[] = {
      {"four straight edges", kFrame, kFrame, true, 4},
      {"three edges", kFrame, {200, 150, 400, 250}, true, 3},
      {"two edges", kFrame, {200, 150, 400, 350}, false, 0},
      {"119 pixels wide", {200, 150, 119, 250}, {200, 150, 119, 250}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FramePage page = framePage(c.box, c.picture);
    const PrintedFrameMeasure measure = measurePrintedFrame(page.render, page.mask);
    EXPECT_EQ(measure.measured, c.measured);
    // A refused picture reports no edges at all, even when two were there to find, so the count
    // can't be read as partial evidence.
    EXPECT_EQ(measure.edges, c.edges);
    EXPECT_EQ(measure.pictures, c.measured ? 1 : 0);
    EXPECT_EQ(measure.reason,
              c.measured
                  ? "printed-frame curvature and rectangularity measured at fixed preview scale"
                  : "insufficient consistent printed-frame evidence");
    if (c.measured) {
      EXPECT_LT(measure.curvature, 0.05) << "straight borders";
      EXPECT_LT(measure.rectangularity, 0.05);
    }
  }
  const FramePage page = framePage(kFrame, kFrame);
  // An empty mask is reported as invalid input, with a reason of its own, rather than as a picture
  // with too little evidence.
  EXPECT_EQ(measurePrintedFrame(page.render, cv::Mat()).reason, "invalid illustration evidence");
}

// A frame turned by `angle` (rotated) or with its sides slanted like its top (sheared).
TEST(PrintedFrameMeasure, RectangularityMeasuresShearNotRotation) {
  const double theta = 0.03;
  for (const bool sheared : {false, true}) {
    FramePage page{cv::Mat(kFramePage, CV_8UC3, cv::Scalar::all(230)),
                   cv::Mat::zeros(kFramePage, CV_8UC1)};
    const cv::Point2d centre(400, 300);
    std::vector<cv::Point> corners;
    for (const cv::Point2d corner : {cv::Point2d(-150, -125), cv::Point2d(150, -125),
                                     cv::Point2d(150, 125), cv::Point2d(-150, 125)}) {
      // The shear adds theta with the same sign to both axes, so top and side lean towards each
      // other and the corner is off a right angle by about 2 * theta, 0.06. The rotation uses
      // opposite signs and keeps the right angle. Corner (150, 125) goes to (153.75, 129.5) when
      // sheared.
      const cv::Point2d moved =
          sheared ? cv::Point2d(corner.x + theta * corner.y, corner.y + theta * corner.x)
                  : cv::Point2d(corner.x * std::cos(theta) - corner.y * std::sin(theta),
                                corner.x * std::sin(theta) + corner.y * std::cos(theta));
      // Rounding to whole pixels tilts the edges slightly, which is why the bounds below are 2.0
      // and 0.3 instead of the ideal 2.25 and 0.
      corners.emplace_back(cvRound(centre.x + moved.x), cvRound(centre.y + moved.y));
    }
    // The print is antialiased to give the slanted borders a smooth grey step, while the mask is
    // drawn without it and stays strictly 0 or 255.
    cv::fillConvexPoly(page.render, corners, cv::Scalar::all(50), cv::LINE_AA);
    cv::fillConvexPoly(page.mask, corners, cv::Scalar(255));
    const PrintedFrameMeasure measure = measurePrintedFrame(page.render, page.mask);
    ASSERT_TRUE(measure.measured) << sheared;
    ASSERT_EQ(measure.edges, 4);
    // min(width, height) of the box is at least 250; 0.15 * 250 * 2 * theta = 2.25.
    if (sheared)
      EXPECT_GT(measure.rectangularity, 2.0);
    else
      EXPECT_LT(measure.rectangularity, 0.3);
  }
}

TEST(PrintedFrameMeasure, Comparison) {
  PrintedFrameMeasure baseline;
  baseline.measured = true;
  baseline.pictures = 1;
  baseline.edges = 4;
  baseline.score = 3;
  // The negative last value stands for an edge without a usable baseline. The improved candidate
  // has 4 there and is still accepted, so such an edge is left out of the comparison.
  baseline.edgeCurvature = {2, 1, 2, -1};
  // Builds a clearly better candidate, its score down from 3 to 1, and applies the change last so
  // that it overrides those values. Each case then departs from an accepted candidate in one
  // field.
  const auto with = [&](auto change) {
    PrintedFrameMeasure candidate = baseline;
    candidate.score = 1;
    candidate.edgeCurvature = {0.5, 0.5, 0.5, 4};
    change(candidate);
    return candidate;
  };
  // One edge going from 1 to 1.6 is enough for a refusal although the score improves by 2. A score
  // of 2.4 is only 0.6 below the baseline and does not count as substantial.
  struct Case {
    const char* name;
    PrintedFrameMeasure candidate;
    bool accepted;
    const char* reason;
  } cases[] = {
      {"itself", baseline, false, "no substantial illustration geometry improvement"},
      {"improved", with([](auto&) {}), true, "corroborated printed-frame geometry improvement"},
      {"more edges", with([](auto& c) { c.edges = 5; }), true,
       "corroborated printed-frame geometry improvement"},
      {"fewer edges", with([](auto& c) { c.edges = 3; }), false,
       "incomparable or insufficient illustration evidence"},
      {"other pictures", with([](auto& c) { c.pictures = 2; }), false,
       "incomparable or insufficient illustration evidence"},
      {"not measured", with([](auto& c) { c.measured = false; }), false,
       "incomparable or insufficient illustration evidence"},
      {"an edge more curved", with([](auto& c) { c.edgeCurvature[1] = 1.6; }), false,
       "an observed illustration edge became more curved"},
      {"by 0.65 less only", with([](auto& c) { c.score = 2.4; }), false,
       "no substantial illustration geometry improvement"},
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_EQ(comparePrintedFrames(baseline, c.candidate, reason), c.accepted) << c.name;
    EXPECT_EQ(reason, c.reason) << c.name;
  }
}

TEST(PrintedFrameMeasure, TextCheckWithoutEnoughBaselineLines) {
  const FramePage page = framePage(kFrame, kFrame);
  const cv::Mat blank(kFramePage, CV_8UC3, cv::Scalar::all(230));
  EXPECT_LT(measureTextLineStraightness(page.render, page.mask).size(), 3u);
  // With fewer than three text lines in the baseline there is nothing to lose, so the check passes
  // even for a blank candidate without a mask.
  EXPECT_TRUE(textEvidenceHolds(page.render, page.mask, blank, cv::Mat()));
}

TEST(PrintedFrameMeasure, QuadraticInliersOnePerFraction) {
  // The coefficients run from the constant up: 10 + 2t + 4t² is 10 at t = 0, 10.75 at 0.25 and
  // 9.75 at -0.25. The points are written as these values plus their residual.
  const cv::Vec3d quadratic(10, 2, 4);
  const std::vector<cv::Point2d> points = {
      {0, 10.5}, {0, 10.1}, {0.25, 10.75 + 1.7}, {0.25, 10.75 + 1.9}, {-0.25, 9.75 - 1.0}};
  // At 0 the residuals 0.5 and 0.1 compete and 0.1 wins; at 0.25 it is 1.7 against 1.9. A residual
  // of 1.7 is thus still within tolerance, and the sign does not matter, as -1.0 is kept. The
  // results follow the order in which the fractions first appear, not their size.
  const std::vector<cv::Point2d> inliers = quadraticInliers(points, quadratic);
  ASSERT_EQ(inliers.size(), 3u);
  EXPECT_EQ(inliers[0], cv::Point2d(0, 10.1)) << "the closest of a fraction";
  EXPECT_EQ(inliers[1], cv::Point2d(0.25, 12.45));
  EXPECT_EQ(inliers[2], cv::Point2d(-0.25, 8.75));
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
