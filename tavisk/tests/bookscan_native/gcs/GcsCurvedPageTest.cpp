// The page camera model on a photographed curved page (a sheet bent over a cylinder and
// ray-cast through a pinhole camera, tools/make_curved_page.py): the text lines its feature pass
// finds against the drawn lines, and a coarse then a refinement solve on the true line centres
// against the lines' bow.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <sstream>

#include "DrawnRowMatching.h"
#include "bookscan/native/gcs/GcsCameraGrid.h"
#include "bookscan/native/gcs/GcsDocuments.h"
#include "bookscan/native/gcs/GcsFeatures.h"
#include "bookscan/native/gcs/GcsPoseSolver.h"

namespace quendal::bookscan::native_gcs {
namespace {

const std::string kDir = TAVISK_CURVED_PAGE_DIR;

// Every drawn line's x-height centre, photo pixels, left to right.
std::vector<std::vector<cv::Point2d>> trueCentres() {
  std::ifstream in(kDir + "/curved_page_curves.txt");
  std::vector<std::vector<cv::Point2d>> curves;
  std::string text;
  while (std::getline(in, text)) {
    std::istringstream values(text);
    std::vector<cv::Point2d> curve;
    double x, y;
    while (values >> x >> y) curve.emplace_back(x, y);
    if (!curve.empty()) curves.push_back(std::move(curve));
  }
  return curves;
}

using testing::drawnRowY;
using testing::medianOf;

TEST(GcsCurvedPage, SelectedLinesFollowTheDrawnLines) {
  const cv::Mat gray = cv::imread(kDir + "/curved_page.png", cv::IMREAD_GRAYSCALE);
  ASSERT_FALSE(gray.empty());
  cv::Mat photo;
  cv::cvtColor(gray, photo, cv::COLOR_GRAY2BGR);
  const GcsFeatures features = extractFeatures(photo, cv::Mat());
  const auto curves = trueCentres();
  const double pitch = testing::rowPitch(curves);
  ASSERT_GT(curves.size(), 20u);
  const testing::RowMatches matches = testing::matchSelectedLines(features, curves, pitch);
  const int matched = matches.matched, twice = matches.twice;
  const auto selected = std::count_if(features.lines.begin(), features.lines.end(),
                                      [](const GcsLine& line) { return line.selected; });
  std::cout << "curved page: " << matched << " of " << curves.size()
            << " drawn lines matched by a selected line, " << twice << " by more than one, "
            << selected << " selected lines, em " << features.em << "\n";
  // 15 of the 33: on this steep photo the lines fall by three to seven pitches from end to end,
  // and the left-to-right chaining joins glyphs of neighbouring lines into chains of two or three
  // lines, which the chain test then drops (the other lines' glyphs never form a line). The
  // figure guards the rule's present reach; every line would need a chaining that follows the
  // lines' slope.
  EXPECT_GE(matched, 15);
  EXPECT_TRUE(features.hasReliableLines);
}

// The median over the lines of the standard deviation of their unwarped y, in line pitches of
// the unwarped page.
double medianLineSpread(const std::vector<std::vector<cv::Point2d>>& lines, const GcsPose& pose) {
  std::vector<double> spreads, means;
  for (const auto& line : lines) {
    const std::vector<cv::Point2d> uv = unwarpPointValues(line, pose);
    double sum = 0, squares = 0;
    for (const cv::Point2d& p : uv) sum += p.y;
    const double mean = sum / static_cast<double>(uv.size());
    for (const cv::Point2d& p : uv) squares += (p.y - mean) * (p.y - mean);
    spreads.push_back(std::sqrt(squares / static_cast<double>(uv.size())));
    means.push_back(mean);
  }
  std::sort(means.begin(), means.end());
  std::vector<double> gaps;
  for (size_t k = 1; k < means.size(); ++k) gaps.push_back(means[k] - means[k - 1]);
  return medianOf(spreads) / medianOf(gaps);
}

TEST(GcsCurvedPage, CoarseThenRefinementSolveStraightensTheLines) {
  const cv::Mat gray = cv::imread(kDir + "/curved_page.png", cv::IMREAD_GRAYSCALE);
  ASSERT_FALSE(gray.empty());
  const double scale = std::min(1600.0 / std::max(gray.cols, gray.rows), 3.0);
  const int width = cvRound(gray.cols * scale), height = cvRound(gray.rows * scale);

  GcsLayout layout;
  layout.width = width;
  layout.height = height;
  std::vector<std::vector<cv::Point2d>> lines;
  for (const auto& curve : trueCentres()) {
    GcsLine line;
    for (size_t i = 0; i < curve.size(); i += std::max<size_t>(1, curve.size() / 40))
      line.points.push_back(curve[i] * scale);
    lines.push_back(line.points);
    layout.lines.push_back(std::move(line));
  }
  GcsPose pose;
  pose.cx = width / 2.0;
  pose.cy = height / 2.0;
  pose.scale = std::max(width, height);
  pose.theta = cv::Mat::zeros(8, 1, CV_64F);
  pose.theta.at<double>(7) = std::log(pose.scale);
  const double before = medianLineSpread(lines, pose);
  pose.theta.at<double>(1) = 0.5;

  const std::array<std::vector<cv::Point2d>, 4> noSides;
  const auto solve = [&](const std::string& label, const std::vector<cv::Point2d>& anchor,
                         double anchorScale, bool coarse) {
    layout.alignment = {label};
    cv::FileStorage document = memoryDocument([&](cv::FileStorage& storage) {
      writeGcsInput(storage, {layout, pose, anchorScale, 0, anchor, noSides});
    });
    GcsProblem problem = readGcsInput(document.root());
    solvePose(problem, pose.theta, coarse);
  };
  solve("__coarse__", {}, 0, true);
  const double coarse = medianLineSpread(lines, pose);
  std::vector<cv::Point2d> anchor;
  for (const auto& line : lines) anchor.insert(anchor.end(), line.begin(), line.end());
  const std::vector<cv::Point2d> unwarped = unwarpPointValues(anchor, pose);
  double mean = 0, squares = 0;
  for (const cv::Point2d& p : unwarped) mean += p.y / static_cast<double>(unwarped.size());
  for (const cv::Point2d& p : unwarped) squares += (p.y - mean) * (p.y - mean);
  solve("none", anchor, std::sqrt(squares / static_cast<double>(unwarped.size())), false);
  const double refined = medianLineSpread(lines, pose);
  std::cout << "curved page line spread in pitches: photo " << before << ", coarse " << coarse
            << ", refined " << refined << "\n";
  EXPECT_GT(before, 1.0);
  EXPECT_LE(refined, 0.15);
}

}  // namespace
}  // namespace quendal::bookscan::native_gcs
