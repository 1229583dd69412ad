// The book-detection stage of a spread run on the rendered test spreads, through the library's
// own stages (the classical page finder, as no detector model ships): every page's physical support
// against the page drawn into the photo, and every analysis pixel under the support against the
// photo pixel its transform names.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "bookscan/native/spread/SpreadDetection.h"
#include "bookscan/native/spread/SpreadStageServices.h"

namespace quendal::bookscan::native_spread {
namespace {

namespace fs = std::filesystem;

// Each point is an [x, y] pair whose further elements, if it has them, are ignored. An empty array
// gives an empty polyline.
Polyline pointsOf(const nlohmann::json& json) {
  Polyline points;
  for (const auto& point : json) points.emplace_back(point[0].get<float>(), point[1].get<float>());
  return points;
}

// Vertices are rounded to whole pixels and the fill has hard edges, so the mask holds only 0 and
// 255 and can be combined bitwise with a support mask of the same size.
cv::Mat filledTruth(cv::Size size, const Polyline& outline) {
  std::vector<cv::Point> points;
  for (const cv::Point2f& point : outline) points.emplace_back(cvRound(point.x), cvRound(point.y));
  cv::Mat mask = cv::Mat::zeros(size, CV_8U);
  cv::fillPoly(mask, std::vector<std::vector<cv::Point>>{points}, 255, cv::LINE_8);
  return mask;
}

// The analysis pixels under the support that differ from the photo through analysisToSource.
int analysisMismatches(const cv::Mat& photo, const PreparedPage& page) {
  // Only the shift of the transform is used, as a cut at the photo's own scale has no other part.
  // With a shift of 35, analysis column 5 is compared with photo column 40.
  const int x0 = static_cast<int>(page.analysisToSource(0, 2));
  const int y0 = static_cast<int>(page.analysisToSource(1, 2));
  int mismatches = 0;
  for (int y = 0; y < page.analysis.rows; ++y) {
    for (int x = 0; x < page.analysis.cols; ++x) {
      const int sx = x + x0, sy = y + y0;
      // Margin pixels of a box near the photo's border map outside the photo. They are skipped
      // before at(), which does no range check in release builds.
      if (sx < 0 || sy < 0 || sx >= photo.cols || sy >= photo.rows) continue;
      // The support is a mask over the whole photo, so it is indexed with photo coordinates and
      // not with those of the analysis image.
      if (page.support.at<uchar>(sy, sx) == 0) continue;
      if (page.analysis.at<cv::Vec3b>(y, x) != photo.at<cv::Vec3b>(sy, sx)) ++mismatches;
    }
  }
  return mismatches;
}

TEST(SpreadDetectionOfTestSpreads, SupportsMatchTheTruePagesAndAnalysisCopiesThePhoto) {
  const SpreadStageServices& services = landedSpreadStageServices();
  int measured = 0;
  double worstOverlap = 1;
  for (int index = 0; index < TAVISK_TEST_SPREAD_COUNT; ++index) {
    char name[32];
    std::snprintf(name, sizeof name, "spread_%02d.jpg", index);
    const fs::path photoPath = fs::path(TAVISK_TEST_SPREAD_DIR) / name;
    SCOPED_TRACE(photoPath.string());
    const cv::Mat photo = cv::imread(photoPath.string(), cv::IMREAD_COLOR);
    ASSERT_FALSE(photo.empty());
    std::ifstream truthFile(fs::path(photoPath).replace_extension(".json"));
    const nlohmann::json truth = nlohmann::json::parse(truthFile);
    ASSERT_EQ(truth["pages"].size(), 2u);

    // Timer, detection and pages are made anew for each spread, so nothing from an earlier photo
    // can reach the checks of the next one.
    StageTimer timer;
    DetectionResult detection;
    std::vector<PreparedPage> pages;
    try {
      pages = detectSpread(services, photoPath, photo, {}, {}, false, timer, detection, nullptr,
                           cv::Mat());
    } catch (const std::runtime_error& error) {
      // A spread that is not detected is printed and left out of the count, and the minimum at the
      // end limits how many may go missing. Exceptions that are not runtime_error are not caught
      // and fail the test.
      std::printf("spread %02d not detected: %s\n", index, error.what());
      continue;
    }
    ASSERT_EQ(pages.size(), 2u);
    // For a photo of 4000 by 3000 pixels the diagonal is 5000, so each corner may be off by 50
    // pixels.
    const double tolerance = 0.01 * std::hypot(photo.cols, photo.rows);
    bool cornersClose = true;
    for (size_t page = 0; page < 2; ++page) {
      const Polyline quad = pointsOf(truth["pages"][page]["quad"]);
      // Corners are paired by index, so both quads must start at the same corner and run the same
      // way round.
      for (size_t corner = 0; corner < 4; ++corner)
        cornersClose &= cv::norm(detection.pages[page].quad[corner] - quad[corner]) <= tolerance;
    }
    if (!cornersClose) {
      std::printf("spread %02d: corners off by more than 1 %% of the diagonal\n", index);
      continue;
    }
    ++measured;
    for (size_t page = 0; page < 2; ++page) {
      // The overlap is intersection over union: a support of 980 pixels lying wholly inside a true
      // page of 1000 gives 0.98. Missing paper and surplus background both lower it.
      const cv::Mat truePage = filledTruth(photo.size(), pointsOf(truth["pages"][page]["outline"]));
      const double overlap = static_cast<double>(cv::countNonZero(truePage & pages[page].support)) /
                             cv::countNonZero(truePage | pages[page].support);
      worstOverlap = std::min(worstOverlap, overlap);
      EXPECT_GE(overlap, 0.95) << "page " << page;
      EXPECT_EQ(analysisMismatches(photo, pages[page]), 0) << "page " << page;
      EXPECT_TRUE(detection.pages[page].creaseMask.empty());
    }
  }
  std::printf("%d of %d spreads within 1 %% of their corners, worst support overlap %.4f\n",
              measured, TAVISK_TEST_SPREAD_COUNT, worstOverlap);
  // The product is taken before the integer division, which rounds down: 10 spreads would need 7
  // measured.
  EXPECT_GE(measured, TAVISK_TEST_SPREAD_COUNT * 3 / 4);
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
