// Picture outline repair over scripted page preparation and surfaces: which recesses are
// filled, when a page is skipped, when the repair is rejected and what it logs, and that the
// spine side keeps its detected shape; the recess test and the curve-end snap beside it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ScriptedSpreadStageServices.h"
#include "bookscan/native/pictures/PictureOutlineRepair.h"
#include "bookscan/preparation/DetectionExteriorRefinement.h"

namespace quendal::bookscan::native_spread {
namespace {

// Small enough that the expected notch and picture sizes below can be counted by hand. It must
// stay defined before the global photo image, which takes its size from it during initialisation.
const cv::Size kRepairPhoto(260, 200);
// Spans x 18 to 60 and y 70 to 130, so it covers the whole default notch (x 20 to 30, y 80 to 120)
// and starts two pixels outside the page's outer edge at x 20.
const cv::Rect kDefaultPicture(18, 70, 42, 60);
const cv::Rect kSmallPicture(18, 70, 22, 60);

// Page 1 spans x 20..120 and page 2 x 140..240, both y 50..150. Page 1's outer (left) edge
// has a rectangular notch `depth` pixels deep and `height` pixels tall from y = 80.
DetectionResult notchedSpread(int depth, int height) {
  DetectionResult detection;
  detection.valid = true;
  detection.needsReview = false;
  detection.sourceWidth = kRepairPhoto.width;
  detection.sourceHeight = kRepairPhoto.height;
  detection.method = "automatic";
  detection.message = "Two pages.";
  detection.pages = {rectanglePage({20, 50, 100, 100}), rectanglePage({140, 50, 100, 100})};
  detection.pages[0].boundaries[1][4].x -= 3;  // a spine side with a shape of its own
  // The inner edge is set apart from the boundary polylines so that a repair can be checked for
  // leaving it alone. Index 1 is the right side of page 1, the one that faces the spine.
  detection.pages[0].analysisInnerEdge = {{118, 50}, {118, 150}};
  detection.pages[0].analysisInnerEdgeIndex = 1;
  // Just the outline gets the notch: the boundary curves and the quad keep describing the full
  // rectangle. With depth 0 the outline stays as rectanglePage made it, which gives the convex
  // case.
  if (depth > 0)
    detection.pages[0].outline = {{20, 50},
                                  {120, 50},
                                  {120, 150},
                                  {20, 150},
                                  {20, 80.0f + height},
                                  {20.0f + depth, 80.0f + height},
                                  {20.0f + depth, 80},
                                  {20, 80}};
  return detection;
}

cv::Mat repairPictures(const cv::Rect& picture) {
  cv::Mat mask = cv::Mat::zeros(kRepairPhoto, CV_8U);
  mask(picture).setTo(255);
  return mask;
}

// Float coordinates are compared exactly, since an untouched detection must come back bit for bit.
// The analysis inner edge and the review flags are not part of the comparison; the filling test
// checks the inner edge itself.
bool sameRepairPages(const DetectionResult& a, const DetectionResult& b) {
  if (a.pages.size() != b.pages.size() || a.method != b.method || a.message != b.message)
    return false;
  for (size_t i = 0; i < a.pages.size(); ++i) {
    if (a.pages[i].outline != b.pages[i].outline ||
        a.pages[i].boundaries != b.pages[i].boundaries || a.pages[i].quad != b.pages[i].quad)
      return false;
  }
  return true;
}

// A uniform white photo carries no detail, so the cases differ in their outline, picture mask and
// scripted services, not in image content.
const cv::Mat kRepairPhotoImage(kRepairPhoto, CV_8UC3, cv::Scalar::all(255));

TEST(PictureOutlineRepair, FillsAPictureRecessAndKeepsTheSpineSide) {
  ScriptedSpreadStageServices services;
  const DetectionResult input = notchedSpread(10, 40);
  DetectionResult detection = input;
  repairPictureOutline(services, kRepairPhotoImage, repairPictures(kDefaultPicture), detection);
  EXPECT_EQ(detection.method, "automatic-illustrated-outline-repair");
  EXPECT_EQ(detection.message,
            "Two pages. Interior picture evidence repaired an automatic paper-outline recess.");
  // The point (25, 100) is the middle of the notch, outside the input outline. With the last
  // argument false the polygon test returns just a sign, and 0 or more means inside or on the
  // edge.
  EXPECT_GE(cv::pointPolygonTest(detection.pages[0].outline, {25, 100}, false), 0);
  // This side has the three-pixel kink set in notchedSpread, so a repair that rebuilt the spine as
  // a straight line would fail here.
  EXPECT_EQ(detection.pages[0].boundaries[1], input.pages[0].boundaries[1]);
  EXPECT_EQ(detection.pages[0].analysisInnerEdge, input.pages[0].analysisInnerEdge);
  EXPECT_EQ(detection.pages[0].analysisInnerEdgeIndex, 1);
  // The curves beside the spine end on it.
  EXPECT_EQ(detection.pages[0].boundaries[0].back(), input.pages[0].boundaries[1].front());
  EXPECT_EQ(detection.pages[0].boundaries[2].front(), input.pages[0].boundaries[1].back());
  EXPECT_EQ(detection.pages[1].outline, input.pages[1].outline);
  EXPECT_EQ(detection.pages[1].boundaries, input.pages[1].boundaries);
  // A successful repair prepares the filled page once and still runs the exterior refinement once.
  // The counts tell the outcomes apart: a rejected repair ends with no refinement, and a page with
  // nothing to fill gets refinement without preparation.
  EXPECT_EQ(services.calls.prepare, 1);
  EXPECT_EQ(services.calls.refine, 1);
}

TEST(PictureOutlineRepair, LeavesDetectionsItCannotRepairUntouched) {
  DetectionResult onePage = notchedSpread(10, 40);
  onePage.pages.pop_back();
  DetectionResult partial = notchedSpread(10, 40);
  partial.partial = true;
  const DetectionResult twoPages = notchedSpread(10, 40);
  const struct {
    const char* what;
    const DetectionResult& detection;
    cv::Mat pictures;
  } cases[] = {{"one page", onePage, repairPictures(kDefaultPicture)},
               {"partial", partial, repairPictures(kDefaultPicture)},
               {"no pictures", twoPages, cv::Mat()}};
  // These inputs are turned away before either service is used, hence both counts are 0. The
  // repair works in place, so each case runs on a copy and is compared with its source.
  for (const auto& c : cases) {
    ScriptedSpreadStageServices services;
    DetectionResult detection = c.detection;
    repairPictureOutline(services, kRepairPhotoImage, c.pictures, detection);
    EXPECT_TRUE(sameRepairPages(detection, c.detection)) << c.what;
    EXPECT_EQ(services.calls.refine, 0) << c.what;
    EXPECT_EQ(services.calls.prepare, 0) << c.what;
  }
}

TEST(PictureOutlineRepair, RecessesOutsideTheRulesGetOnlyTheExteriorRefinement) {
  DetectionResult nearerOther = notchedSpread(10, 40);
  // Just the quad of page 2 moves. Its centre is now (30, 100), close to the notch's centre near
  // (25, 100), while the centre of page 1 stays at (70, 100), so the recess is attributed to the
  // other page.
  nearerOther.pages[1].quad = {cv::Point2f(25, 90), {35, 90}, {35, 110}, {25, 110}};
  cv::Mat halfPictures = repairPictures(kDefaultPicture);
  {
    // Page 1 holds exactly half of all picture pixels: the rest lies on page 2.
    cv::Mat outline = filledPolygon(kRepairPhoto, notchedSpread(10, 40).pages[0].outline);
    const int held = cv::countNonZero(outline & halfPictures);
    // Adding 2 * held - total pixels elsewhere makes the total exactly 2 * held. Here the mask has
    // 2520 pixels and the notched page holds 2010 of them, so 1500 are added and page 1 holds 2010
    // of 4020. Exactly half is not enough for a repair.
    int missing = 2 * held - cv::countNonZero(halfPictures);
    // Rows of 80 pixels from y 60 are filled until the count runs out, 18 full rows and part of a
    // nineteenth for 1500 pixels. They lie inside page 2 and so add nothing to page 1's share.
    for (int y = 60; missing > 0; ++y)
      for (int x = 150; x < 230 && missing > 0; ++x, --missing) halfPictures.at<uchar>(y, x) = 255;
  }
  // The 16 % case has a notch of 40 by 60, about 2400 of the page's 10000 square pixels. The 7 %
  // case has a mask of only 4 by 40, or 160 pixels.
  const struct {
    const char* what;
    DetectionResult detection;
    cv::Mat pictures;
  } cases[] = {
      {"convex", notchedSpread(0, 0), repairPictures(kDefaultPicture)},
      {"nearer the other page", nearerOther, repairPictures(kDefaultPicture)},
      {"31 pixels", notchedSpread(1, 32), repairPictures(kSmallPicture)},
      {"above 16 %", notchedSpread(40, 60), repairPictures({15, 60, 75, 80})},
      {"half of the pictures", notchedSpread(10, 40), halfPictures},
      {"pictures below 7 %", notchedSpread(10, 40), repairPictures({18, 80, 4, 40})},
  };
  for (const auto& c : cases) {
    ScriptedSpreadStageServices services;
    DetectionResult detection = c.detection;
    repairPictureOutline(services, kRepairPhotoImage, c.pictures, detection);
    EXPECT_TRUE(sameRepairPages(detection, c.detection)) << c.what;
    EXPECT_EQ(services.calls.prepare, 0) << c.what;
    EXPECT_EQ(services.calls.refine, 1) << c.what;
  }
  ScriptedSpreadStageServices services;
  // The filled outline includes its border, so a notch one pixel deep and h tall lacks the h - 1
  // pixels strictly between its ends. Height 32 gives the 31 pixels refused above, and height 33
  // gives 32, the smallest recess shown to be repaired.
  DetectionResult detection = notchedSpread(1, 33);
  repairPictureOutline(services, kRepairPhotoImage, repairPictures(kSmallPicture), detection);
  EXPECT_EQ(detection.method, "automatic-illustrated-outline-repair") << "32 pixels";
}

// Runs the default repair and returns what it wrote to standard error. The environment belongs to
// the whole process, so the variable is cleared again afterwards, and the capture must be closed
// before another one starts.
std::string rejectionLog(const ScriptedSpreadStageServices& services, DetectionResult& detection,
                         bool profile) {
  if (profile)
    ::setenv("QUENDAL_BOOKSCAN_PROFILE", "", 1);
  else
    ::unsetenv("QUENDAL_BOOKSCAN_PROFILE");
  ::testing::internal::CaptureStderr();
  repairPictureOutline(services, kRepairPhotoImage, repairPictures(kDefaultPicture), detection);
  ::unsetenv("QUENDAL_BOOKSCAN_PROFILE");
  return ::testing::internal::GetCapturedStderr();
}

TEST(PictureOutlineRepair, RejectedRepairsLeaveTheDetectionAndLogOnlyWhenProfiling) {
  const DetectionResult input = notchedSpread(10, 40);
  const cv::Mat notched = filledPolygon(kRepairPhoto, input.pages[0].outline);
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas cannot capture anything; the notched page mask
    // reaches them as an argument instead.
    void (*script)(ScriptedSpreadStageServices&, const cv::Mat& notched);
    std::string line;
    int refine;
  };
  // The three cases stop the repair at different points: in preparation, at the check that the
  // fitted page covers the picture, and in building the surface. For the second, the scripted
  // support is the unrepaired page, which still lacks the notch.
  const Case cases[] = {
      {"preparation fails",
       [](ScriptedSpreadStageServices& s, const cv::Mat&) { s.prepareFailure = "Outline folds"; },
       "BOOKSCAN_PICTURE_OUTLINE rejected: Outline folds\n", 0},
      {"surface omits the picture",
       [](ScriptedSpreadStageServices& s, const cv::Mat& notchedSupport) {
         s.supports = {notchedSupport};
       },
       "BOOKSCAN_PICTURE_OUTLINE rejected: fitted page omits picture support\n", 0},
      {"surface folds",
       [](ScriptedSpreadStageServices& s, const cv::Mat&) {
         s.composeFailure = "No nonfolding physical page surface: folded";
       },
       "BOOKSCAN_PICTURE_OUTLINE rejected: No nonfolding physical page surface: folded\n", 0},
  };
  for (const Case& c : cases) {
    // The outcome must not depend on profiling; only the log may differ.
    for (const bool profile : {false, true}) {
      ScriptedSpreadStageServices services;
      c.script(services, notched);
      DetectionResult detection = input;
      const std::string log = rejectionLog(services, detection, profile);
      EXPECT_TRUE(sameRepairPages(detection, input)) << c.what;
      EXPECT_EQ(services.calls.refine, c.refine) << c.what;
      if (profile) {
        // The line is searched for rather than compared with the whole log, so other output on
        // standard error does not break the test.
        EXPECT_NE(log.find(c.line), std::string::npos) << c.what << ": " << log;
      } else {
        EXPECT_EQ(log.find("BOOKSCAN_PICTURE_OUTLINE"), std::string::npos) << c.what;
      }
    }
  }
  ScriptedSpreadStageServices services;
  DetectionResult noSpine = input;
  // One point does not make a curve, so there is no spine side to keep and the detection has to
  // come back as it was.
  noSpine.pages[0].boundaries[1].resize(1);
  DetectionResult detection = noSpine;
  repairPictureOutline(services, kRepairPhotoImage, repairPictures(kDefaultPicture), detection);
  EXPECT_TRUE(sameRepairPages(detection, noSpine));
  EXPECT_EQ(services.calls.refine, 0);
}

TEST(PaperOutlineRecess, SeesDeepBendsOffTheSpineSideOnly) {
  // The sides run clockwise from the top, so the spine is side 1 of page 0 and side 3 of page 1,
  // where even a 30-pixel bend is ignored. Elsewhere the limit for these 100-pixel pages lies
  // between 5.4 and 5.6. A negative depth bulges outwards and is no recess.
  const struct {
    size_t page;
    int side;
    float depth;
    bool recess;
  } cases[] = {{0, 1, 30, false},  {1, 3, 30, false},  {0, 3, 5.6f, true}, {0, 3, 5.4f, false},
               {1, 1, 5.6f, true}, {0, 0, 5.6f, true}, {1, 2, 5.6f, true}, {0, 2, -30, false}};
  for (const auto& c : cases) {
    DetectionResult detection = notchedSpread(0, 0);
    PageGeometry& page = detection.pages[c.page];
    Polyline& curve = page.boundaries[c.side];
    // Inwards is to the right of a clockwise curve's direction.
    const cv::Point2f direction = curve.back() - curve.front();
    // For the top side, direction (100, 0) gives (0, 1), down into the page as image y grows
    // downwards. For the left side, which runs upwards, (0, -100) gives (1, 0).
    const cv::Point2f inside = cv::Point2f(-direction.y, direction.x) / cv::norm(direction);
    curve[curve.size() / 2] += inside * c.depth;
    EXPECT_EQ(hasPaperOutlineRecess(detection), c.recess)
        << "page " << c.page << " side " << c.side << " depth " << c.depth;
  }
  EXPECT_FALSE(hasPaperOutlineRecess(notchedSpread(0, 0)));
}

TEST(SnapCurveEnd, MovesTheEndWithASmoothFallOff) {
  Polyline nine(9, cv::Point2f(0, 0));
  // On nine points the fall-off reaches no neighbour, so the end alone jumps to the target.
  bendPolylineEnd(nine, {4, 8}, false);
  EXPECT_EQ(nine.back(), cv::Point2f(4, 8));
  for (size_t i = 0; i + 1 < nine.size(); ++i) EXPECT_EQ(nine[i], cv::Point2f(0, 0)) << i;

  Polyline twenty(20, cv::Point2f(1, 1));
  bendPolylineEnd(twenty, {3, 1}, true);
  // The weights are 1 - (3t² - 2t³) at t = i / 4: t = 0.25 gives 1 - 0.15625 = 0.84375. The front
  // moves by 2 in x, so the first four x values become 3, 2.6875, 2 and 1.3125, and the fifth
  // point is already at rest.
  const float weights[] = {1, 0.84375f, 0.5f, 0.15625f};
  for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(twenty[i].x, 1 + 2 * weights[i]) << i;
  for (size_t i = 4; i < 20; ++i) EXPECT_EQ(twenty[i], cv::Point2f(1, 1)) << i;
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
