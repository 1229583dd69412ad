// The text-row surface on a bowed printed page: the rows its text observations find with the
// real recognition model, every row's fitted axis scored against the page's true lines carried
// through the bow, and the page remapped through the surface's camera map, where the true lines
// must come out straight.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <sstream>

#include "CameraMapInverse.h"
#include "WarpedTextPage.h"
#include "bookscan/native/camera_map/CameraMapChecks.h"
#include "bookscan/native/camera_map/SurfaceControlsMap.h"
#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/native/observations/FullPageTextObservations.h"
#include "bookscan/native/observations/ObservationDocuments.h"
#include "bookscan/native/v3/V3SurfaceSolver.h"

namespace quendal::bookscan::native_spread {
namespace {

using quendal::bookscan::testing::outputPosition;

// The generator's baseline of one line at x, interpolated between its samples.
double baselineAt(const std::vector<cv::Point2d>& baseline, double x) {
  for (size_t k = 1; k < baseline.size(); ++k)
    if (x <= baseline[k].x) {
      const double f = (x - baseline[k - 1].x) / (baseline[k].x - baseline[k - 1].x);
      return baseline[k - 1].y + f * (baseline[k].y - baseline[k - 1].y);
    }
  return baseline.back().y;
}

// RMS distance of `axis` (chart y at xs) from the baseline over the line's columns, after the
// mean offset (the axis runs through the glyphs' middles, not their feet).
double offsetRms(const std::vector<double>& xs, const std::vector<double>& axis,
                 const std::vector<cv::Point2d>& baseline) {
  std::vector<double> differences;
  for (size_t j = 0; j < xs.size(); ++j)
    if (xs[j] >= baseline.front().x && xs[j] <= baseline.back().x)
      differences.push_back(axis[j] - baselineAt(baseline, xs[j]));
  double mean = 0;
  for (const double d : differences) mean += d / differences.size();
  double sum = 0;
  for (const double d : differences) sum += (d - mean) * (d - mean);
  return std::sqrt(sum / differences.size());
}

// The lines of a flat printed page, from its ink: each run of pixel rows holding ink is one line,
// its "baseline" the run's middle row (the tests remove each line's mean offset), its columns
// those its glyphs span.
std::vector<textpage::TextPageLine> printedLines(const cv::Mat& gray) {
  const cv::Mat ink = gray < 128;
  std::vector<textpage::TextPageLine> lines;
  int top = -1;
  for (int y = 0; y <= ink.rows; ++y) {
    const bool inked = y < ink.rows && cv::countNonZero(ink.row(y)) > 0;
    if (inked && top < 0) top = y;
    if (inked || top < 0) continue;
    std::vector<cv::Point> points;
    cv::findNonZero(ink.rowRange(top, y), points);
    const cv::Rect box = cv::boundingRect(points);
    lines.push_back({(top + y - 1) / 2, box.x, box.x + box.width - 1});
    top = -1;
  }
  return lines;
}

// The bowed page and the surface document the rows its text observations find give, as the
// solver wrote it.
struct SolvedPage {
  textpage::WarpedTextPage page;
  double pitch = 0;  // the printed lines' spacing
  std::string text;
};

// A page set in Chinese (the recogniser's script; tools/make_book_spreads.py --cjk), bowed.
// Solved once: both tests read the same page, and reading it takes the recogniser a while.
const SolvedPage& solvedBowedPage() {
  static const SolvedPage solved = [] {
    const cv::Mat flat =
        cv::imread(std::string(TAVISK_CJK_SPREAD_DIR) + "/spread_00_page_0.png", cv::IMREAD_COLOR);
    EXPECT_FALSE(flat.empty()) << "build tavisk_cjk_spreads";
    cv::Mat flatGray;
    cv::cvtColor(flat, flatGray, cv::COLOR_BGR2GRAY);
    const std::vector<textpage::TextPageLine> lines = printedLines(flatGray);
    SolvedPage page{textpage::warpTextPage({6, 9}, flat, cv::Mat(), lines), 0, {}};
    std::vector<double> steps;
    for (size_t i = 1; i < lines.size(); ++i)
      steps.push_back(lines[i].baseline - lines[i - 1].baseline);
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    page.pitch = steps[steps.size() / 2];

    cv::Mat gray;
    cv::cvtColor(page.page.photo, gray, cv::COLOR_BGR2GRAY);
    const cv::Mat coverage(gray.size(), CV_8UC1, cv::Scalar(255));
    native_observation::TextRecognizer recognizer(TAVISK_RECOGNIZER_MODEL);
    const native_observation::TextObservations observations =
        native_observation::observeFullPageText(gray, coverage, recognizer);
    cv::FileStorage surfaceInput(".json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
    native_observation::writeSurfaceInput(observations, 1, surfaceInput);
    cv::FileStorage input;
    writeBookControls(input, surfaceInput, {}, {});

    cv::Mat map(gray.size(), CV_32FC2);
    for (int y = 0; y < map.rows; ++y)
      for (int x = 0; x < map.cols; ++x) map.at<cv::Vec2f>(y, x) = {float(x), float(y)};
    cv::FileStorage output(".json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
    solveV3Surface(input, map, gray, coverage, output);
    page.text = output.releaseAndGetString();
    return page;
  }();
  return solved;
}

TEST(V3RealisticPage, RowAxesFollowTheTrueBowOfEveryLine) {
  const SolvedPage& solved = solvedBowedPage();
  const textpage::WarpedTextPage& page = solved.page;
  std::ostringstream strict;
  filterJsonText(strict, solved.text);
  const nlohmann::json document = nlohmann::json::parse(strict.str());
  const nlohmann::json& layout = document["layout"];
  ASSERT_EQ(layout["text_rows"], page.baselines.size());
  const double pitch = layout["pitch"];
  EXPECT_NEAR(pitch, solved.pitch, 1);
  for (size_t i = 1; i < page.baselines.size(); ++i)
    EXPECT_NEAR(layout["row_targets"][i].get<double>() - layout["row_targets"][i - 1].get<double>(),
                pitch, 1e-9)
        << i;

  const double minLeft = layout["chart_text_bounds"][0], span = document["span"];
  std::vector<double> xs;
  for (int j = 0; j < 193; ++j) xs.push_back(minLeft + span * (j / 192.0));
  double worst = 0, worstLevel = 1e9;
  for (size_t i = 0; i < page.baselines.size(); ++i) {
    const std::vector<double> axis = document["row_axes"][i];
    worst = std::max(worst, offsetRms(xs, axis, page.baselines[i]));
    // A level axis at the row's mean: how far the bow takes the text from straight.
    worstLevel =
        std::min(worstLevel, offsetRms(xs, std::vector<double>(193, axis[96]), page.baselines[i]));
  }
  std::cout << "row axes: worst " << worst << " px RMS from the true lines, a level axis "
            << worstLevel << " px at the least\n";
  EXPECT_LE(worst, 0.75);
  EXPECT_GE(worstLevel, 1.5);  // the measure sees the bow
}

// RMS distance of every line's points from that line's own least-squares straight line.
double straightnessRms(const std::vector<std::vector<cv::Point2d>>& lines) {
  double sum = 0;
  size_t count = 0;
  for (const auto& line : lines) {
    cv::Vec4f fit;
    std::vector<cv::Point2f> points(line.begin(), line.end());
    cv::fitLine(points, fit, cv::DIST_L2, 0, 0.01, 0.01);
    for (const cv::Point2f& p : points) {
      const double d = (p.x - fit[2]) * fit[1] - (p.y - fit[3]) * fit[0];
      sum += d * d;
      ++count;
    }
  }
  return std::sqrt(sum / static_cast<double>(count));
}

TEST(V3RealisticPage, ItsCameraMapLaysTheTrueBaselinesStraight) {
  const SolvedPage& solved = solvedBowedPage();
  cv::FileStorage surface(solved.text, cv::FileStorage::READ | cv::FileStorage::MEMORY);
  const cv::Mat map = surfaceControlsMap(surface);
  EXPECT_GT(checkCameraMap(map), 0);
  std::vector<std::vector<cv::Point2d>> before, after;
  for (const auto& baseline : solved.page.baselines) {
    std::vector<cv::Point2d> flattened;
    for (const cv::Point2d& p : baseline) flattened.push_back(outputPosition(map, p));
    before.push_back(baseline);
    after.push_back(std::move(flattened));
  }
  const double bowed = straightnessRms(before), flat = straightnessRms(after);
  std::cout << "bowed page baselines: " << bowed << " px RMS from straight in the photo, " << flat
            << " px through the surface's camera map\n";
  EXPECT_GE(bowed, 1.5);
  EXPECT_LE(flat, 0.75);
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
