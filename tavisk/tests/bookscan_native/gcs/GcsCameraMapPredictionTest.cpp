#include <gtest/gtest.h>

#include <cmath>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>

#include "CameraMapInverse.h"
#include "bookscan/native/gcs/GcsCameraMapPrediction.h"
#include "bookscan/native/gcs/GcsResidualFit.h"

namespace quendal::bookscan::native_gcs {
namespace {

TEST(GcsCameraMapPrediction, BoundaryCandidateAcceptance) {
  const std::array<double, 6> baseline{2, 4, 1, 1, 1, 1};
  struct Case {
    std::array<double, 6> candidate;
    double best;
    bool accepted;
    const char* why;
  };
  const double nan = std::nan("");
  // r = 10: text may worsen by max(0.2, 5 % of the baseline).
  for (const Case& c : {
           Case{{2, 4, 0.5, 0.5, 0.5, 0.5}, INFINITY, true, "boundary halved"},
           Case{{2, 4, 0.6, 0.6, 0.6, 0.6}, INFINITY, false, "boundary at 0.6"},
           Case{{2, 4, 0.2, 0.2, 0.2, 1.001}, INFINITY, true, "a side within 0.001"},
           Case{{2, 4, 0.2, 0.2, 0.2, 1.11}, INFINITY, false, "a side beyond 1.1 x"},
           Case{{2.2, 4.2, 0.5, 0.5, 0.5, 0.5}, INFINITY, true, "text within 0.2"},
           Case{{2.21, 4, 0.5, 0.5, 0.5, 0.5}, INFINITY, false, "rows worse"},
           Case{{2, 4.21, 0.5, 0.5, 0.5, 0.5}, INFINITY, false, "edges worse"},
           Case{{2, 4, 0.5, 0.5, 0.5, 0.5}, 0.5, false, "not below the best"},
           Case{{2, 4, 0.5, 0.5, 0.5, nan}, INFINITY, false, "a side off the model"},
       })
    EXPECT_EQ(acceptsBoundaryCandidate(baseline, c.candidate, 10, c.best), c.accepted) << c.why;
  // 5 % of a large baseline outweighs 0.02 r.
  EXPECT_TRUE(
      acceptsBoundaryCandidate({100, 0, 1, 1, 1, 1}, {104.9, 0, 0.5, 0.5, 0.5, 0.5}, 10, INFINITY));
}

TEST(GcsCameraMapPrediction, NoTopSideTriesNoCandidate) {
  GcsFeatures features;
  for (int side = 1; side < 4; ++side) features.boundary[side] = {{0, 0}, {1, 1}};
  GcsPoseFit poseFit;  // never read
  GcsSurfaceFit fit;
  fit.clampLow = 7;
  GcsSolveWork work;
  EXPECT_EQ(searchBoundaryWeight(features, poseFit, fit, &work), 0);
  EXPECT_EQ(fit.clampLow, 7);
  EXPECT_EQ(work.solves, 0);
}

TEST(GcsCameraMapPrediction, BoundaryCandidatesLeaveThePoseSearchAlone) {
  GcsFeatures features;
  features.em = 20;
  for (int i = 0; i < 50; ++i) {
    const double f = i / 49.0;
    features.boundary[0].emplace_back(100 + 1400 * f, 50 + 30 * std::sin(CV_PI * f));
    features.boundary[1].emplace_back(100 + 1400 * f, 950 - 30 * std::sin(CV_PI * f));
    features.boundary[2].emplace_back(100, 50 + 900 * f);
    features.boundary[3].emplace_back(1500, 50 + 900 * f);
  }
  GcsPoseFit poseFit;
  poseFit.pose.theta = cv::Mat::zeros(8, 1, CV_64F);
  poseFit.pose.theta.at<double>(7) = std::log(1600.0);
  poseFit.pose.cx = 800;
  poseFit.pose.cy = 500;
  poseFit.pose.scale = 1600;
  poseFit.layout.width = 1600;
  poseFit.layout.height = 1000;
  poseFit.layout.alignment = {"left"};
  for (int k = 0; k < 12; ++k) {
    GcsLine line;
    for (int i = 0; i < 10; ++i) line.points.emplace_back(200 + 120 * i, 150 + 60 * k);
    poseFit.layout.lines.push_back(line);
  }
  GcsSurfaceFit fit = fitResidual(poseFit, 1);
  const cv::Mat before = poseFit.pose.theta.clone();
  GcsSolveWork work;
  const double weight = searchBoundaryWeight(features, poseFit, fit, &work);
  EXPECT_EQ(cv::norm(poseFit.pose.theta, before, cv::NORM_INF), 0) << "every candidate on a copy";
  EXPECT_EQ(work.solves, 5) << "one solve per boundary weight";
  EXPECT_GE(work.valueEvaluations, 5);
  if (weight == 0) {
    EXPECT_EQ(fit.pose.theta.data, poseFit.pose.theta.data) << "the pose search's fit stays";
  } else {
    EXPECT_NE(fit.pose.theta.data, poseFit.pose.theta.data);
  }
}

std::vector<cv::Point2d> rectangle(double x0, double x1, double y0, double y1, int perSide) {
  std::vector<cv::Point2d> points;
  for (int i = 0; i < perSide; ++i) {
    const double f = static_cast<double>(i) / perSide;
    points.emplace_back(x0 + (x1 - x0) * f, y0);
    points.emplace_back(x1, y0 + (y1 - y0) * f);
    points.emplace_back(x1 - (x1 - x0) * f, y1);
    points.emplace_back(x0, y1 - (y1 - y0) * f);
  }
  return points;
}

TEST(GcsCameraMapPrediction, OutputFrame) {
  // Text filling 0..1000 x 0..2000 evenly.
  std::vector<cv::Point2d> text;
  for (int i = 0; i <= 100; ++i)
    for (int j = 0; j <= 100; ++j) text.emplace_back(10.0 * j, 20.0 * i);
  const std::array<double, 4> textFrame{10 - 147, 990 + 147, 20 - 294, 1980 + 294};
  struct Case {
    std::vector<cv::Point2d> outline;
    bool page;
    const char* why;
  };
  const std::vector<cv::Point2d> page = rectangle(-50, 1050, -100, 2100, 6);  // 24 points
  for (const Case& c :
       {Case{{}, false, "no outline"},
        Case{std::vector<cv::Point2d>(page.begin(), page.begin() + 20), false, "20 points"},
        Case{std::vector<cv::Point2d>(page.begin(), page.begin() + 21), true, "21 points"},
        Case{rectangle(150, 1050, -100, 2100, 6), false, "short on the left"},
        Case{rectangle(-2000, 2000, -100, 2100, 6), false, "three times wide"}}) {
    const std::array<double, 4> frame = outputFrame(text, c.outline);
    if (!c.page) {
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(frame[k], textFrame[k], 1e-9) << c.why;
      continue;
    }
    // The page's own 2 to 98 % extent plus 2 %.
    EXPECT_LT(frame[0], -50) << c.why;
    EXPECT_GT(frame[1], 1050);
    EXPECT_LT(frame[2], -100);
    EXPECT_GT(frame[3], 2100);
    EXPECT_LT(frame[1] - frame[0], 1.1 * 1100);
  }
}

// The map draws the model's frame alike along both axes, at about the pixels asked for: the size
// asked for comes from the page's edges in the photo, foreshortened by the camera's tilt.
TEST(GcsCameraMapPrediction, OutputSizeTakesTheFramesProportions) {
  struct Case {
    std::array<double, 4> bounds;
    cv::Size requested, framed;
  };
  for (const Case& c : {Case{{0, 1000, 0, 2000}, {1000, 1000}, {707, 1414}},
                        Case{{-500, 500, -700, 700}, {1300, 1300}, {1098, 1537}},
                        Case{{0, 100, 0, 100}, {3000, 4000}, {3464, 3464}},
                        Case{{0, 0, 0, 100}, {300, 400}, {300, 400}},    // no width
                        Case{{0, 100, 50, 50}, {300, 400}, {300, 400}},  // no height
                        Case{{0, 100, 0, 200}, {1, 400}, {1, 400}},      // refused as asked
                        Case{{0, 100, 0, 200}, {4000, 3001}, {4000, 3001}}}) {
    const cv::Size framed = framedOutputSize(c.bounds, c.requested);
    EXPECT_EQ(framed, c.framed) << c.requested;
    EXPECT_LE(static_cast<double>(framed.area()), static_cast<double>(c.requested.area()));
  }
}

// A flat printed page photographed by a camera tilted 30 degrees about the page's rows: the page's
// edges in the photo are foreshortened along the columns, and so is an output size taken from
// them. The map keeps the proportions of the model's frame instead, within a
// tenth of the page's own (the pose found leaves it 7 % short; in the size asked for, 12 %).
TEST(GcsCameraMapPrediction, AFlatPageSeenAtATiltKeepsItsProportions) {
  const cv::Mat page = cv::imread(
      std::string(TAVISK_CAMERA_CJK_SPREAD_DIR) + "/spread_00_page_0.png", cv::IMREAD_COLOR);
  ASSERT_FALSE(page.empty());
  const cv::Size photoSize(3200, 2400);
  const double f = 0.8 * photoSize.width, tilt = 30 * CV_PI / 180, distance = 2400;
  // Page pixels about the page's centre onto the photo: x = K (R (X, Y, 0) + (0, 0, distance)).
  const cv::Matx33d k(f, 0, photoSize.width / 2.0, 0, f, photoSize.height / 2.0, 0, 0, 1);
  const cv::Matx33d rt(1, 0, 0, 0, std::cos(tilt), 0, 0, std::sin(tilt), distance);
  const cv::Matx33d centre(1, 0, -page.cols / 2.0, 0, 1, -page.rows / 2.0, 0, 0, 1);
  const cv::Matx33d toPhoto = k * rt * centre;
  cv::Mat photo;
  cv::warpPerspective(page, photo, toPhoto, photoSize, cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                      cv::Scalar(40, 45, 50));
  const auto inPhoto = [&](double x, double y) {
    const cv::Vec3d p = toPhoto * cv::Vec3d(x, y, 1);
    return cv::Point2f(static_cast<float>(p[0] / p[2]), static_cast<float>(p[1] / p[2]));
  };
  // The output size from the page's edges in the photo, as a detection measures it.
  const cv::Point2f a = inPhoto(0, 0), b = inPhoto(page.cols, 0), c = inPhoto(page.cols, page.rows),
                    d = inPhoto(0, page.rows);
  const cv::Size requested(cvRound((cv::norm(b - a) + cv::norm(c - d)) / 2),
                           cvRound((cv::norm(d - a) + cv::norm(c - b)) / 2));
  ASSERT_LT(requested.height / static_cast<double>(requested.width),
            0.9 * page.rows / static_cast<double>(page.cols))
      << "foreshortened";

  cv::FileStorage report("gcs.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
  const cv::Mat map = predictCameraMap(photo, requested, report, cv::Mat());
  // The text's stretch from a tenth to nine tenths of the page down and across.
  const auto onPage = [&](double u, double v) {
    return bookscan::testing::outputPosition(map, inPhoto(u * page.cols, v * page.rows));
  };
  const double height = cv::norm(onPage(0.5, 0.9) - onPage(0.5, 0.1));
  const double width = cv::norm(onPage(0.9, 0.5) - onPage(0.1, 0.5));
  const double shape = page.rows / static_cast<double>(page.cols);
  EXPECT_NEAR(height / width, shape, 0.1 * shape) << height << " x " << width;
}

TEST(GcsCameraMapPrediction, UpsamplingMapsCornersOntoCorners) {
  cv::Mat grid(129, 129, CV_32FC2);
  for (int i = 0; i < 129; ++i)
    for (int j = 0; j < 129; ++j) grid.at<cv::Vec2f>(i, j) = cv::Vec2f(3.0f * j, 2.0f * i + j);
  const cv::Mat corners = upsampleCameraGrid(grid, {2, 2});
  ASSERT_EQ(corners.type(), CV_32FC2);
  EXPECT_EQ(corners.at<cv::Vec2f>(0, 0), grid.at<cv::Vec2f>(0, 0));
  EXPECT_EQ(corners.at<cv::Vec2f>(0, 1), grid.at<cv::Vec2f>(0, 128));
  EXPECT_EQ(corners.at<cv::Vec2f>(1, 0), grid.at<cv::Vec2f>(128, 0));
  EXPECT_EQ(corners.at<cv::Vec2f>(1, 1), grid.at<cv::Vec2f>(128, 128));
  // An affine grid stays affine at any size, across the parallel bands.
  const cv::Mat map = upsampleCameraGrid(grid, {300, 257});
  ASSERT_EQ(map.size(), cv::Size(300, 257));
  for (const auto& [row, column] : {std::pair{0, 0}, {100, 7}, {256, 299}, {33, 150}}) {
    const double gx = 128.0 / 299 * column, gy = 128.0 / 256 * row;
    EXPECT_NEAR(map.at<cv::Vec2f>(row, column)[0], 3 * gx, 1e-3);
    EXPECT_NEAR(map.at<cv::Vec2f>(row, column)[1], 2 * gy + gx, 1e-3);
  }
  for (const cv::Size size : {cv::Size(1, 100), cv::Size(100, 1), cv::Size(4000, 3001)}) {
    try {
      upsampleCameraGrid(grid, size);
      ADD_FAILURE() << size;
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Invalid GCS output dimensions");
    }
  }
  EXPECT_EQ(upsampleCameraGrid(grid, {4000, 3000}).size(), cv::Size(4000, 3000));
}

}  // namespace
}  // namespace quendal::bookscan::native_gcs
