/*
 * Straightens one candidate quad and finds the ruled grid in it. The quad is warped to an upright
 * image and binarized, and openings with long lines leave masks of the horizontal and vertical
 * rulings. Peaks in the masks' row and column counts become candidate borders, and the inner ones
 * must then be confirmed against the lines that cross them. The confirmed borders give the table's
 * size, and measureBorderSegments has the last word on its credibility. Failures are thrown, so a
 * returned analysis has passed all the checks.
 */
#include "ocr/TableGrid.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "ocr/TableBorderEvidence.h"
#include "ocr/TableImage.h"

namespace tavisk {
namespace {

constexpr double kRectifiedSide = 2400.0;

double distance(const cv::Point2f& a, const cv::Point2f& b) {
  return std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
}

}  // namespace

float medianOf(std::vector<float> values) {
  if (values.empty()) return 0.0f;
  // Only the middle element is needed, so nth_element does the job without a full sort. It
  // reorders the list, which is why `values` is taken by value.
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// The kernel is one pixel thick, so ink survives only where it runs unbroken for at least `length`
// pixels in the direction. Text strokes mostly vanish and rulings stay.
cv::Mat openLines(const cv::Mat& binary, LineDirection direction, int length) {
  const cv::Size size =
      direction == LineDirection::kHorizontal ? cv::Size(length, 1) : cv::Size(1, length);
  cv::Mat opened;
  cv::morphologyEx(binary, opened, cv::MORPH_OPEN, cv::getStructuringElement(cv::MORPH_RECT, size));
  return opened;
}

std::vector<int> pickProfilePeaks(const std::vector<int>& profile, double threshold,
                                  int separation) {
  std::vector<int> order(profile.size());
  std::iota(order.begin(), order.end(), 0);
  // Highest first, so a strong peak claims its surroundings before weaker neighbours are tried.
  // The stable sort lets the lower index win between equal values, which for a thick line with
  // equal counts is its first row.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return profile[static_cast<size_t>(a)] > profile[static_cast<size_t>(b)];
  });
  std::vector<int> accepted;
  for (const int index : order) {
    if (profile[static_cast<size_t>(index)] < threshold) break;
    const bool tooClose = std::any_of(accepted.begin(), accepted.end(),
                                      [&](int a) { return std::abs(index - a) < separation; });
    if (!tooClose) accepted.push_back(index);
  }
  std::sort(accepted.begin(), accepted.end());
  return accepted;
}

std::vector<int> findLinePositions(const cv::Mat& mask, LineDirection direction) {
  const bool horizontal = direction == LineDirection::kHorizontal;
  const int n = horizontal ? mask.rows : mask.cols;
  const int m = horizontal ? mask.cols : mask.rows;
  std::vector<int> profile(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    profile[static_cast<size_t>(k)] = cv::countNonZero(horizontal ? mask.row(k) : mask.col(k));
  }
  const double threshold = 0.12 * m;
  // A first pass with a small separation only serves to learn the usual distance between lines;
  // the second pass uses about half of it, so that double or thick lines give one border. For n =
  // 1501 and a median gap of 60, the separation goes from 9 to 30, with 36 as the upper limit.
  const std::vector<int> first =
      pickProfilePeaks(profile, threshold, std::max(4, static_cast<int>(0.006 * n)));
  std::vector<float> gaps;
  for (size_t i = 1; i < first.size(); ++i)
    gaps.push_back(static_cast<float>(first[i] - first[i - 1]));
  const int separation =
      std::max(5, static_cast<int>(std::min(0.5 * static_cast<double>(medianOf(gaps)), 0.024 * n)));
  const int margin = std::max(5, std::min(static_cast<int>(0.012 * n), separation));
  // The edges of the rectified image are the table's outer borders, so 0 and n - 1 are always
  // included. Peaks within the margin are dropped, because they would be the outer border a second
  // time and create a sliver of a row or column.
  std::vector<int> positions{0};
  for (const int p : pickProfilePeaks(profile, threshold, separation)) {
    if (p > margin && p < n - margin - 1) positions.push_back(p);
  }
  positions.push_back(n - 1);
  return positions;
}

