/*
 * Checks the repair that moves the shared bottom corner of two facing pages onto the real lower
 * edge of the paper, editing the detection in place. One group of tests feeds it detections it has
 * to refuse, and compares the boundaries before and after; the other uses a synthetic spread on a
 * dark table whose gutter foot is either right or too high. The outcome is read from flags and a
 * message, since the repair reports failures, a stop included, in its result. The last test covers
 * the sampling and curve helpers.
 */
#include <gtest/gtest.h>

#include "SurfacePages.h"
#include "bookscan/evidence/PairedBottomRepair.h"
#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan {
namespace {

using testing::explicitPage;

// Two pages sharing the inner edge x = 150 + ... ; outer bottom corners `span` pixels apart.
DetectionResult narrowSpread(float span) {
  // A span of 200 puts the inner edge at x = 200 and the outer one at 300; a span of 99 gives
  // 149.5 and 199.
  DetectionResult detection;
  detection.valid = true;
  detection.sourceWidth = 400;
  detection.sourceHeight = 400;
  const float inner = 100 + span / 2, outer = 100 + span;
  detection.pages.push_back(
      explicitPage({cv::Point2f(100, 100), {inner, 100}, {inner, 300}, {100, 300}}));
  detection.pages.push_back(
      explicitPage({cv::Point2f(inner, 100), {outer, 100}, {outer, 300}, {inner, 300}}));
  // Gives five spine points, y = 90, 145, 200, 255 and 310, so cutting the list to three is what
  // triggers the spine refusal.
  for (float y = 90; y <= 310; y += 55) detection.spine.emplace_back(inner, y);
  return detection;
}

const cv::Mat kPairedPhoto(400, 400, CV_8UC3, cv::Scalar(200, 200, 200));

struct RefusalCase {
  const char* name;
  DetectionResult detection;
  // Pointer to the one outcome flag that the case expects to be set, so a single loop can check
  // different flags.
  bool PairedBottomRepair::*flag;
  const char* message;
};

// Takes the detection by value and returns the altered copy, which lets a case be built inside the
// initializer list.
DetectionResult changed(DetectionResult detection, void (*change)(DetectionResult&)) {
  change(detection);
  return detection;
}

TEST(PairedBottomRepair, RefusalsLeaveTheDetectionAsItWas) {
  // A spread that fails several checks reports only one reason, so each case departs from an
  // acceptable one in a single respect. The shared edge is side 1 of the first page and side 3 of
  // the second; moving one of its points by 0.5 px already counts as different material.
  const RefusalCase cases[] = {
      {"partial", changed(narrowSpread(200), [](DetectionResult& d) { d.partial = true; }),
       &PairedBottomRepair::partialRetained, "Known partial visible range retained"},
      {"one page", changed(narrowSpread(200), [](DetectionResult& d) { d.pages.pop_back(); }),
       &PairedBottomRepair::rejected,
       "Paired source-bottom evidence requires complete original BGR8 detector geometry"},
      {"three spine points",
       changed(narrowSpread(200), [](DetectionResult& d) { d.spine.resize(3); }),
       &PairedBottomRepair::rejected,
       "Paired source-bottom evidence requires complete original BGR8 detector geometry"},
      {"analysis edge",
       changed(narrowSpread(200),
               [](DetectionResult& d) { d.pages[1].analysisInnerEdgeIndex = 3; }),
       &PairedBottomRepair::retainedExisting, "Existing analysis/retarget material retained"},
      {"inner edges apart",
       changed(narrowSpread(200),
               [](DetectionResult& d) { d.pages[1].boundaries[3][5].x += 0.5f; }),
       &PairedBottomRepair::rejected,
       "Paired inner curves do not represent the same shared source material"},
      {"corners 99 px apart", narrowSpread(99), &PairedBottomRepair::failed,
       "Legacy paired material retained: Paired bottom span lacks usable source material"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The repair writes into its argument, so it gets a copy and c.detection stays as the
    // reference.
    DetectionResult detection = c.detection;
    const PairedBottomRepair repair = repairPairedPaperBottom(kPairedPhoto, detection);
    EXPECT_TRUE(repair.*(c.flag));
    EXPECT_FALSE(repair.applied);
    EXPECT_EQ(repair.message, c.message);
    EXPECT_GE(repair.elapsedMs, 0);
    // Has to be fatal: the loop below indexes both page lists with the same i.
    ASSERT_EQ(detection.pages.size(), c.detection.pages.size());
    for (size_t i = 0; i < detection.pages.size(); ++i)
      EXPECT_EQ(detection.pages[i].boundaries, c.detection.pages[i].boundaries);
  }
}

// Paper of a spread to y = 400 on a dark table; the pages' bottoms meet the gutter at `foot`.
struct TableSpread {
  cv::Mat photo;
  DetectionResult detection;
};

// The paper reaches y = 400 whatever `foot` is. With 360, both page bottoms climb from 400 at the
// outer corners to 360 at x = 400 and leave out a wedge of paper 40 px high at the gutter.
TableSpread tableSpread(float foot) {
  TableSpread spread;
  spread.photo = cv::Mat(600, 800, CV_8UC3, cv::Scalar(60, 60, 60));
  spread.photo(cv::Rect(100, 100, 600, 300)).setTo(cv::Scalar(210, 210, 210));
  DetectionResult& d = spread.detection;
  d.valid = true;
  d.sourceWidth = 800;
  d.sourceHeight = 600;
  d.pages.push_back(explicitPage({cv::Point2f(100, 100), {400, 100}, {400, foot}, {100, 400}}));
  d.pages.push_back(explicitPage({cv::Point2f(400, 100), {700, 100}, {700, 400}, {400, foot}}));
  for (float y = 90; y <= 410; y += 80) d.spine.emplace_back(400, y);
  return spread;
}

TEST(PairedBottomRepair, ASupportedBottomIsKeptWithoutASearch) {
  TableSpread spread = tableSpread(400);
  const PairedBottomRepair repair = repairPairedPaperBottom(spread.photo, spread.detection);
  EXPECT_EQ(repair.message, "Already source-supported paired bottom retained");
  // None of the three flags is set when nothing needed repair, so this outcome can be told from a
  // refusal only by its message and support figures.
  EXPECT_FALSE(repair.applied || repair.failed || repair.rejected);
  EXPECT_EQ(repair.oldBottomUnsupported[0], 0);
  EXPECT_TRUE(repair.commonEndpointSupported);
}

TEST(PairedBottomRepair, ARaisedGutterFootIsMovedOntoThePaperBottom) {
  TableSpread spread = tableSpread(360);
  const PairedBottomRepair repair = repairPairedPaperBottom(spread.photo, spread.detection);
  ASSERT_TRUE(repair.applied) << repair.message;
  EXPECT_EQ(repair.message,
            "Continuous paired source-paper bottom and common endpoint verified; observed inner "
            "locus, source ink and nonfolding domain retained");
  EXPECT_NEAR(repair.newCommonPoint.y, 400, 2);
  // The foot moves from y = 360 to about 400, hence 40.
  EXPECT_NEAR(repair.commonPointShift, 40, 2);
  const auto& pages = spread.detection.pages;
  // Sides run clockwise, so the foot ends the first page's inner side but starts the second
  // page's. The four ends are compared exactly: if they differed even slightly, the pages would no
  // longer share one corner.
  EXPECT_EQ(pages[0].boundaries[1].back(), repair.newCommonPoint);
  EXPECT_EQ(pages[1].boundaries[3].front(), repair.newCommonPoint);
  EXPECT_EQ(pages[0].boundaries[2].front(), repair.newCommonPoint);
  EXPECT_EQ(pages[1].boundaries[2].back(), repair.newCommonPoint);
  // The outer corners were already on the paper and must not be dragged along with the foot.
  EXPECT_EQ(pages[0].boundaries[2].back(), cv::Point2f(100, 400));
  EXPECT_EQ(pages[1].boundaries[2].front(), cv::Point2f(700, 400));
}

TEST(PairedBottomRepair, AStopEndsAsAFailureAndStaysInForce) {
  TableSpread spread = tableSpread(360);
  const DetectionResult before = spread.detection;
  const uint8_t cancel = 1;
  installProcessingControl(&cancel, 0, nullptr, nullptr);
  const PairedBottomRepair repair = repairPairedPaperBottom(spread.photo, spread.detection);
  // Unlike gutter retargeting, the repair catches the stop and returns normally with the old
  // boundaries. A caller learns of the stop from the next throwIfStopped(), which still throws.
  EXPECT_TRUE(repair.failed);
  EXPECT_EQ(repair.message, "Legacy paired material retained: Book processing cancelled");
  EXPECT_EQ(spread.detection.pages[0].boundaries, before.pages[0].boundaries);
  EXPECT_THROW(throwIfStopped(), ProcessingStopped);
  removeProcessingControl();
}

TEST(PairedBottomRepair, SamplingHelpers) {
  cv::Mat grey(4, 4, CV_8U, cv::Scalar(100));
  EXPECT_DOUBLE_EQ(sampleGreyFixed32(grey, {1.5, 1}), 100);
  // Half the weight falls on a pixel outside the image, which counts as 0: 0.5 * 0 + 0.5 * 100 =
  // 50. The same happens past the right border at x = 3.5.
  EXPECT_DOUBLE_EQ(sampleGreyFixed32(grey, {-0.5, 1}), 50);  // cell -1: the pixel outside is 0
  EXPECT_DOUBLE_EQ(sampleGreyFixed32(grey, {3.5, 3}), 50);
  EXPECT_DOUBLE_EQ(sampleGreyFixed32(grey, {1.51, 1}), 100);
  // An even count averages the two middle values, (2 + 3) / 2 = 2.5, and the input need not be
  // sorted.
  EXPECT_DOUBLE_EQ(medianOf({4, 1, 3, 2}), 2.5);
  EXPECT_DOUBLE_EQ(medianOf({5, 1, 3}), 3);
  const Polyline bent{{0, 0}, {10, 0}, {10, 100}};
  // The fraction counts vertices, not length: 0.25 of two segments is the middle of the first, (5,
  // 0). By length it would be 27.5 px along, at (10, 17.5). Fractions above 1 stop at the last
  // point.
  EXPECT_EQ(pointAtVertexFraction(bent, 0.25), cv::Point2f(5, 0));
  EXPECT_EQ(pointAtVertexFraction(bent, 2), cv::Point2f(10, 100));
  Polyline edge{{0, 0}, {0, 10}};
  // A point that lies back along the curve is refused and leaves it unchanged, as the final
  // comparison shows. The flag picks the end: true appends at the back, false inserts at the
  // front.
  EXPECT_FALSE(extendCurveEnd(edge, {0, 5}, true));
  EXPECT_TRUE(extendCurveEnd(edge, {0, 12}, true));
  EXPECT_TRUE(extendCurveEnd(edge, {0, -3}, false));
  EXPECT_EQ(edge, (Polyline{{0, -3}, {0, 0}, {0, 10}, {0, 12}}));
}

}  // namespace
}  // namespace quendal::bookscan
