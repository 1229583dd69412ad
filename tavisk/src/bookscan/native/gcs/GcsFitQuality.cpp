/*
 * Scores a finished fit by sending its evidence through the fit's final warp and measuring what is
 * still crooked. Text rows start from the already unwarped `lineUv`, while boundary sides are
 * first unwarped with the full pose. The first pass over the lines collects widths and scale
 * ratios per block; the second needs the complete block means to choose which line ends to
 * compare. The row and end scores stay 0 when there is nothing to measure.
 */
#include "bookscan/native/gcs/GcsFitQuality.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "bookscan/native/gcs/GcsCameraGrid.h"
#include "bookscan/native/gcs/GcsFeatures.h"
#include "bookscan/native/gcs/GcsPoseSearch.h"

namespace quendal::bookscan::native_gcs {
namespace {

double xExtent(const std::vector<cv::Point2d>& points) {
  return valueRange(pointCoordinates(points, 0));
}

// Deviations of every block's ends from the block's median end, in full-resolution pixels.
void appendEndDeviations(const std::map<int, std::vector<double>>& ends,
                         const std::map<int, std::vector<double>>& ratios,
                         std::vector<double>& deviations) {
  for (const auto& [block, values] : ends) {
    // A lone end is its own median and would add a deviation of 0 that flatters the score.
    if (values.size() < 2) continue;
    const double median = finiteQuantile(values, 0.5);
    double r = 1;
    const auto found = ratios.find(block);
    if (found != ratios.end() && !found->second.empty())
      r = std::max(residualQuantile(found->second, 0.5), 1e-6);
    for (double end : values) deviations.push_back(std::abs(end - median) / r);
  }
}

// Gives the RMS distance of the side from its median level, relative to its length, so long and
// short sides compare. Dividing by `s` first brings the points to full resolution for `fullPose`.
double sideStraightness(const std::vector<cv::Point2d>& side, const GcsSurfaceFit& fit, int j,
                        double s) {
  std::vector<cv::Point2d> points;
  for (const cv::Point2d& p : side) points.push_back(p / s);
  std::vector<double> across, along;
  for (const cv::Point2d& p : unwarpPoints(points, fit.fullPose, true)) {
    const cv::Point2d q = fit.warp.apply(p, false);
    if (!std::isfinite(q.x + q.y)) return std::numeric_limits<double>::quiet_NaN();
    across.push_back(j < 2 ? q.y : q.x);
    along.push_back(j < 2 ? q.x : q.y);
  }
  const double median = residualQuantile(across, 0.5);
  double squares = 0;
  for (double a : across) squares += (a - median) * (a - median);
  const double rms = std::sqrt(squares / static_cast<double>(across.size()));
  const double extent = valueRange(along);
  // A side shorter than one unit is not divided by its length, which would blow the score up.
  return extent >= 1 ? rms / extent : rms / 1;
}

}  // namespace

std::array<double, 6> measureFitQuality(const GcsSurfaceFit& fit,
                                        const std::array<std::vector<cv::Point2d>, 4>& boundary,
                                        double s) {
  std::array<double, 6> quality{};
  const std::vector<GcsLine>& lines = fit.layout.lines;
  // Indexed in step with `lines`, so `lineUv` must hold one entry per layout line.
  std::vector<std::vector<cv::Point2d>> corrected = fit.lineUv;
  std::vector<double> spreads, widths(lines.size());
  std::map<int, std::vector<double>> blockWidths, ratios, lefts, rights;
  for (size_t i = 0; i < lines.size(); ++i) {
    for (cv::Point2d& p : corrected[i]) p = fit.warp.apply(p, false);
    spreads.push_back(standardDeviation(pointCoordinates(corrected[i], 1)));
    const int b = lines[i].block;
    widths[i] = xExtent(lines[i].points);
    blockWidths[b].push_back(widths[i]);
    const double t = widths[i] / s, o = xExtent(corrected[i]);
    if (t > 1e-6 && o > 1e-6) ratios[b].push_back(o / t);
  }
  // A row with a point off the model spreads NaN; no finite spread scores NaN.
  if (!spreads.empty()) quality[0] = finiteQuantile(spreads, 0.9);

  for (size_t i = 0; i < lines.size(); ++i) {
    const int b = lines[i].block;
    const std::vector<double>& block = blockWidths[b];
    double mean = 0;
    for (double w : block) mean += w;
    mean /= static_cast<double>(block.size());
    // Short lines, such as a paragraph's last, do not reach the block edge. Widths 100, 100 and 40
    // have mean 80 and limit 64, so the third is left out.
    if (widths[i] < 0.8 * mean || corrected[i].empty()) continue;
    const std::string label =
        b >= 0 && b < static_cast<int>(fit.layout.alignment.size()) ? fit.layout.alignment[b] : "";
    const std::vector<double> xs = pointCoordinates(corrected[i], 0);
    if (label == "left" || label == "justified")
      lefts[b].push_back(*std::min_element(xs.begin(), xs.end()));
    if (label == "right" || label == "justified")
      rights[b].push_back(*std::max_element(xs.begin(), xs.end()));
  }
  std::vector<double> deviations;
  appendEndDeviations(lefts, ratios, deviations);
  appendEndDeviations(rights, ratios, deviations);
  if (!deviations.empty()) quality[1] = finiteQuantile(deviations, 0.9);

  for (int j = 0; j < 4; ++j) quality[2 + j] = sideStraightness(boundary[j], fit, j, s);
  return quality;
}

}  // namespace quendal::bookscan::native_gcs