float lineCoverage(const cv::Mat& mask, LineDirection direction, int p, int a, int b,
                   int tolerance) {
  const bool horizontal = direction == LineDirection::kHorizontal;
  // Leaves out the ends, where the crossing lines would count as coverage. A segment of 120 pixels
  // loses 10 at each end and is measured over 100 positions; one of 6 or fewer has nothing left
  // and yields 0.
  const int margin = std::clamp((b - a) / 6, 3, 10);
  const int start = a + margin;
  const int end = b - margin;
  if (end <= start) return 0.0f;
  const int acrossLimit = horizontal ? mask.rows : mask.cols;
  const int alongLimit = horizontal ? mask.cols : mask.rows;
  const int from = std::max(0, p - tolerance);
  const int to = std::min(p + tolerance, acrossLimit - 1);
  int counted = 0;
  for (int t = start; t < end; ++t) {
    // Positions outside the mask are skipped but remain in the divisor, so they count as not
    // covered.
    if (t < 0 || t >= alongLimit) continue;
    for (int s = from; s <= to; ++s) {
      const uchar value = horizontal ? mask.at<uchar>(s, t) : mask.at<uchar>(t, s);
      if (value != 0) {
        ++counted;
        // One hit is enough for each position along the line, so a thick line does not score
        // higher than a thin one and the result stays within 0 and 1.
        break;
      }
    }
  }
  return static_cast<float>(counted) / static_cast<float>(end - start);
}

bool hasInkNear(const cv::Mat& mask, LineDirection direction, int p, int t, int d) {
  const bool horizontal = direction == LineDirection::kHorizontal;
  const int row = horizontal ? p : t;
  const int column = horizontal ? t : p;
  const int top = std::max(0, row - d);
  const int bottom = std::min(mask.rows - 1, row + d);
  const int left = std::max(0, column - d);
  const int right = std::min(mask.cols - 1, column + d);
  if (top > bottom || left > right) return false;
  return cv::countNonZero(mask(cv::Range(top, bottom + 1), cv::Range(left, right + 1))) > 0;
}

std::vector<int> confirmBorderLines(const cv::Mat& mask, LineDirection direction,
                                    const std::vector<int>& candidates,
                                    const std::vector<int>& crossings) {
  // With only the two outer borders there is nothing to confirm.
  if (candidates.size() <= 2) return candidates;
  std::vector<int> confirmed{candidates.front()};
  for (size_t i = 1; i + 1 < candidates.size(); ++i) {
    const int p = candidates[i];
    for (size_t t = 1; t < crossings.size(); ++t) {
      const int a = crossings[t - 1];
      const int b = crossings[t];
      // One well covered interval between neighbouring crossings is enough, since merged cells may
      // interrupt a real border elsewhere.
      if (lineCoverage(mask, direction, p, a, b, 4) < 0.4f) continue;
      // The line must also reach near one of the two crossings, which a stroke floating in the
      // middle of a cell does not. Between crossings 0 and 120 the mask is probed around 10 and
      // 110.
      const int e = std::min(10, (b - a) / 4);
      if (hasInkNear(mask, direction, p, a + e, 4) || hasInkNear(mask, direction, p, b - e, 4)) {
        confirmed.push_back(p);
        break;
      }
    }
  }
  confirmed.push_back(candidates.back());
  return confirmed;
}

