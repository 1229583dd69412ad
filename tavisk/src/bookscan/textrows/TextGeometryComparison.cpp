/*
 * Decides whether a candidate grid shows a page's text clearly straighter than an established one,
 * with bounded harm elsewhere. Rows are extracted once from the reference image; their samples are
 * taken through the reference grid to source positions and back through the two other grids, so
 * both are measured on the same text. A single row that regresses too far ends the comparison at
 * once. The longer rows then feed medians and tail percentiles, which must improve overall without
 * regressing in level, in a page third or in glyph scale.
 */
#include "bookscan/textrows/TextGeometryComparison.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "bookscan/pixels/PixelStatistics.h"
#include "bookscan/textrows/RowPolynomials.h"
#include "bookscan/textrows/TextRowGrids.h"
#include "bookscan/textrows/TextRows.h"

namespace quendal::bookscan {
namespace {

bool isComparisonGrid(const cv::Mat& grid) {
  return grid.type() == CV_32FC2 && grid.cols >= 2 && grid.rows >= 2;
}

std::vector<double> comparisonGlyphHeights(const cv::Mat& image) {
  cv::Mat grey, ink, labels, stats, centroids;
  cv::cvtColor(image, grey, cv::COLOR_BGR2GRAY);
  cv::threshold(grey, ink, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
  const int count = cv::connectedComponentsWithStats(ink, labels, stats, centroids, 8, CV_32S);
  std::vector<double> heights;
  for (int i = 1; i < count; ++i) {
    const int h = stats.at<int>(i, cv::CC_STAT_HEIGHT);
    // Fixed pixel limits fit here because the caller admits only 1000-column images.
    if (h >= 9 && h <= 45 && stats.at<int>(i, cv::CC_STAT_WIDTH) <= 80 &&
        stats.at<int>(i, cv::CC_STAT_AREA) >= 30)
      heights.push_back(h);
  }
  return heights;
}

// One reference row carried into both outputs, with the glyph-size distortion at its samples.
struct CarriedRow {
  TextRow established, candidate;
  std::vector<double> establishedDistortion, candidateDistortion;
};

// Holds references to the three grids, so they must outlive it.
class RowCarrier {
 public:
  RowCarrier(const cv::Mat& reference, const cv::Mat& established, const cv::Mat& candidate,
             int rows)
      : reference_(reference),
        established_(established),
        candidate_(candidate),
        scaleY_(rows - 1.0) {}

  // False with reason set ends the comparison; false with an empty reason drops the row.
  bool carry(const TextRow& row, CarriedRow& carried, std::string& reason) const {
    for (const cv::Point2d& sample : row) {
      const cv::Point2d p(sample.x / 999.0, sample.y / scaleY_);
      const cv::Point2d s = sampleGridPoint(reference_, p);
      cv::Point2d e = p, c = p;
      // A point the established grid does not show says nothing against the candidate, so only
      // this row is dropped.
      if (!invertGridPoint(established_, s, e)) return false;
      // The established grid shows this point, so losing it is a loss of page content and rejects
      // the candidate outright.
      if (!invertGridPoint(candidate_, s, c)) {
        reason = "candidate loses baseline point at " + std::to_string(sample.x) + "," +
                 std::to_string(sample.y);
        return false;
      }
      carried.established.push_back(toPixels(e));
      carried.candidate.push_back(toPixels(c));
      // Probes 4 px either side, along x and then y, stand in for a glyph's extent.
      for (const cv::Point2d delta : {cv::Point2d(4 / 999.0, 0), cv::Point2d(0, 4 / scaleY_)}) {
        const cv::Point2d s0 = sampleGridPoint(reference_, p - delta);
        const cv::Point2d s1 = sampleGridPoint(reference_, p + delta);
        cv::Point2d e0 = e, e1 = e, c0 = c, c1 = c;
        if (!invertGridPoint(established_, s0, e0) || !invertGridPoint(established_, s1, e1) ||
            !invertGridPoint(candidate_, s0, c0) || !invertGridPoint(candidate_, s1, c1)) {
          reason = "glyph footprint leaves candidate";
          return false;
        }
        // The probes are 8 px apart in the reference, so 1 means unchanged size.
        const double sigmaE = cv::norm(toPixels(e1) - toPixels(e0)) / 8.0;
        const double sigmaC = cv::norm(toPixels(c1) - toPixels(c0)) / 8.0;
        // Written as a negation so that NaN fails too; the logarithm below needs a positive finite
        // number.
        if (!(sigmaE > 0) || !(sigmaC > 0) || !std::isfinite(sigmaE) || !std::isfinite(sigmaC)) {
          reason = "invalid glyph scale";
          return false;
        }
        // The absolute logarithm weighs growth and shrinkage alike: scales of 1.25 and 0.8 both
        // give 0.223.
        carried.establishedDistortion.push_back(std::abs(std::log(sigmaE)));
        carried.candidateDistortion.push_back(std::abs(std::log(sigmaC)));
      }
    }
    return true;
  }

 private:
  cv::Point2d toPixels(cv::Point2d uv) const { return {uv.x * 999.0, uv.y * scaleY_}; }

  const cv::Mat& reference_;
  const cv::Mat& established_;
  const cv::Mat& candidate_;
  double scaleY_;
};

bool substantialCurveImprovement(double e, double c, double e90, double c90) {
  // Medians 2.0 to 1.6 with tails 4.0 to 3.5 pass: 1.6 <= 1.7 and 3.5 <= 3.6, with both gains
  // above 0.25 px.
  const bool typicalAndTail =
      c <= 0.85 * e && e - c >= 0.25 && c90 <= 0.9 * e90 && e90 - c90 >= 0.25;
  // For pages already straight in the median: 0.6 to 0.7 passes when the tail falls from 2.0 to
  // 1.2, under 0.65 x 2.0 = 1.3.
  const bool nearlyStraightTail =
      e < 1 && c <= e + 0.15 && e90 > 1.5 && c90 <= 0.65 * e90 && e90 - c90 >= 0.5;
  return typicalAndTail || nearlyStraightTail;
}

}  // namespace

TextGeometryComparison compareTextGeometry(const cv::Mat& referenceImage,
                                           const cv::Mat& referenceGrid,
                                           const cv::Mat& establishedGrid,
                                           const cv::Mat& candidateGrid) {
  TextGeometryComparison result;
  // Returns a copy of the result as filled so far, so a late rejection still carries its measured
  // percentiles.
  const auto verdict = [&](std::string reason) {
    result.reason = std::move(reason);
    return result;
  };
  if (referenceImage.type() != CV_8UC3 || referenceImage.cols != 1000 ||
      referenceImage.rows < 400 || referenceImage.rows > 2500)
    return verdict("insufficient reference image");
  if (!isComparisonGrid(referenceGrid) || !isComparisonGrid(establishedGrid) ||
      !isComparisonGrid(candidateGrid))
    return verdict("invalid comparison grid");
  const std::vector<double> heights = comparisonGlyphHeights(referenceImage);
  if (heights.size() < 80) return verdict("insufficient glyph evidence");
  // A median glyph height of 20 px gives 1.2 px.
  const double tolerance = std::clamp(0.06 * percentile(heights, 0.5), 0.75, 1.5);

  std::string scratch;
  const int rows = referenceImage.rows;
  const RowCarrier carrier(referenceGrid, establishedGrid, candidateGrid, rows);
  std::vector<double> sharedCe, sharedCc, sharedLe, sharedLc, distortionE, distortionC;
  std::vector<double> regionE[3], regionC[3];
  for (const TextRow& row : extractTextRows(referenceImage, scratch, true)) {
    double meanY = 0;
    for (const cv::Point2d& p : row) meanY += p.y;
    meanY /= static_cast<double>(row.size());
    // Tested before carrying, so a point lost from a row near the top or bottom edge cannot reject
    // the candidate.
    if (meanY < 0.07 * rows || meanY > 0.95 * rows) continue;
    CarriedRow carried;
    std::string reason;
    if (!carrier.carry(row, carried, reason)) {
      if (!reason.empty()) return verdict(reason);
      continue;
    }
    // Collected before the length tests, so short rows count towards glyph scale as well.
    distortionE.insert(distortionE.end(), carried.establishedDistortion.begin(),
                       carried.establishedDistortion.end());
    distortionC.insert(distortionC.end(), carried.candidateDistortion.begin(),
                       carried.candidateDistortion.end());
    if (row.size() < 6) continue;
    const double ce = rowCurveRms(carried.established, 1000);
    const double le = rowLevelSpread(carried.established, 1000);
    const double cc = rowCurveRms(carried.candidate, 1000);
    const double lc = rowLevelSpread(carried.candidate, 1000);
    const double span = row.back().x - row.front().x;
    // The larger limit applies: with tolerance 1.2 a curve of 1 may reach 2.2 and one of 10 may
    // reach 13, the 30 % taking over above 4.
    if (cc > std::max(ce + tolerance, 1.3 * ce) || lc > std::max(le + tolerance, 1.3 * le))
      return verdict("individual text row regresses y=" + std::to_string(meanY) +
                     " span=" + std::to_string(span) + " curve=" + std::to_string(ce) + "->" +
                     std::to_string(cc) + " level=" + std::to_string(le) + "->" +
                     std::to_string(lc));
    // Shorter rows have been held to the single-row limits but stay out of the page statistics.
    if (row.size() < 12 || span < 350) continue;
    sharedCe.push_back(ce);
    sharedCc.push_back(cc);
    sharedLe.push_back(le);
    sharedLc.push_back(lc);
    const int region = std::clamp(static_cast<int>(3 * meanY / rows), 0, 2);
    regionE[region].push_back(ce);
    regionC[region].push_back(cc);
  }
  result.sharedRows = static_cast<int32_t>(sharedCe.size());
  if (result.sharedRows < 12) return verdict("fewer than twelve shared text rows");
  result.establishedCurveMedian = percentile(sharedCe, 0.5);
  result.candidateCurveMedian = percentile(sharedCc, 0.5);
  result.establishedCurveP90 = percentile(sharedCe, 0.9);
  result.candidateCurveP90 = percentile(sharedCc, 0.9);
  if (!substantialCurveImprovement(result.establishedCurveMedian, result.candidateCurveMedian,
                                   result.establishedCurveP90, result.candidateCurveP90))
    return verdict("no substantial typical or tail improvement");
  if (percentile(sharedLc, 0.9) > percentile(sharedLe, 0.9) + 0.5)
    return verdict("text level regresses");
  // A third with fewer than three rows is not judged on its own.
  for (int k = 0; k < 3; ++k)
    if (regionE[k].size() >= 3 && percentile(regionC[k], 0.9) > percentile(regionE[k], 0.9) + 0.5)
      return verdict("page region regresses");
  // The 95th percentile limits widespread distortion, the maximum a single bad spot, which gets
  // the wider margin.
  if (percentile(distortionC, 0.95) > percentile(distortionE, 0.95) + 0.05 ||
      percentile(distortionC, 1.0) > percentile(distortionE, 1.0) + 0.12)
    return verdict("glyph scale distortion increases");
  result.accepted = true;
  return verdict("shared text curvature and glyph scale checks passed");
}

}  // namespace quendal::bookscan
