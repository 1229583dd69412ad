/*
 * Checks the resizing, blending and auditing of camera maps, float pairs that give the source
 * photo position shown by an output pixel. The scenes use affine or gently bowed maps, so the
 * expected moves, scales and coverages can be worked out by hand. The two blends are
 * complementary: one moves the pictures towards a candidate map, the other moves the text and
 * holds the pictures still. The audit then compares a candidate with its base and gives a verdict
 * as an exact reason string plus figures. The tests share no mutable state, as they build their
 * own scenes.
 */
#include <gtest/gtest.h>

#include <limits>

#include "CameraMapScenes.h"
#include "bookscan/native/camera_map/MixedPageGeometry.h"

namespace quendal::bookscan::native_spread {
namespace {

using scenes::affineMap;
using scenes::assertionOf;
using scenes::cameraMap;

// A smooth, bowed map whose corners sit on whole pixels.
cv::Mat bowedMap(cv::Size size) {
  // Both bow terms vanish at the corners, so for any size these are (40, 20), (340, 20), (40, 520)
  // and (340, 520), values that a float holds exactly.
  return cameraMap(size, [&](int x, int y) {
    const float u = x / float(size.width - 1), v = y / float(size.height - 1);
    return cv::Point2f(40 + 300 * u + 12 * std::sin(CV_PI * v) * u * (1 - u) * 4,
                       20 + 500 * v + 9 * std::sin(CV_PI * u));
  });
}

TEST(ResizeCameraMap, KeepsCornersAndItsOwnSize) {
  const cv::Mat map = bowedMap({41, 57});
  // Resizing to the map's own size must change no value at all. The audit tests below rely on it
  // when they edit single nodes of a lattice-sized map.
  EXPECT_EQ(cv::norm(resizeCameraMap(map, map.size()), map, cv::NORM_INF), 0);
  // The smallest size the precondition admits, one that grows both sides, and one that stretches
  // the width while it shrinks the height.
  for (const cv::Size size : {cv::Size(2, 2), cv::Size(65, 97), cv::Size(300, 17)}) {
    SCOPED_TRACE(size);
    const cv::Mat resized = resizeCameraMap(map, size);
    ASSERT_EQ(resized.size(), size);
    ASSERT_EQ(resized.type(), CV_32FC2);
    const int r = size.height - 1, c = size.width - 1;
    // Exact equality holds only if the first and last nodes land on each other, a scale of (new -
    // 1) / (old - 1). Scaling by new / old would shift the corners.
    EXPECT_EQ(resized.at<cv::Point2f>(0, 0), map.at<cv::Point2f>(0, 0));
    EXPECT_EQ(resized.at<cv::Point2f>(0, c), map.at<cv::Point2f>(0, 40));
    EXPECT_EQ(resized.at<cv::Point2f>(r, 0), map.at<cv::Point2f>(56, 0));
    EXPECT_EQ(resized.at<cv::Point2f>(r, c), map.at<cv::Point2f>(56, 40));
  }
  // Halfway between nodes: their mean, the values not rescaled.
  const cv::Mat doubled = resizeCameraMap(map, {81, 113});
  // 41 to 81 columns and 57 to 113 rows are both a factor of 80 / 40 = 112 / 56 = 2, so output row
  // 6, column 15 reads source row 3, column 7.5.
  const cv::Point2f mean = (map.at<cv::Point2f>(3, 7) + map.at<cv::Point2f>(3, 8)) * 0.5f;
  EXPECT_LE(cv::norm(doubled.at<cv::Point2f>(6, 15) - mean), 1e-4);
}

TEST(MixedPageGeometry, RefusesBadInputsWithTheirAssertions) {
  const cv::Mat map = affineMap({20, 10}), mask = cv::Mat::zeros(10, 20, CV_8U);
  // These strings are matched character for character, spaces included, so even reformatting the
  // asserted expression in the implementation means editing them here.
  const std::string resize =
      "source.type()==CV_32FC2 && source.cols>1 && source.rows>1 && size.width>1 && "
      "size.height>1";
  const std::string bounded =
      "base.type()==CV_32FC2&&base.size()==candidate.size()&&base.size()==pictureMask.size()&&"
      "pictureMask.type()==CV_8U";
  const std::string prot =
      "base.type()==CV_32FC2&&base.size()==refined.size()&&base.size()==pictureMask.size()&&"
      "pictureMask.type()==CV_8U";
  struct Case {
    const char* name;
    // Wrapped in a function so that the throwing call runs inside assertionOf and not while the
    // table is being built. The lambdas hold references to map and mask, which outlive the loop.
    std::function<void()> call;
    std::string condition, function;
  } cases[] = {
      {"resize a one-column map",
       [&] {
         resizeCameraMap(affineMap({1, 10}), {5, 5});
       },
       resize, "quendal::bookscan::native_spread::resizeCameraMap"},
      {"resize to one row",
       [&] {
         resizeCameraMap(map, {5, 1});
       },
       resize, "quendal::bookscan::native_spread::resizeCameraMap"},
      {"resize a CV_64FC2 map",
       [&] {
         cv::Mat wide;
         // Size and values stay valid, so the element type alone trips the condition.
         map.convertTo(wide, CV_64FC2);
         resizeCameraMap(wide, {5, 5});
       },
       resize, "quendal::bookscan::native_spread::resizeCameraMap"},
      {"bounded, candidate of another size",
       [&] {
         boundedIllustrationMap(map, affineMap({20, 11}), mask, 1);
       },
       bounded, "quendal::bookscan::native_spread::boundedIllustrationMap"},
      {"bounded, mask of another type",
       [&] { boundedIllustrationMap(map, map, cv::Mat::zeros(10, 20, CV_16U), 1); }, bounded,
       "quendal::bookscan::native_spread::boundedIllustrationMap"},
      {"protected, mask of another size",
       [&] { protectedMixedTextMap(map, map, cv::Mat::zeros(10, 21, CV_8U), 1); }, prot,
       "quendal::bookscan::native_spread::protectedMixedTextMap"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string function;
    EXPECT_EQ(assertionOf(c.call, &function), c.condition);
    EXPECT_EQ(function, c.function);
  }
}

// 200 x 150 output, a picture in the middle.
struct BlendScene {
  cv::Mat base = affineMap({200, 150});
  // The picture covers columns 80 to 119 and rows 60 to 89, and the distances in the tests below
  // count from these edges.
  cv::Mat mask = [] {
    cv::Mat m = cv::Mat::zeros(150, 200, CV_8U);
    m(cv::Rect(80, 60, 40, 30)).setTo(255);
    return m;
  }();
  // The addition allocates a new matrix, so base stays unchanged as the reference that moveAt
  // subtracts.
  cv::Mat moved(cv::Point2f by) const { return base + cv::Scalar(by.x, by.y); }
  cv::Point2f moveAt(const cv::Mat& map, int x, int y) const {
    return map.at<cv::Point2f>(y, x) - base.at<cv::Point2f>(y, x);
  }
};

TEST(BoundedIllustrationMap, TakesTheCandidateOnThePicturesOnly) {
  const BlendScene scene;
  // This move is 5.83 pixels long, just under the cap of 0.03 * 200 = 6, so the blend does not
  // shorten it and the full value can be expected.
  const cv::Mat candidate = scene.moved({5, 3});
  // Zero weight and an empty mask must each give the base back bit for bit, not merely closely.
  EXPECT_EQ(cv::norm(boundedIllustrationMap(scene.base, candidate, scene.mask, 0), scene.base,
                     cv::NORM_INF),
            0);
  EXPECT_EQ(
      cv::norm(boundedIllustrationMap(scene.base, candidate, cv::Mat::zeros(150, 200, CV_8U), 1),
               scene.base, cv::NORM_INF),
      0);
  const cv::Mat full = boundedIllustrationMap(scene.base, candidate, scene.mask, 1);
  EXPECT_LE(cv::norm(scene.moveAt(full, 100, 75) - cv::Point2f(5, 3)), 1e-5);
  // R = 24: 30 pixels right of the picture, and on the map border, the base stays.
  EXPECT_EQ(scene.moveAt(full, 150, 75), cv::Point2f(0, 0));
  EXPECT_EQ(scene.moveAt(full, 100, 0), cv::Point2f(0, 0));
  // Inside the fade, part of the move in the candidate's direction.
  const cv::Point2f fading = scene.moveAt(full, 119 + 12, 75);
  // 12 pixels past the last picture column is half of R, so the strength must be well between none
  // and full. The loose bounds leave the shape of the fade free.
  EXPECT_GT(fading.x, 0.2 * 5);
  EXPECT_LT(fading.x, 0.8 * 5);
  // 3 / 5: both components fade by the same factor, so the direction is kept.
  EXPECT_NEAR(fading.y / fading.x, 0.6, 1e-5);
  const cv::Mat half = boundedIllustrationMap(scene.base, candidate, scene.mask, 0.5);
  EXPECT_LE(cv::norm(scene.moveAt(half, 100, 75) - cv::Point2f(2.5f, 1.5f)), 1e-5);
}

TEST(BoundedIllustrationMap, AFarMoveStopsAtThreePercentOfTheLongSide) {
  const BlendScene scene;
  const cv::Mat far = boundedIllustrationMap(scene.base, scene.moved({300, 400}), scene.mask, 1);
  const cv::Point2f move = scene.moveAt(far, 100, 75);
  // The asked move is 500 pixels long and is cut to 6, about (3.6, 4.8). Scaling the whole vector
  // keeps the ratio at 0.75, where clamping each component would give 1.
  EXPECT_NEAR(cv::norm(move), 0.03 * 200, 1e-4);
  EXPECT_NEAR(move.x / move.y, 0.75, 1e-5) << "towards the candidate";
}

TEST(ProtectedMixedTextMap, KeepsPicturesAndTheBorder) {
  const BlendScene scene;
  // 2.24 pixels long, below this blend's cap of 3.6, so the weight alone sets the expected move.
  const cv::Mat refined = scene.moved({2, 1});
  for (const double weight : {1.0, 0.5, 0.25}) {
    SCOPED_TRACE(weight);
    const cv::Mat blended = protectedMixedTextMap(scene.base, refined, scene.mask, weight);
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 200; ++x) {
        const bool kept = scene.moveAt(blended, x, y) == cv::Point2f(0, 0);
        // Compared exactly, since a picture or border pixel may not move by even a rounding error.
        // The assertion ends the test at the first moved pixel instead of reporting thousands.
        if (scene.mask.at<uint8_t>(y, x) || x == 0 || y == 0 || x == 199 || y == 149) {
          ASSERT_TRUE(kept) << x << ", " << y;
        }
      }
    // Text 12 pixels and more from the pictures and the border takes the refined map.
    EXPECT_LE(cv::norm(scene.moveAt(blended, 30, 30) - cv::Point2f(2, 1) * float(weight)), 1e-5);
  }
  // No pictures: all the text away from the border moves.
  const cv::Mat open =
      protectedMixedTextMap(scene.base, refined, cv::Mat::zeros(150, 200, CV_8U), 1);
  // The same point lies inside the picture in scene.mask. With that picture gone it takes the
  // whole move.
  EXPECT_LE(cv::norm(scene.moveAt(open, 100, 75) - cv::Point2f(2, 1)), 1e-5);
  // The cap: 1.8 % of the long side.
  const cv::Mat far = protectedMixedTextMap(scene.base, scene.moved({0, 50}), scene.mask, 1);
  EXPECT_NEAR(scene.moveAt(far, 30, 30).y, 0.018 * 200, 1e-4);
}

// A 768-pixel source (the coverage canvas is the source itself), a page mapped onto
// [100, 600] x [100, 600].
struct AuditScene {
  // Must stay declared before paper and pictures: members are initialized in declaration order,
  // and rectangles() reads source.
  cv::Size source{768, 768};
  cv::Mat base = affineMap({501, 501}, 1, {100, 100});
  cv::Mat paper = rectangles({{150, 150, 400, 400}});
  cv::Mat pictures = rectangles({{300, 300, 100, 80}});
  cv::Mat rectangles(const std::vector<cv::Rect>& boxes) const {
    cv::Mat mask = cv::Mat::zeros(source, CV_8U);
    // Overlapping boxes merge. A box must lie wholly within the source, or OpenCV throws when
    // taking the region.
    for (const cv::Rect& box : boxes) mask(box).setTo(255);
    return mask;
  }
};

// The lattice the audit itself uses, 65 columns by 97 rows, over the same page.
cv::Mat auditLattice() {
  // Neighbouring nodes are 500 / 64 = 7.8125 pixels apart across and 500 / 96 = 5.21 down.
  return cameraMap({65, 97}, [](int c, int r) {
    return cv::Point2f(100 + 500.0f * c / 64, 100 + 500.0f * r / 96);
  });
}

TEST(MixedPageAudit, AMapAgainstItselfIsComplete) {
  const AuditScene scene;
  const MixedPageMapAudit audit =
      auditMixedPageMap(scene.base, scene.base, scene.paper, scene.pictures);
  EXPECT_TRUE(audit.accepted);
  EXPECT_EQ(audit.reason, "complete pictures and bounded page scale");
  EXPECT_EQ(audit.maxDisplacement, 0);
  EXPECT_NEAR(audit.minScale, 1, 1e-6);
  EXPECT_NEAR(audit.maxScale, 1, 1e-6);
  EXPECT_EQ(audit.paperCoverage, 1);
  EXPECT_EQ(audit.pictureCoverage, 1);
  const MixedPageMapAudit noPictures =
      auditMixedPageMap(scene.base, scene.base, scene.paper, cv::Mat::zeros(scene.source, CV_8U));
  // With no picture pixels to cover, the coverage counts as 1 and not as 0, so a page of pure text
  // can pass.
  EXPECT_TRUE(noPictures.accepted);
  EXPECT_EQ(noPictures.pictureCoverage, 1);
}

TEST(MixedPageAudit, VerdictsOnBrokenMaps) {
  const AuditScene scene;
  const double inf = std::numeric_limits<double>::infinity();
  // Cloned because copies of a cv::Mat share their pixels; without it the NaN would also enter the
  // base used by the other cases.
  cv::Mat nan = scene.base.clone();
  // Index 250 is exactly lattice column 32 (32 * 7.8125) and row 48, so the NaN sits on a lattice
  // node as well.
  nan.at<cv::Point2f>(250, 250).x = std::numeric_limits<float>::quiet_NaN();
  cv::Mat turned = auditLattice();
  // Swapping two neighbours in a row makes the edge between them run backwards, which turns a cell
  // over.
  std::swap(turned.at<cv::Point2f>(10, 10), turned.at<cv::Point2f>(10, 11));
  cv::Mat outside = auditLattice();
  outside.at<cv::Point2f>(96, 64) = {4 * 768 + 1, 600};
  cv::Mat justInside = auditLattice();
  // The limit itself, 3072, is still accepted, while 3073 above is not.
  justInside.at<cv::Point2f>(96, 64) = {4 * 768, 600};
  cv::Mat doubleMap;
  scene.base.convertTo(doubleMap, CV_64FC2);
  // Nodes run from -25 to 725, so the page grows about its own centre: node 250 stays at 350, as
  // in the base.
  const cv::Mat grown = affineMap({501, 501}, 1.5f, {-25, -25});
  struct Case {
    const char* name;
    cv::Mat candidate, base, paper, pictures;
    const char* reason;
    // Infinity marks inputs rejected before any scale was measured; a finite value was measured
    // before the verdict.
    double minScale;
  } cases[] = {
      {"one NaN", nan, scene.base, scene.paper, scene.pictures, "nonfinite mixed-page map", inf},
      {"masks of two sizes", scene.base, scene.base, scene.paper, cv::Mat::zeros(700, 768, CV_8U),
       "invalid mixed-page map", inf},
      {"a paper mask of another type", scene.base, scene.base, cv::Mat(scene.source, CV_16U),
       scene.pictures, "invalid mixed-page map", inf},
      {"a candidate of another type", doubleMap, scene.base, scene.paper, scene.pictures,
       "invalid mixed-page map", inf},
      {"an empty candidate", cv::Mat(), scene.base, scene.paper, scene.pictures,
       "invalid mixed-page map", inf},
      {"a base of another size", scene.base, affineMap({500, 501}), scene.paper, scene.pictures,
       "invalid mixed-page map", inf},
      {"a turned cell", turned, auditLattice(), scene.paper, scene.pictures,
       "folded mixed-page map", 0.5},
      {"a turned base", auditLattice(), turned, scene.paper, scene.pictures,
       "folded mixed-page map", 0.5},
      {"a node 4 widths out", outside, auditLattice(), scene.paper, scene.pictures,
       "mixed map leaves source", 1},
      {"a node at 4 widths", justInside, auditLattice(), scene.paper, scene.pictures,
       "complete pictures and bounded page scale", 1},
      {"grown by half", grown, scene.base, scene.paper, scene.pictures,
       "unstable mixed-page scale or displacement", 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MixedPageMapAudit audit = auditMixedPageMap(c.candidate, c.base, c.paper, c.pictures);
    EXPECT_EQ(audit.reason, c.reason);
    EXPECT_EQ(audit.accepted, std::string(c.reason) == "complete pictures and bounded page scale");
    // Infinity needs an exact comparison, because EXPECT_NEAR would subtract infinity from itself
    // and fail on the NaN.
    if (std::isinf(c.minScale)) {
      EXPECT_EQ(audit.minScale, inf);
    } else {
      EXPECT_NEAR(audit.minScale, c.minScale, 1e-4);
    }
    // Coverage is measured after the validity, fold and range checks, so their verdicts leave both
    // figures at 0. The scale verdict is exempt.
    if (!audit.accepted && audit.reason != "unstable mixed-page scale or displacement") {
      EXPECT_EQ(audit.paperCoverage, 0);
      EXPECT_EQ(audit.pictureCoverage, 0);
    }
  }
}

// The folded verdict keeps the statistics up to the folded cell: the turned cell's own
// displacement, but not its scales.
TEST(MixedPageAudit, AFoldKeepsTheStatisticsSoFar) {
  const AuditScene scene;
  cv::Mat turned = auditLattice();
  // The node moves to x = 97, left of its neighbour at 100, so the very first cell folds and no
  // scale has been recorded yet.
  turned.at<cv::Point2f>(0, 1) = turned.at<cv::Point2f>(0, 0) - cv::Point2f(3, 0);
  const MixedPageMapAudit audit =
      auditMixedPageMap(turned, auditLattice(), scene.paper, scene.pictures);
  EXPECT_EQ(audit.reason, "folded mixed-page map");
  EXPECT_EQ(audit.maxDisplacement, 0) << "node (0, 0) is where it was";
  EXPECT_EQ(audit.minScale, std::numeric_limits<double>::infinity());
  EXPECT_EQ(audit.maxScale, 0);
}

// Erosion takes one pixel off each side. Passing: 197 * 100 = 19700 covered plus 3 * 100 = 300
// outside, 19700 / 20000. Failing: 147 * 67 = 9849 covered plus 1 * 151 outside, 9849 / 10000.
TEST(MixedPageAudit, PaperCoverageThreshold) {
  const AuditScene scene;
  // Eroded paper of 20000 pixels, 300 of them right of the map's x = 600: 0.985 exactly.
  const cv::Mat passing = scene.rectangles({{200, 199, 199, 102}, {649, 199, 5, 102}});
  // Eroded paper of 10000 pixels, 151 of them below the map's y = 600: 0.9849.
  const cv::Mat failing = scene.rectangles({{200, 200, 149, 69}, {300, 610, 3, 153}});
  const cv::Mat none = cv::Mat::zeros(scene.source, CV_8U);
  const MixedPageMapAudit pass = auditMixedPageMap(scene.base, scene.base, passing, none);
  // Exactly on the threshold, so the comparison in the audit must include equality.
  EXPECT_EQ(pass.paperCoverage, 0.985);
  EXPECT_TRUE(pass.accepted) << pass.reason;
  const MixedPageMapAudit fail = auditMixedPageMap(scene.base, scene.base, failing, none);
  EXPECT_DOUBLE_EQ(fail.paperCoverage, 0.9849);
  EXPECT_FALSE(fail.accepted);
  EXPECT_EQ(fail.reason, "source paper or picture cropped");
  // A picture cut by the map's edge fails at far less: 99.5 % of it must be covered.
  const MixedPageMapAudit cut =
      auditMixedPageMap(scene.base, scene.base, scene.rectangles({{150, 150, 600, 400}}),
                        scene.rectangles({{560, 300, 100, 100}}));
  // The picture spans columns 560 to 659 and the map ends at 600, so roughly two fifths are
  // covered. Paper and pictures share one reason, hence the direct look at the picture figure.
  EXPECT_LT(cut.pictureCoverage, 0.995);
  EXPECT_EQ(cut.reason, "source paper or picture cropped");
}

// The canvas of the coverage test: node points rounded half to even, and a paper mask whose rim
// on the photo's border stays paper (the erosion's border never erodes).
TEST(MixedPageAudit, CanvasRoundingAndTheUnerodedBorder) {
  const AuditScene scene;
  const cv::Mat none = cv::Mat::zeros(scene.source, CV_8U);
  // The last lattice column at x = 600.5 lands on 600: of the eroded paper's columns 596 .. 601,
  // five are covered.
  const cv::Mat halfway = cameraMap({65, 97}, [](int c, int r) {
    // Rounding halves up would put this column on 601, cover all six paper columns and give 1.
    return cv::Point2f(100 + 500.5f * c / 64, 100 + 500.0f * r / 96);
  });
  const MixedPageMapAudit rounded =
      auditMixedPageMap(halfway, halfway, scene.rectangles({{595, 200, 8, 100}}), none);
  EXPECT_DOUBLE_EQ(rounded.paperCoverage, 5.0 / 6);
  // Paper over the whole photo, a map over all of it but its outermost pixels.
  const cv::Mat inner = cameraMap(
      {65, 97}, [](int c, int r) { return cv::Point2f(1 + 765.0f * c / 64, 1 + 765.0f * r / 96); });
  const MixedPageMapAudit rim =
      auditMixedPageMap(inner, inner, cv::Mat(scene.source, CV_8U, cv::Scalar(255)), none);
  // The map covers pixels 1 to 766 both ways. If the erosion also ate the rim, the paper would
  // shrink to those same 766 * 766 pixels and the coverage would read 1.
  EXPECT_DOUBLE_EQ(rim.paperCoverage, 766.0 * 766 / (768.0 * 768));
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
