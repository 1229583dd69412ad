// The spread run as a user's "扫描" takes it (CameraSpreadRuns.h) on Chinese spreads drawn as
// paper in space through a camera held in front of the book, tilted about 30 degrees
// (tools/make_book_spreads.py --camera --cjk --tilt 30), read by tesseract's chi_sim.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CameraSpreadRuns.h"
#include "ChineseReading.h"
#include "EvenLight.h"

namespace quendal::bookscan::native_spread {
namespace {

using testing::CameraPageFigures;
using testing::cameraPageName;
using testing::CameraSpreadRun;
using testing::PageShape;

// Every spread through the scan, then every page measured, once for all the tests.
const std::vector<CameraSpreadRun>& cameraSpreadRuns() {
  static const std::vector<CameraSpreadRun> runs =
      testing::runCameraSpreads(TAVISK_CAMERA_CJK_SPREAD_DIR, TAVISK_CAMERA_CJK_SPREAD_COUNT,
                                [](const cv::Mat& page, const std::vector<std::string>& rows) {
                                  return testing::chineseErrorRate(testing::evenlyLit(page), rows);
                                });
  return runs;
}

TEST(SpreadRunCameraSpreads, WritesBothPagesOfEverySpread) {
  for (const CameraSpreadRun& run : cameraSpreadRuns())
    for (int page = 0; page < 2; ++page) {
      EXPECT_TRUE(run.pages[page].written.measured)
          << cameraPageName(run, page) << ": " << run.message;
      EXPECT_TRUE(run.pages[page].flat.measured && run.pages[page].reviewed.measured)
          << cameraPageName(run, page) << ": the measure needs the flat and the reviewed page too";
    }
}

// The text block's edges and the glyph strokes stand within a degree of the vertical at the
// gutter, in the middle and at the outer side: as upright as the page lying flat reads.
TEST(SpreadRunCameraSpreads, ColumnsStandUpright) {
  for (const CameraSpreadRun& run : cameraSpreadRuns())
    for (int page = 0; page < 2; ++page) {
      const PageShape& shape = run.pages[page].written;
      EXPECT_LE(shape.largestLean(), 1.0)
          << cameraPageName(run, page) << ": edges " << shape.gutterEdge << " " << shape.outerEdge
          << ", strokes " << shape.strokes[0] << " " << shape.strokes[1] << " " << shape.strokes[2];
    }
}

// The page's proportions come from the camera model's frame, not from the page's foreshortened
// edges in the photo: its text block within 15 % of the flat page's height over width.
TEST(SpreadRunCameraSpreads, TextBlockKeepsItsProportions) {
  for (const CameraSpreadRun& run : cameraSpreadRuns())
    for (int page = 0; page < 2; ++page) {
      const CameraPageFigures& f = run.pages[page];
      EXPECT_LE(std::abs(f.aspectError()), 0.15)
          << cameraPageName(run, page) << ": " << f.written.aspect << " against " << f.flat.aspect
          << " (reviewed " << f.reviewed.aspect << ")";
    }
}

TEST(SpreadRunCameraSpreads, RowsStayStraight) {
  for (const CameraSpreadRun& run : cameraSpreadRuns())
    for (int page = 0; page < 2; ++page)
      EXPECT_LE(run.pages[page].written.bow, 0.15) << cameraPageName(run, page);
}

// No worse than the reviewed road's page of the same photo. The page lying flat reads better
// still: it holds neither the photo's foreshortened far side nor its shading and compression, and
// even a page sampled through the scene's own true grid reads up to 0.14 worse than it.
TEST(SpreadRunCameraSpreads, PagesReadAsWellAsTheReviewedRoad) {
  for (const CameraSpreadRun& run : cameraSpreadRuns())
    for (int page = 0; page < 2; ++page) {
      const CameraPageFigures& f = run.pages[page];
      EXPECT_LE(f.error, f.reviewedError + 0.01) << cameraPageName(run, page);
      EXPECT_LE(f.error, f.flatError + 0.12) << cameraPageName(run, page);
    }
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
