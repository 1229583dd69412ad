// The classical path on rendered spreads with known geometry: curved pages, perspective,
// quarter turns, shaded gutters and textured tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "BookSpreads.h"
#include "bookscan/detection/BookDetector.h"

namespace quendal::bookscan {
namespace {

using testing::SpreadTruth;

// The mean of the corners does not depend on which one comes first, so pages can be paired before
// their corner order is known.
cv::Point2f centre(const std::array<cv::Point2f, 4>& quad) {
  return (quad[0] + quad[1] + quad[2] + quad[3]) * 0.25f;
}

// The largest corner distance, over the cyclic orders of the truth's corners that best fit.
double cornerError(const std::array<cv::Point2f, 4>& found,
                   const std::array<cv::Point2f, 4>& truth) {
  // Each start offset r is scored by its worst corner and the smallest score wins. A found quad
  // that begins at the truth's corner 1 scores 0 at r = 1. Corners listed in the opposite
  // direction are not matched.
  double best = HUGE_VAL;
  for (int r = 0; r < 4; ++r) {
    double worst = 0;
    for (int i = 0; i < 4; ++i) worst = std::max(worst, cv::norm(found[i] - truth[(i + r) % 4]));
    best = std::min(best, worst);
  }
  return best;
}

// The cross product over the length gives the distance to the endless line, so a and b must
// differ.
double distanceToLine(cv::Point2f p, cv::Point2f a, cv::Point2f b) {
  const cv::Point2f d = b - a;
  return std::abs(d.x * (p.y - a.y) - d.y * (p.x - a.x)) / cv::norm(d);
}

struct SpreadFigures {
  // The infinite defaults make an unmeasured figure fail any upper limit.
  bool split = false;
  double cornerShare = HUGE_VAL;  // of the photo's diagonal
  double spineShare = HUGE_VAL;   // of the spread's width
};

SpreadFigures measure(const DetectionResult& result, const SpreadTruth& truth) {
  SpreadFigures figures;
  figures.split = result.valid && result.pages.size() == 2;
  if (!figures.split) return figures;
  const double diagonal = std::hypot(truth.photo.cols, truth.photo.rows);
  double corners = 0;
  bool matched[2] = {false, false};
  for (const PageGeometry& page : result.pages) {
    const cv::Point2f c = centre(page.quad);
    const int nearest =
        cv::norm(c - centre(truth.quads[0])) < cv::norm(c - centre(truth.quads[1])) ? 0 : 1;
    matched[nearest] = true;
    corners = std::max(corners, cornerError(page.quad, truth.quads[nearest]));
  }
  // If both found pages lie nearest the same true page, the other was missed, and good corners
  // must not hide that.
  if (!matched[0] || !matched[1]) corners = HUGE_VAL;
  figures.cornerShare = corners / diagonal;
  // From the left page's top left corner to the right page's top right one.
  const double width = cv::norm(truth.quads[0][0] - truth.quads[1][1]);
  double spine = 0;
  for (const cv::Point2f& p : result.spine)
    spine = std::max(spine, distanceToLine(p, truth.spine.front(), truth.spine.back()));
  figures.spineShare = result.spine.empty() ? HUGE_VAL : spine / width;
  return figures;
}

TEST(BookSpreadDetection, ClassicalPathSplitsRenderedSpreads) {
  const BookDetector detector(BookDetectorConfig{960, "", 1, false});
  int splits = 0;
  for (int index = 0; index < TAVISK_TEST_SPREAD_COUNT; ++index) {
    const SpreadTruth truth = testing::loadSpread(TAVISK_TEST_SPREAD_DIR, index);
    ASSERT_FALSE(truth.photo.empty()) << index;
    const DetectionResult result = detector.detect(truth.photo, Layout::Automatic);
    const SpreadFigures figures = measure(result, truth);
    std::printf("spread %02d turns %d: %s corners %.4f spine %.4f  %s\n", index, truth.quarterTurns,
                figures.split ? "split" : "-----", figures.cornerShare, figures.spineShare,
                result.method.c_str());
    // A photo that is not split is skipped, not failed; the count after the loop bounds how many
    // may be. Wrong splits fail at once.
    if (!figures.split) continue;
    ++splits;
    // With a diagonal of 1200 pixels, 0.02 allows 24.
    EXPECT_LE(figures.cornerShare, 0.02) << "spread " << index;
    EXPECT_LE(figures.spineShare, 0.015) << "spread " << index;
  }
  EXPECT_GE(splits, 18);
}

}  // namespace
}  // namespace quendal::bookscan