TableAnalysis detectRuledGrid(const cv::Mat& gray, const QuadF& quad) {
  TableAnalysis analysis;
  for (size_t i = 0; i < 4; ++i) analysis.table.corners[i] = {quad[i].x, quad[i].y};
  const cv::Point2f& topLeft = quad[0];
  const cv::Point2f& topRight = quad[1];
  const cv::Point2f& bottomRight = quad[2];
  const cv::Point2f& bottomLeft = quad[3];
  // Takes the longer of two opposite sides, so perspective does not squeeze the table, and only
  // ever scales down. A quad of 3000 x 2000 gives g = 0.8 and an image of 2400 x 1600.
  const double W = std::max(distance(bottomRight, bottomLeft), distance(topRight, topLeft));
  const double H = std::max(distance(bottomRight, topRight), distance(bottomLeft, topLeft));
  const double g = std::min(1.0, kRectifiedSide / std::max(W, H));
  const int w = static_cast<int>(W * g);
  const int h = static_cast<int>(H * g);
  if (w < 50 || h < 50) throw std::runtime_error("table_region_too_small");

  const cv::Point2f source[] = {topLeft, topRight, bottomRight, bottomLeft};
  const cv::Point2f target[] = {{0.0f, 0.0f},
                                {static_cast<float>(w), 0.0f},
                                {static_cast<float>(w), static_cast<float>(h)},
                                {0.0f, static_cast<float>(h)}};
  const cv::Mat transform = cv::getPerspectiveTransform(source, target, cv::DECOMP_LU);
  analysis.transform = cv::Matx33d(transform);
  cv::Mat rectified;
  // The corners are mapped to w and h themselves, so the image needs one more pixel each way to
  // contain them. The last index of each profile is then exactly the far border.
  cv::warpPerspective(gray, rectified, transform, cv::Size(w + 1, h + 1), cv::INTER_LINEAR,
                      cv::BORDER_REPLICATE);
  analysis.binary = binarizeTable(rectified);

  // The line lengths grow with the table: 2400 x 1600 asks for horizontal runs of 92 and vertical
  // runs of 80 pixels. The lower limits keep short strokes out of small tables.
  const cv::Mat horizontalMask =
      openLines(analysis.binary, LineDirection::kHorizontal, std::max(20, w / 26));
  const cv::Mat verticalMask =
      openLines(analysis.binary, LineDirection::kVertical, std::max(12, h / 20));
  const std::vector<int> xCandidates = findLinePositions(verticalMask, LineDirection::kVertical);
  const std::vector<int> yCandidates =
      findLinePositions(horizontalMask, LineDirection::kHorizontal);
  // Both directions are confirmed against the other's unconfirmed candidates, so the order of the
  // two calls does not matter.
  analysis.columnBorders =
      confirmBorderLines(verticalMask, LineDirection::kVertical, xCandidates, yCandidates);
  analysis.rowBorders =
      confirmBorderLines(horizontalMask, LineDirection::kHorizontal, yCandidates, xCandidates);
  OcrTable& table = analysis.table;
  // n borders enclose n - 1 rows or columns.
  table.rows = static_cast<int32_t>(analysis.rowBorders.size()) - 1;
  table.columns = static_cast<int32_t>(analysis.columnBorders.size()) - 1;
  if (table.rows < 2 || table.columns < 2 || table.rows > 200 || table.columns > 100) {
    throw std::runtime_error("no_credible_grid_minimum_2x2");
  }
  std::vector<float> widths;
  for (int c = 0; c < table.columns; ++c) {
    const int width = analysis.columnBorders[static_cast<size_t>(c) + 1] -
                      analysis.columnBorders[static_cast<size_t>(c)];
    widths.push_back(static_cast<float>(width));
    // Dividing by g returns to page scale: 240 rectified pixels at g = 0.8 are stored as 300. The
    // unscaled widths are kept apart, because the border measurement works in rectified pixels.
    table.column_widths.push_back(width / g);
  }
  std::vector<float> heights;
  for (int r = 0; r < table.rows; ++r) {
    const int height = analysis.rowBorders[static_cast<size_t>(r) + 1] -
                       analysis.rowBorders[static_cast<size_t>(r)];
    heights.push_back(static_cast<float>(height));
    table.row_heights.push_back(height / g);
  }
  measureBorderSegments(analysis, horizontalMask, verticalMask, widths, heights);
  return analysis;
}

}  // namespace tavisk
