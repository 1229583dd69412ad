/*
 * Reads, resamples and composes normalised grids, and tests whether a composed one may replace its
 * baseline. Resampling and composition both go through sampleGridAt, so they place nodes alike and
 * their borders can be compared.
 */
#include "bookscan/gridpass/UVDocGrid.h"

#include <algorithm>

#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/surface/SurfaceGridChecks.h"

namespace quendal::bookscan {
namespace {

constexpr double kBorderTolerance = 1e-5;
const cv::Size kModelFrame(488, 712);

}  // namespace

cv::Point2f sampleGridAt(const cv::Mat& grid, float x, float y, cv::Size targetSize) {
  // A raster of one pixel across has no span; it samples the first node.
  const float spanX = static_cast<float>(std::max(targetSize.width - 1, 1));
  // The last pixel maps to exactly 1: in a raster 101 high, y = 50 gives 0.5.
  const float spanY = static_cast<float>(std::max(targetSize.height - 1, 1));
  return sampleGridBilinear(grid, x / spanX, y / spanY);
}

cv::Mat resampleGrid(const cv::Mat& grid, cv::Size size) {
  cv::Mat out(size, CV_32FC2);
  for (int i = 0; i < size.height; ++i) {
    cv::Point2f* row = out.ptr<cv::Point2f>(i);
    for (int j = 0; j < size.width; ++j) row[j] = sampleGridAt(grid, float(j), float(i), size);
  }
  return out;
}

cv::Mat composeGridCorrection(const cv::Mat& grid, const cv::Mat& correction, cv::Size size,
                              float strength, bool stopChecks) {
  const float spanX = static_cast<float>(size.width - 1);
  const float spanY = static_cast<float>(size.height - 1);
  cv::Mat out(size, CV_32FC2);
  for (int i = 0; i < size.height; ++i) {
    // Asking once every 16 rows lets a long composition stop early at little cost.
    if (stopChecks && i % 16 == 0) throwIfStopped();
    cv::Point2f* row = out.ptr<cv::Point2f>(i);
    for (int j = 0; j < size.width; ++j) {
      cv::Point2f k = sampleGridAt(correction, float(j), float(i), size);
      if (strength != 1.0f) {
        // The node's own position, which is what a correction without effect would return.
        // Strength scales the distance from it: at column 50 of 101 own.x is 0, so k.x = 0.2 at
        // strength 0.5 becomes 0.1 and the grid is read at column 55.
        const cv::Point2f own(2.0f * float(j) / spanX - 1.0f, 2.0f * float(i) / spanY - 1.0f);
        k = own + strength * (k - own);
      }
      row[j] = sampleGridAt(grid, (k.x + 1.0f) * 0.5f * spanX, (k.y + 1.0f) * 0.5f * spanY, size);
    }
  }
  return out;
}

bool keepsPhysicalBoundary(const cv::Mat& composed, const cv::Mat& baseline,
                           const cv::Matx33d& frameToSource, cv::Size source, double& minJacobian,
                           std::string& detail) {
  // Cheaper border test first; a refusal here leaves detail unwritten.
  if (!mapBorderWithin(composed, baseline, kBorderTolerance)) return false;
  double areaRatio = 0;
  if (!checkNormalizedPageGrid(composed, frameToSource, kModelFrame, source, &areaRatio, &detail))
    return false;
  // Written only on success, so after a refusal the caller's value still belongs to its old grid.
  minJacobian = areaRatio;
  return true;
}

}  // namespace quendal::bookscan
