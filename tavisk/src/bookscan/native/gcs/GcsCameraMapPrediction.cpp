/*
 * Predicts a camera map, which tells for each output pixel where to sample the photo.
 * predictCameraMap runs a fixed chain: features, pose search, residual fit, then a search that may
 * replace that fit in place by one with smaller boundary errors. The final fit decides the output
 * frame. A coarse grid over that frame is sent through the warp, projected into the photo and
 * enlarged bilinearly to the output size.
 */
#include "bookscan/native/gcs/GcsCameraMapPrediction.h"

#include <cmath>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "bookscan/native/gcs/GcsCameraGrid.h"
#include "bookscan/native/gcs/GcsDocuments.h"
#include "bookscan/native/gcs/GcsFitQuality.h"
#include "bookscan/native/gcs/GcsPoseSearch.h"
#include "bookscan/native/gcs/GcsPoseSolver.h"
#include "bookscan/native/gcs/GcsResidualFit.h"
#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "core/HugePageMat.h"

namespace quendal::bookscan::native_gcs {
namespace {

// The last weight is 0.12, not 0.0625.
constexpr std::array<double, 5> kBoundaryWeights{1.0, 0.5, 0.25, 0.125, 0.12};
// 129 positions make 128 intervals, the divisor written out in gridPositions; the two must change
// together.
constexpr int kGridSize = 129;
constexpr int kUpsampleWorkers = 8;
constexpr int kUpsampleBand = 32;  // output rows per parallel job

double boundaryMean(const std::array<double, 6>& q) { return (q[2] + q[3] + q[4] + q[5]) / 4; }

// The 129 x 129 positions of the frame in the corrected plane, sent forward through the warp,
// row by row; the last row and column sit exactly on the frame's far edges.
std::vector<cv::Point2d> gridPositions(const std::array<double, 4>& bounds, const GcsWarp& warp) {
  const auto [xmin, xmax, ymin, ymax] = bounds;
  std::vector<cv::Point2d> uv;
  uv.reserve(kGridSize * kGridSize);
  for (int i = 0; i < kGridSize; ++i) {
    const double v = i == kGridSize - 1 ? ymax : ymin + (ymax - ymin) / 128 * i;
    for (int j = 0; j < kGridSize; ++j) {
      const double u = j == kGridSize - 1 ? xmax : xmin + (xmax - xmin) / 128 * j;
      uv.push_back(warp.apply({u, v}, true));
    }
  }
  return uv;
}

// Appends its keys to the mapping open in `report`. A weight of 0 means that no boundary candidate
// replaced the first fit.
void writeReport(cv::FileStorage& report, const GcsSurfaceFit& fit, double weight,
                 const std::array<double, 4>& bounds) {
  const GcsPose& pose = fit.fullPose;
  report << "theta" << std::vector<double>(pose.theta.begin<double>(), pose.theta.end<double>());
  report << "cx" << pose.cx << "cy" << pose.cy << "scale" << pose.scale;
  report << "boundary_weight" << weight;
  report << "bounds" << std::vector<double>(bounds.begin(), bounds.end());
  report << "clamp" << std::vector<double>{fit.clampLow, fit.clampHigh};
  report << "warp"
         << "{"
         << "theta" << fit.warp.theta << "u_c" << fit.warp.u_c << "v_c" << fit.warp.v_c << "shear"
         << fit.warp.shear << "cs" << fit.warp.cs << "ct" << fit.warp.ct << "}";
}

}  // namespace

// All tests must hold. The first two measures may worsen only slightly: with r = 1 and a baseline
// of 0.2, the limit is 0.2 + max(0.02, 0.01) = 0.22. In return the mean of the four boundary
// measures must at least halve.
bool acceptsBoundaryCandidate(const std::array<double, 6>& baseline,
                              const std::array<double, 6>& candidate, double r, double best) {
  const double mean = boundaryMean(candidate);
  // One sum tests all six values, since a NaN or infinity in any of them makes it non-finite.
  if (!std::isfinite(candidate[0] + candidate[1] + mean)) return false;
  if (candidate[0] > baseline[0] + std::max(0.02 * r, 0.05 * baseline[0])) return false;
  if (candidate[1] > baseline[1] + std::max(0.02 * r, 0.05 * baseline[1])) return false;
  if (mean > 0.5 * boundaryMean(baseline)) return false;
  // No single side may pay for the others. The fixed allowance rules below a baseline of 0.01 and
  // the ten percent above it: 0.005 allows 0.006, and 0.05 allows 0.055.
  for (int k = 2; k < 6; ++k)
    if (candidate[k] > std::max(baseline[k] + 0.001, 1.1 * baseline[k])) return false;
  // The comparison is strict, so of two equal means the earlier weight stays.
  return best > mean;
}

// Returns the accepted weight with `fit` replaced, or 0 with `fit` untouched. The baseline is
// measured on the incoming `fit`, so it must already hold the residual fit of poseFit.
double searchBoundaryWeight(const GcsFeatures& features, const GcsPoseFit& poseFit,
                            GcsSurfaceFit& fit, GcsSolveWork* work) {
  if (features.boundary[0].empty()) return 0;
  const double s = features.scale;
  const std::array<double, 6> baseline = measureFitQuality(fit, features.boundary, s);
  const std::vector<cv::Point2d> anchor = collectAnchorPoints(poseFit.layout);
  if (anchor.empty()) return 0;
  const double reference =
      standardDeviation(pointCoordinates(unwarpPoints(anchor, poseFit.pose, false), 1));
  // Anchors with almost no spread in Y give no usable reference; the test is phrased so that NaN
  // fails it too.
  if (!(std::isfinite(reference) && reference >= 1e-6)) return 0;

  // The weights' solves are independent: they run on the workers, and are judged in order.
  struct Candidate {
    GcsSolveWork work;
    GcsSurfaceFit fit;
    std::array<double, 6> quality{};
  };
  std::vector<Candidate> candidates(kBoundaryWeights.size());
  parallelForInOrder(
      static_cast<int>(kBoundaryWeights.size()),
      [&](int k) {
        // Copies of a cv::Mat share their data, so theta is cloned: solvePose is handed this
        // matrix, and the parallel jobs would otherwise work on the same one. fitResidual then
        // reads it through `copy`, so it has to follow solvePose.
        GcsPoseFit copy{
            {poseFit.pose.theta.clone(), poseFit.pose.cx, poseFit.pose.cy, poseFit.pose.scale},
            poseFit.layout};
        cv::FileStorage document = memoryDocument([&](cv::FileStorage& storage) {
          writeGcsInput(storage, {poseFit.layout, poseFit.pose, reference, kBoundaryWeights[k],
                                  anchor, features.boundary});
        });
        GcsProblem problem = readGcsInput(document.root());
        throwIfStopped();
        // Each job fills only its own slot, so the slots need no lock.
        Candidate& candidate = candidates[static_cast<size_t>(k)];
        candidate.work = solvePose(problem, copy.pose.theta, false);
        candidate.fit = fitResidual(copy, s);
        candidate.quality = measureFitQuality(candidate.fit, features.boundary, s);
      },
      usableCores());

  double best = INFINITY, accepted = 0;
  const double r = features.em / s;
  for (size_t k = 0; k < candidates.size(); ++k) {
    Candidate& candidate = candidates[k];
    // The work of rejected candidates is counted as well.
    if (work != nullptr) *work += candidate.work;
    if (!acceptsBoundaryCandidate(baseline, candidate.quality, r, best)) continue;
    fit = std::move(candidate.fit);
    best = boundaryMean(candidate.quality);
    accepted = kBoundaryWeights[k];
  }
  return accepted;
}

std::vector<cv::Point2d> unwarpedPageOutline(const GcsFeatures& features,
                                             const GcsSurfaceFit& fit) {
  if (features.pageMask.empty()) return {};
  std::vector<std::vector<cv::Point>> contours;
  // Every border pixel is kept, so taking each fifth one below samples the outline evenly; a
  // simplified contour would reduce straight edges to their ends.
  cv::findContours(features.pageMask.clone(), contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
  const std::vector<cv::Point>* largest = nullptr;
  double largestArea = 0;
  for (const std::vector<cv::Point>& contour : contours) {
    const double area = cv::contourArea(contour);
    // The null test lets a first contour of area 0 be chosen.
    if (largest == nullptr || area > largestArea) {
      largest = &contour;
      largestArea = area;
    }
  }
  if (largest == nullptr) return {};
  std::vector<cv::Point2d> points;
  // Dividing by features.scale brings mask pixels to the units of the pose. A contour of 1000
  // pixels gives 200 points.
  for (size_t i = 0; i < largest->size(); i += 5)
    points.push_back(cv::Point2d((*largest)[i]) / features.scale);
  std::vector<cv::Point2d> outline;
  for (const cv::Point2d& p : unwarpPointValues(points, fit.fullPose))
    if (std::isfinite(p.x + p.y)) outline.push_back(p);
  return outline;
}

std::array<double, 4> outputFrame(const std::vector<cv::Point2d>& text,
                                  const std::vector<cv::Point2d>& outline) {
  const std::vector<double> us = pointCoordinates(text, 0), vs = pointCoordinates(text, 1);
  // The outer one percent at each end is ignored, so a few stray points cannot stretch the frame.
  const double x1 = residualQuantile(us, 0.01), x99 = residualQuantile(us, 0.99);
  const double y1 = residualQuantile(vs, 0.01), y99 = residualQuantile(vs, 0.99);
  const double dx = x99 - x1, dy = y99 - y1;
  if (outline.size() > 20) {
    const std::vector<double> pu = pointCoordinates(outline, 0), pv = pointCoordinates(outline, 1);
    const double px2 = residualQuantile(pu, 0.02), px98 = residualQuantile(pu, 0.98);
    const double py2 = residualQuantile(pv, 0.02), py98 = residualQuantile(pv, 0.98);
    // The outline is used only if it reaches the text's edges to within a tenth of the text's
    // extent and spans less than three times that extent. For text from 0 to 100 it must begin
    // below 10, end above 90 and span less than 300.
    if (px2 < x1 + 0.1 * dx && px98 > x99 - 0.1 * dx && py2 < y1 + 0.1 * dy &&
        py98 > y99 - 0.1 * dy && 3 * dx > px98 - px2 && 3 * dy > py98 - py2) {
      const double mx = 0.02 * (px98 - px2), my = 0.02 * (py98 - py2);
      return {px2 - mx, px98 + mx, py2 - my, py98 + my};
    }
  }
  // Text alone gets a wider margin: 0 to 100 becomes -15 to 115.
  return {x1 - 0.15 * dx, x99 + 0.15 * dx, y1 - 0.15 * dy, y99 + 0.15 * dy};
}

// Keeps roughly the requested pixel count but takes the frame's proportions. A frame 2 wide and 3
// high has aspect 1.5; a request of 1000 x 600 then gives width sqrt(600000 / 1.5) = 632 and
// height 948.
cv::Size framedOutputSize(const std::array<double, 4>& bounds, cv::Size requested) {
  const double aspect = (bounds[3] - bounds[2]) / (bounds[1] - bounds[0]);
  const double pixels = static_cast<double>(requested.width) * requested.height;
  // Unusable requests go back unchanged, and upsampleCameraGrid throws for those sizes.
  if (!(std::isfinite(aspect) && aspect > 0) || requested.width < 2 || requested.height < 2 ||
      pixels > 12'000'000)
    return requested;
  const int width = std::max(2, static_cast<int>(std::sqrt(pixels / aspect)));
  return {width, std::max(2, static_cast<int>(width * aspect))};
}

cv::Mat upsampleCameraGrid(const cv::Mat& grid, cv::Size outputSize) {
  const int width = outputSize.width, height = outputSize.height;
  if (width < 2 || height < 2 ||
      static_cast<double>(width) * static_cast<double>(height) > 12'000'000)
    throw std::runtime_error("Invalid GCS output dimensions");
  cv::Mat map;
  tavisk::createHugePageMat(map, outputSize, CV_32FC2);
  const int last = grid.rows - 1;
  // Dividing by height - 1 puts the first and last output rows on the first and last grid rows,
  // hence the minimum size of 2. For 129 grid rows and 257 output rows the step is 0.5.
  const double stepY = static_cast<double>(last) / (height - 1);
  const double stepX = static_cast<double>(grid.cols - 1) / (width - 1);
  // Rounded up, so 100 rows make four bands, the last with 4 rows. Bands share no output row.
  const int bands = (height + kUpsampleBand - 1) / kUpsampleBand;
  parallelFor(
      bands,
      [&](int band) {
        const int end = std::min(height, (band + 1) * kUpsampleBand);
        for (int i = band * kUpsampleBand; i < end; ++i) {
          const double gy = stepY * i;
          // The cap keeps i0 + 1 inside the grid: on the last output row gy reaches 128, i0 stays
          // 127 and fy becomes 1, which selects the bottom row.
          const int i0 = std::min(static_cast<int>(gy), last - 1);
          const double fy = gy - i0;
          const cv::Vec2f* top = grid.ptr<cv::Vec2f>(i0);
          const cv::Vec2f* bottom = grid.ptr<cv::Vec2f>(i0 + 1);
          cv::Vec2f* out = map.ptr<cv::Vec2f>(i);
          for (int j = 0; j < width; ++j) {
            const double gx = stepX * j;
            const int j0 = std::min(static_cast<int>(gx), grid.cols - 2);
            const double fx = gx - j0;
            for (int c = 0; c < 2; ++c)
              out[j][c] = static_cast<float>(
                  top[j0][c] * (1 - fy) * (1 - fx) + top[j0 + 1][c] * (1 - fy) * fx +
                  bottom[j0][c] * fy * (1 - fx) + bottom[j0 + 1][c] * fy * fx);
          }
        }
      },
      kUpsampleWorkers);
  return map;
}

cv::Mat predictCameraMap(cv::Mat image, cv::Size outputSize, cv::FileStorage& report,
                         const cv::Mat& pictureMask) {
  const GcsFeatures features = extractFeatures(image, pictureMask);
  // cv::Mat counts references, so the pixels are freed only if no other matrix still holds them.
  image.release();  // the features keep what the model reads from here on
  const GcsPoseFit poseFit = searchPose(features, report);
  GcsSurfaceFit fit = fitResidual(poseFit, features.scale);
  const double weight = searchBoundaryWeight(features, poseFit, fit);
  // Tested after the boundary search, because that search may have replaced the fit together with
  // its warp.
  if (fit.warp.leanOutOfReach)
    throw GcsColumnLeanError("Unwarped text columns lean 15 degrees or more");

  std::vector<cv::Point2d> outline = unwarpedPageOutline(features, fit);
  std::vector<cv::Point2d> text = fit.featureUv;
  if (text.empty()) throw std::runtime_error("Invalid GCS surface extent");
  // The frame is measured in the corrected plane, so text and outline both pass through apply with
  // false; gridPositions uses true for the opposite direction.
  for (cv::Point2d& p : text) p = fit.warp.apply(p, false);
  for (cv::Point2d& p : outline) p = fit.warp.apply(p, false);
  const std::array<double, 4> bounds = outputFrame(text, outline);

  const std::vector<cv::Point2d> uv = gridPositions(bounds, fit.warp);
  cv::FileStorage document = memoryDocument(
      [&](cv::FileStorage& storage) { writeInverseGridInput(storage, fit.fullPose, fit, uv); });
  const std::vector<cv::Point2d> positions = projectInverseGrid(document.root());
  cv::Mat grid(kGridSize, kGridSize, CV_32FC2);
  // The same row by row order as gridPositions: k = 130 is row 1, column 1.
  for (size_t k = 0; k < positions.size(); ++k)
    grid.at<cv::Vec2f>(static_cast<int>(k / kGridSize), static_cast<int>(k % kGridSize)) =
        cv::Vec2f(static_cast<float>(positions[k].x), static_cast<float>(positions[k].y));

  cv::Mat map = upsampleCameraGrid(grid, framedOutputSize(bounds, outputSize));
  // Written last, so a failure in any earlier step leaves these keys out of the report.
  writeReport(report, fit, weight, bounds);
  return map;
}

}  // namespace quendal::bookscan::native_gcs
