// The spread run as a user's "扫描" takes it (CameraSpreadRuns.h) on books in Latin script drawn
// as paper in space through a camera held in front of the book, tilted about 30 degrees
// (tools/make_book_spreads.py --camera --road-scenes --tilt 30), read by tesseract's eng. The
// engine refuses such pages for their text where its row reading finds too little body text;
// the book pipeline's own road then writes them. One test, so the spreads run once a process.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CameraSpreadRuns.h"
#include "EvenLight.h"
#include "PageReading.h"

namespace quendal::bookscan::native_spread {
namespace {

using testing::CameraPageFigures;
using testing::cameraPageName;
using testing::CameraSpreadRun;

double englishErrorRate(const cv::Mat& page, const std::vector<std::string>& rows) {
  const std::string printed = testing::pageText(rows);
  return static_cast<double>(
             editDistance(testing::tesseractText(testing::evenlyLit(page)), printed)) /
         static_cast<double>(printed.size());
}

// Both pages of every spread written, each reading within 0.02 of the reviewed road's page of
// the same photo, whichever road wrote it.
TEST(SpreadRunLatinCameraSpreads, WritesBothPagesReadingAsWellAsTheReviewedRoad) {
  const std::vector<CameraSpreadRun> runs = testing::runCameraSpreads(
      TAVISK_CAMERA_LATIN_SPREAD_DIR, TAVISK_CAMERA_LATIN_SPREAD_COUNT, englishErrorRate);
  ASSERT_EQ(runs.size(), static_cast<size_t>(TAVISK_CAMERA_LATIN_SPREAD_COUNT));
  for (const CameraSpreadRun& run : runs)
    for (int page = 0; page < 2; ++page) {
      const CameraPageFigures& f = run.pages[page];
      SCOPED_TRACE(cameraPageName(run, page) + ": " + f.status + run.message);
      EXPECT_NE(f.road, "none") << "the page was not written";
      EXPECT_LE(f.error, f.reviewedError + 0.02);
    }
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
