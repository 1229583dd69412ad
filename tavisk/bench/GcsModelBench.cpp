// The page camera model beside its floors in the same run: the feature pass of the 4000 x 3000
// benchmark spread beside the bare OpenCV calls it makes, and the residuals with their Jacobian
// of a curved page's refinement problem beside the plain unwarp of the same points.

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <sstream>

#include "bookscan/native/gcs/GcsCameraGrid.h"
#include "bookscan/native/gcs/GcsFeatures.h"

namespace {

using namespace quendal::bookscan::native_gcs;

const cv::Mat& benchSpread() {
  // Decoded once, on the first call. Both benchmarks fetch it before their loops, so reading the
  // file is not timed; imread gives an empty matrix when it fails.
  static const cv::Mat photo =
      cv::imread(std::string(TAVISK_BENCH_SPREAD_DIR) + "/spread_00.jpg", cv::IMREAD_COLOR);
  return photo;
}

void BM_GcsExtractFeatures(benchmark::State& state) {
  const cv::Mat& photo = benchSpread();
  for (auto _ : state) benchmark::DoNotOptimize(extractFeatures(photo, cv::Mat()));
}
BENCHMARK(BM_GcsExtractFeatures)->Unit(benchmark::kMillisecond)->UseRealTime();

// The library calls of the feature pass alone, on the same working size.
void BM_GcsFeatureOpenCvFloor(benchmark::State& state) {
  const cv::Mat& photo = benchSpread();
  // Built outside the loop, so only detection is timed. The numbers are OpenCV's own defaults for
  // this detector.
  const auto detector =
      cv::createLineSegmentDetector(cv::LSD_REFINE_STD, 0.8, 0.6, 2.0, 22.5, 0, 0.7, 1024);
  for (auto _ : state) {
    // Declared inside the loop, so every iteration pays for allocating its buffers again.
    cv::Mat image, gray, hsv, bright, labels, stats, centroids, dark, light;
    // From 4000 x 3000 this is a factor of 0.4 on both sides.
    cv::resize(photo, image, cv::Size(1600, 1200), 0, 0, cv::INTER_AREA);
    cv::cvtColor(image, gray, cv::COLOR_BGR2GRAY);
    cv::cvtColor(image, hsv, cv::COLOR_BGR2HSV);
    std::vector<cv::Mat> channels;
    cv::split(hsv, channels);
    // Otsu's method picks the threshold from the histogram, so the 0 passed here is ignored.
    cv::threshold(channels[2], bright, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
    cv::connectedComponentsWithStats(bright, labels, stats, centroids, 8, CV_32S);
    // The two masks are opposites around the 61 x 61 Gaussian mean: where that is 200, the dark
    // one takes pixels of 185 and below, the light one those above 215.
    cv::adaptiveThreshold(gray, dark, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C, cv::THRESH_BINARY_INV,
                          61, 15);
    cv::adaptiveThreshold(gray, light, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C, cv::THRESH_BINARY, 61,
                          -15);
    cv::connectedComponentsWithStats(dark, labels, stats, centroids, 8, CV_32S);
    cv::connectedComponentsWithStats(light, labels, stats, centroids, 8, CV_32S);
    std::vector<cv::Vec4f> segments;
    detector->detect(gray, segments);
    benchmark::DoNotOptimize(segments.data());
  }
}
BENCHMARK(BM_GcsFeatureOpenCvFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// The curved page's true line centres as a refinement problem (working size 1097 x 1600).
struct CurvedProblem {
  GcsProblem problem;
  cv::Mat theta;
  std::vector<cv::Point2d> points;
};

const CurvedProblem& curvedProblem() {
  // The problem is built once and shared as const. Both benchmarks below first ask for it ahead of
  // their loops, which keeps the parsing out of the timings.
  static const CurvedProblem curved = [] {
    CurvedProblem c;
    std::ifstream in(std::string(TAVISK_CURVED_PAGE_DIR) + "/curved_page_curves.txt");
    // Brings the file's coordinates to the working size: a y of 3500 lands on 1600.
    const double scale = 1600.0 / 3500;
    GcsProblem& p = c.problem;
    p.alignment = {"none"};
    std::string text;
    while (std::getline(in, text)) {
      std::istringstream values(text);
      GcsProblemLine line;
      double x, y;
      // Keeps every fourth point: a line of ten pairs gives those at 0, 4 and 8. An empty line
      // still adds a problem line, with no samples.
      for (int i = 0; values >> x >> y; ++i)
        if (i % 4 == 0) line.samples.points.emplace_back(x * scale, y * scale);
      // Counts the line samples alone. The same points are then added as anchors, so the combined
      // list made further down is twice this long.
      p.pointCount += static_cast<int>(line.samples.points.size());
      p.anchor.points.insert(p.anchor.points.end(), line.samples.points.begin(),
                             line.samples.points.end());
      line.full = true;
      p.lines.push_back(std::move(line));
    }
    p.width = 1097;
    p.height = 1600;
    p.em = 12;
    p.cx = p.width / 2;
    p.cy = p.height / 2;
    p.scale = 1600;
    p.anchorScale = 400;
    // Every point the residuals map: the line samples, then the anchors.
    for (const GcsProblemLine& line : p.lines)
      c.points.insert(c.points.end(), line.samples.points.begin(), line.samples.points.end());
    c.points.insert(c.points.end(), p.anchor.points.begin(), p.anchor.points.end());
    // The last parameter is a logarithm, here of the same 1600 as the problem's scale.
    c.theta = (cv::Mat_<double>(8, 1) << 0.1, 0.5, 0, 0, 0.05, 0, 0, std::log(1600.0));
    return c;
  }();
  return curved;
}

void BM_GcsResidualJacobian(benchmark::State& state) {
  GcsProblem problem = curvedProblem().problem;
  cv::Mat out;
  for (auto _ : state)
    benchmark::DoNotOptimize(problem.residuals(out, curvedProblem().theta, true).data);
  // Line samples and anchors together, the number of points the unwarp benchmark maps, so the two
  // times can be compared per point.
  state.counters["points"] = static_cast<double>(curvedProblem().points.size());
}
BENCHMARK(BM_GcsResidualJacobian)->Unit(benchmark::kMicrosecond);

// Uses the parameters, centre and scale of the residual benchmark, so the difference between the
// two is what the residuals and their derivatives add to the mapping.
void BM_GcsUnwarpPointValues(benchmark::State& state) {
  GcsPose pose;
  pose.theta = curvedProblem().theta;
  pose.cx = curvedProblem().problem.cx;
  pose.cy = curvedProblem().problem.cy;
  pose.scale = curvedProblem().problem.scale;
  for (auto _ : state) benchmark::DoNotOptimize(unwarpPointValues(curvedProblem().points, pose));
}
BENCHMARK(BM_GcsUnwarpPointValues)->Unit(benchmark::kMicrosecond);

}  // namespace
