/*
 * Finds where bright paper meets a darker exterior in a grey photograph and puts that to two uses.
 * paperEdgeLevels is the shared test, comparing brightness on both sides of one edge position.
 * proposeSourcePaperEdge runs it at a row of offsets beside the edge points, takes the cheapest
 * smooth path through the resulting costs, and hands out a moved edge only if the smoothed line
 * passes the test again. pageSupportMask runs it along the bottom edge to learn the paper level,
 * grows a mask of darker pixels beyond that edge, then cuts the mask where ink strokes cross.
 */
#include "bookscan/evidence/PaperEdgeProfile.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <opencv2/imgproc.hpp>
#include <utility>
#include <vector>

#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/surface/PhysicalEdgeFit.h"
#include "bookscan/surface/SourceEvidenceCache.h"

namespace quendal::bookscan {
namespace detail {

std::optional<double> sampleGreyInterior(const cv::Mat& grey, cv::Point2d position) {
  const double x = position.x, y = position.y;
  // The negated form also rejects NaN coordinates, for which each comparison is false. The limits
  // keep x0 + 1 and y0 + 1 inside the image, and as x and y are at least 1, the casts below round
  // down.
  if (!(x >= 1 && x < grey.cols - 2 && y >= 1 && y < grey.rows - 2)) return std::nullopt;
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  const double fx = x - x0, fy = y - y0;
  const uint8_t* top = grey.ptr<uint8_t>(y0) + x0;
  const uint8_t* bottom = grey.ptr<uint8_t>(y0 + 1) + x0;
  return (top[0] * (1 - fx) + top[1] * fx) * (1 - fy) +
         (bottom[0] * (1 - fx) + bottom[1] * fx) * fy;
}

std::optional<PaperEdgeLevels> paperEdgeLevels(const cv::Mat& grey, cv::Point2d point,
                                               cv::Point2d tangent, cv::Point2d normal,
                                               double unit) {
  // Most offsets tried lie on plain paper or on the exterior and fail on the first or second
  // level, so each level is read only when the ones before it passed.
  std::vector<float> samples;
  // Takes 13 bases 1.5 units apart, so 9 units each way along the edge, and steps across it by 2
  // units. Depths 3 to 3 give 13 samples; depths 7 to 13 give four per base, 52 in all. One sample
  // off the image voids the whole level.
  auto level = [&](bool inside, int first, int last) -> std::optional<float> {
    // The buffer may have been moved away by the previous level's median, so it is cleared and
    // reserved anew before each use.
    samples.clear();
    samples.reserve(52);
    for (int i = -6; i <= 6; ++i) {
      const cv::Point2d base = point + 1.5 * i * unit * tangent;
      for (int m = first; m <= last; m += 2) {
        const auto value =
            sampleGreyInterior(grey, inside ? base + m * unit * normal : base - m * unit * normal);
        if (!value) return std::nullopt;
        samples.push_back(static_cast<float>(*value));
      }
    }
    return upperMedian(std::move(samples));
  };
  PaperEdgeLevels levels;
  const auto nearInside = level(true, 3, 3);
  if (!nearInside || !(*nearInside >= 145)) return std::nullopt;
  levels.nearInside = *nearInside;
  const auto nearOutside = level(false, 3, 3);
  if (!nearOutside || !(levels.nearInside - *nearOutside >= 8)) return std::nullopt;
  levels.nearOutside = *nearOutside;
  const auto farInside = level(true, 7, 13);
  if (!farInside || !(*farInside >= 155)) return std::nullopt;
  levels.farInside = *farInside;
  const auto farOutside = level(false, 7, 13);
  if (!farOutside || !(levels.farInside - *farOutside >= 12)) return std::nullopt;
  levels.farOutside = *farOutside;
  return levels;
}

}  // namespace detail

namespace {

// Far above any real cost, which stays between about -217 and 88, yet finite, so sums along a path
// through a blocked cell can still be compared.
constexpr double kBlockedCost = 1e6;

// Gives the zero vector for a length below 1e-6; callers compare with cv::Point2d() to skip places
// where the edge has no direction.
cv::Point2d profileUnitVector(cv::Point2d v) {
  const double length = std::hypot(v.x, v.y);
  return length < 1e-6 ? cv::Point2d() : v / length;
}

cv::Point2d profilePointD(cv::Point2f p) { return {p.x, p.y}; }

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int profileRoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// Costs of every offset cell at every edge point, with their paper support.
struct EdgeCostTable {
  // Equals 2 * radius + 1. Cell k stands for an offset of k - radius pixels along the normal, so
  // the middle cell is the unmoved edge.
  int cells = 0;
  std::vector<double> cost;      // point-major
  std::vector<uint8_t> support;  // point-major
  // Stays zero at a point without a direction, so whatever offset the path picks there leaves the
  // point in place.
  std::vector<cv::Point2d> normals;
  double at(int j, int k) const { return cost[static_cast<size_t>(j) * cells + k]; }
  bool supported(int j, int k) const { return support[static_cast<size_t>(j) * cells + k] != 0; }
};

// Median brightness step one unit either side of the line, over seven bases one unit apart. Unlike
// paperEdgeLevels, it skips pairs that leave the image. The clamp makes a reversed step, dark
// inside and bright outside, count as 0 and not as a penalty.
double gradientGain(const cv::Mat& grey, cv::Point2d q, cv::Point2d t, cv::Point2d n, double u) {
  std::vector<float> differences;
  for (int l = -3; l <= 3; ++l) {
    const cv::Point2d base = q + l * u * t;
    const auto inside = detail::sampleGreyInterior(grey, base + u * n);
    const auto outside = detail::sampleGreyInterior(grey, base - u * n);
    if (inside && outside) differences.push_back(static_cast<float>(*inside - *outside));
  }
  if (differences.empty()) return 0;
  return std::clamp<double>(upperMedian(differences), 0, 100);
}

EdgeCostTable edgeCosts(const cv::Mat& grey, const Polyline& edge, int radius, double u,
                        bool useGradient) {
  const int n = static_cast<int>(edge.size());
  EdgeCostTable table;
  table.cells = 2 * radius + 1;
  table.cost.assign(static_cast<size_t>(n) * table.cells, kBlockedCost);
  table.support.assign(table.cost.size(), 0);
  table.normals.resize(n);
  for (int j = 0; j < n; ++j) {
    throwIfStopped();
    // The direction comes from the two neighbours, or from one neighbour and the point itself at
    // the ends.
    const cv::Point2d t = profileUnitVector(profilePointD(edge[std::min(j + 1, n - 1)]) -
                                            profilePointD(edge[std::max(j - 1, 0)]));
    const bool endPoint = j == 0 || j == n - 1;
    const size_t row = static_cast<size_t>(j) * table.cells;
    // With no direction an inner row stays blocked at one equal cost, so it favours no cell and
    // the path passes through as its neighbours decide. An end point still needs its middle cell
    // at 0 to stay pinned.
    if (t == cv::Point2d()) {
      if (endPoint) table.cost[row + radius] = 0;
      continue;
    }
    // Points into the page for a clockwise outline with y downwards: a bottom edge runs right to
    // left, so t = (-1, 0) gives (0, -1), which is up.
    const cv::Point2d normal(-t.y, t.x);
    table.normals[j] = normal;
    for (int k = 0; k < table.cells; ++k) {
      const int d = k - radius;
      const cv::Point2d q = profilePointD(edge[j]) + d * normal;
      const auto levels = detail::paperEdgeLevels(grey, q, t, normal, u);
      double cost;
      if (levels) {
        table.support[row + k] = 1;
        const double gain = useGradient ? gradientGain(grey, q, t, normal, u) : 0;
        // Lower is better: contrast is rewarded and distance costs a little. With u = 1, d = 10, a
        // far difference of 40, a near difference of 30 and no gradient, the cost is 0.2 - (10 +
        // 30) = -39.8. The caps stop one very strong contrast from outweighing the rest of the
        // path.
        cost = 0.02 * std::abs(d) / u -
               (0.25 * std::min(levels->farInside - levels->farOutside, 65.0) +
                std::min(levels->nearInside - levels->nearOutside, 100.0) + gain);
      } else {
        // Without paper support the same d = 10 costs 1 + 80 = 81.
        cost = 0.1 * std::abs(d) / u + 80;
      }
      // The cap makes staying put cheaper than moving to another unsupported cell, while a
      // supported cell, at about -9 or less, still beats it.
      if (d == 0) cost = std::min(cost, 30.0);
      // Must come last, as it overrides the costs above: both ends of the edge are held at offset
      // 0.
      if (endPoint) cost = d == 0 ? 0 : kBlockedCost;
      table.cost[row + k] = cost;
    }
  }
  return table;
}

// The least-cost offset cell of every point, jumps limited to `jump` cells between neighbours.
std::vector<int> cheapestOffsetPath(const EdgeCostTable& table, int points, int jump, double u) {
  const int cells = table.cells;
  std::vector<double> previous(cells), current(cells);
  std::vector<int> back(static_cast<size_t>(points) * cells, 0);
  for (int k = 0; k < cells; ++k) previous[k] = table.at(0, k);
  for (int j = 1; j < points; ++j) {
    for (int k = 0; k < cells; ++k) {
      double best = std::numeric_limits<double>::infinity();
      int bestL = k;
      for (int l = std::max(0, k - jump); l <= std::min(cells - 1, k + jump); ++l) {
        // Changing the offset costs 0.45 per cell over u, so a jump must earn more contrast than
        // it costs. On equal totals the strict comparison keeps the lowest cell.
        const double value = previous[l] + 0.45 * std::abs(k - l) / u;
        if (value < best) {
          best = value;
          bestL = l;
        }
      }
      current[k] = table.at(j, k) + best;
      back[static_cast<size_t>(j) * cells + k] = bestL;
    }
    // After the swap `previous` holds the row just finished, which is why the end cell is searched
    // there once the loop is done.
    std::swap(previous, current);
  }
  std::vector<int> path(points);
  path[points - 1] =
      static_cast<int>(std::min_element(previous.begin(), previous.end()) - previous.begin());
  // Walks back from the cheapest last cell, each step reading the predecessor stored for the cell
  // already chosen.
  for (int j = points - 1; j > 0; --j) path[j - 1] = back[static_cast<size_t>(j) * cells + path[j]];
  return path;
}

}  // namespace

SourceEdgeEvidence proposeSourcePaperEdge(const cv::Mat& grey, const Polyline& edge,
                                          Polyline& output, bool useGradient) {
  output = edge;
  SourceEdgeEvidence evidence;
  const int n = static_cast<int>(edge.size());
  const int minSide = std::min(grey.rows, grey.cols);
  // At least nine points also keep the divisor m = n - 4 at 5 or more. A refusal leaves the output
  // equal to the input edge.
  if (n < 9 || minSide < 320) return evidence;

  // One unit is a pixel when the shorter side is 1200, and two pixels at 2400. There the tolerance
  // is 9.6 pixels for 1200 and 19.2 for 2400.
  const double u = minSide / 1200.0;
  const double tolerance = std::clamp(0.008 * minSide, 2.0, 24.0);
  // The search reaches 6.5% of the shorter side each way: 78 pixels for 1200.
  const int radius = std::max(4, profileRoundEven(0.065 * minSide));
  const double chord = cv::norm(profilePointD(edge[n - 1]) - profilePointD(edge[0]));
  // Limits the slope of the path against the mean point spacing: a chord of 1000 over 101 points
  // has spacing 10, so neighbours may differ by 12 cells.
  const int jump = std::max(2, profileRoundEven(1.2 * chord / (n - 1)));

  const EdgeCostTable table = edgeCosts(grey, edge, radius, u, useGradient);
  const std::vector<int> path = cheapestOffsetPath(table, n, jump, u);

  // The number of points from 2 to n - 3. The two at each end are left out of the statistics, as
  // the pinned ends restrict them.
  const int m = n - 4;
  const int nearCells = static_cast<int>(std::ceil(tolerance));
  int supported = 0, moved = 0, unsupportedNear = 0, strong = 0;
  std::vector<float> gains;
  for (int j = 2; j <= n - 3; ++j) {
    const int k = path[j];
    const double offset = std::abs(k - radius);
    evidence.largestOffset = std::max(evidence.largestOffset, offset);
    if (table.supported(j, k)) {
      ++supported;
      if (offset > tolerance) ++moved;
      if (useGradient) {
        // How much cheaper the chosen cell is than the unmoved edge, whose own cost is at most 30.
        const double gain = table.at(j, radius) - table.at(j, k);
        gains.push_back(static_cast<float>(gain));
        if (gain > 10 && offset > 3 * u) ++strong;
      }
    }
    bool anyNear = false;
    // Asks whether paper support exists anywhere within the tolerance of the old edge, whichever
    // cell the path chose.
    for (int c = std::max(0, radius - nearCells);
         c <= std::min(table.cells - 1, radius + nearCells); ++c)
      anyNear = anyNear || table.supported(j, c);
    if (!anyNear) ++unsupportedNear;
  }
  evidence.supportedFraction = static_cast<double>(supported) / m;
  evidence.movedFraction = static_cast<double>(moved) / m;
  evidence.unsupportedNearEdgeFraction = static_cast<double>(unsupportedNear) / m;

  // Both must hold: over a quarter of the points moved beyond the tolerance, and over a quarter
  // find no support near the old edge. Movement alone does not show that the old edge is wrong.
  const bool displaced =
      evidence.movedFraction > 0.25 && evidence.unsupportedNearEdgeFraction > 0.25;
  const bool gradientBacked =
      useGradient && strong >= 0.5 * m && !gains.empty() && upperMedian(gains) > 10;
  // Support at nine tenths of the points is required whichever of the two reasons applies.
  if (evidence.supportedFraction < 0.9 || !(displaced || gradientBacked)) return evidence;

  // The first and last entries stay unset; the smoothing below reads only 1 to n - 2.
  std::vector<cv::Point2d> movedPoints(n);
  for (int j = 1; j <= n - 2; ++j)
    movedPoints[j] = profilePointD(edge[j]) + (path[j] - radius) * table.normals[j];
  Polyline proposal = edge;
  for (int j = 2; j <= n - 3; ++j) {
    const cv::Point2d p =
        0.2 * movedPoints[j - 1] + 0.6 * movedPoints[j] + 0.2 * movedPoints[j + 1];
    proposal[j] = cv::Point2f(static_cast<float>(p.x), static_cast<float>(p.y));
  }
  // These two take their moved position unsmoothed, since an average would need the unset end
  // entries.
  proposal[1] = cv::Point2f(movedPoints[1]);
  proposal[n - 2] = cv::Point2f(movedPoints[n - 2]);

  // Smoothing shifts the points off the tested cells and changes the tangents, so the final line
  // is measured afresh. A point without a tangent counts as a failure because m stays fixed.
  int validated = 0;
  for (int j = 2; j <= n - 3; ++j) {
    const cv::Point2d t =
        profileUnitVector(profilePointD(proposal[j + 1]) - profilePointD(proposal[j - 1]));
    if (t == cv::Point2d()) continue;
    const cv::Point2d normal(-t.y, t.x);
    if (detail::paperEdgeLevels(grey, profilePointD(proposal[j]), t, normal, u)) ++validated;
  }
  evidence.validatedFraction = static_cast<double>(validated) / m;
  if (evidence.validatedFraction >= 0.9) {
    evidence.proposed = true;
    output = std::move(proposal);
  }
  return evidence;
}

namespace {

cv::Point profilePixel(cv::Point2d p) { return {profileRoundEven(p.x), profileRoundEven(p.y)}; }

// The first grey value whose cumulative count exceeds fraction x (count - 1).
int histogramQuantile(const std::array<int, 256>& histogram, int count, double fraction) {
  long cumulative = 0;
  for (int value = 0; value < 256; ++value) {
    cumulative += histogram[value];
    if (cumulative > fraction * (count - 1)) return value;
  }
  return 255;
}

// Takes the darker of the two inside levels at each point and returns a low value of that list, so
// that duller stretches of paper are still taken as paper. Needs readings at nine tenths of the
// inner points.
std::optional<double> supportPaperLevel(const cv::Mat& grey, const Polyline& bottom, double u) {
  const int n = static_cast<int>(bottom.size());
  std::vector<double> records;
  for (int i = 2; i <= n - 3; ++i) {
    const cv::Point2d t =
        profileUnitVector(profilePointD(bottom[i + 1]) - profilePointD(bottom[i - 1]));
    if (t == cv::Point2d()) continue;
    const auto levels = detail::paperEdgeLevels(grey, profilePointD(bottom[i]), t, {-t.y, t.x}, u);
    if (levels) records.push_back(std::min(levels->nearInside, levels->farInside));
  }
  if (records.empty() || records.size() < 0.9 * (n - 4)) return std::nullopt;
  std::sort(records.begin(), records.end());
  // With 50 records the index is floor(4.9) = 4, the fifth smallest.
  return records[static_cast<size_t>(std::floor(0.1 * (records.size() - 1)))];
}

// Cuts the mask along the continuation of dark strokes that cross the bottom edge from inside.
void cutAtCrossingStrokes(const cv::Mat& grey, const Polyline& bottom, double level, double u,
                          double depth, cv::Mat& mask) {
  const int limit = std::max(8, profileRoundEven(18 * u));
  const int hitsNeeded = std::max(3, limit / 7);
  const int thickness = std::max(3, profileRoundEven(2 * u));
  for (size_t s = 0; s + 1 < bottom.size(); ++s) {
    const cv::Point2d a = profilePointD(bottom[s]), b = profilePointD(bottom[s + 1]);
    const double length = cv::norm(b - a);
    if (length < 1e-6) continue;
    const cv::Point2d d = (b - a) / length;
    const cv::Point2d inward(-d.y, d.x), outward(d.y, -d.x);
    for (int i = 0; i <= static_cast<int>(std::ceil(length)); ++i) {
      // Steps one pixel at a time; the minimum puts the last step exactly on the segment's end.
      const cv::Point2d p = a + std::min<double>(i, length) * d;
      int hits = 0;
      for (int v = 4; v <= limit; ++v) {
        const cv::Point2d at = p + v * inward;
        const auto centre = detail::sampleGreyInterior(grey, at);
        const auto ahead = detail::sampleGreyInterior(grey, at + 3 * u * d);
        const auto behind = detail::sampleGreyInterior(grey, at - 3 * u * d);
        // A stroke is dark in the middle with near-equal paper 3 units to both sides. A broad
        // shadow also darkens at least one side and so fails.
        if (centre && ahead && behind && *centre < level - 30 && *ahead >= level - 10 &&
            *behind >= level - 10 && std::abs(*ahead - *behind) < 12)
          ++hits;
      }
      if (hits >= hitsNeeded)
        cv::line(mask, profilePixel(p + 2 * inward), profilePixel(p + depth * outward),
                 cv::Scalar(0), thickness, cv::LINE_8);
    }
  }
}

}  // namespace

void fillOutsideEdgeBand(const Polyline& edge, double depth, cv::Mat& band) {
  for (size_t i = 0; i + 1 < edge.size(); ++i) {
    const cv::Point2d a = profilePointD(edge[i]), b = profilePointD(edge[i + 1]);
    const cv::Point2d d = profileUnitVector(b - a);
    if (d == cv::Point2d()) continue;
    // The opposite of the inward normal used above: a bottom segment running right to left gives
    // (0, 1), which is down.
    const cv::Point2d out(d.y, -d.x);
    const std::array<cv::Point, 4> corners{profilePixel(a), profilePixel(b),
                                           profilePixel(b + depth * out),
                                           profilePixel(a + depth * out)};
    cv::fillConvexPoly(band, corners.data(), 4, cv::Scalar(255), cv::LINE_8);
  }
}

cv::Mat pageSupportMask(const cv::Mat& source, const PageGeometry& geometry,
                        const BookPageSurface& surface) {
  const cv::Mat& support = surface.supportMask;
  const Polyline& bottom = surface.edges[2];
  // The pixel loops below use unchecked typed access, so types and sizes must match before they
  // run.
  if (source.type() != CV_8UC3 || geometry.outline.size() < 5 || support.type() != CV_8UC1 ||
      support.size() != source.size() || bottom.size() < 9)
    return {};
  const cv::Mat grey = cachedSourceGrey(source);
  const int minSide = std::min(source.rows, source.cols);
  const double u = minSide / 1200.0;
  const auto level = supportPaperLevel(grey, bottom, u);
  if (!level) return {};

  const double depth = std::max(16.0, 0.08 * minSide);
  cv::Mat band = cv::Mat::zeros(source.size(), CV_8U);
  fillOutsideEdgeBand(bottom, depth, band);
  cv::Mat pageArea = cv::Mat::zeros(source.size(), CV_8U);
  std::vector<cv::Point> outline;
  for (const auto& p : geometry.outline) outline.push_back(profilePixel(profilePointD(p)));
  cv::fillPoly(pageArea, std::vector<std::vector<cv::Point>>{outline}, cv::Scalar(255), cv::LINE_8);
  // Widens the page by 2 pixels, so that its rounded border does not supply starting pixels.
  cv::dilate(pageArea, pageArea, cv::getStructuringElement(cv::MORPH_RECT, {5, 5}));

  // Starting pixels must lie in the band, off the surface and off the page outline. The growth
  // below drops the outline test, so the mask may spread into the outline but never onto the
  // surface.
  auto candidate = [&](int x, int y) {
    return band.at<uint8_t>(y, x) && !support.at<uint8_t>(y, x) && !pageArea.at<uint8_t>(y, x);
  };
  std::array<int, 256> histogram{};
  int count = 0;
  for (int y = 0; y < source.rows; ++y) {
    if (y % 32 == 0) throwIfStopped();
    for (int x = 0; x < source.cols; ++x)
      if (candidate(x, y) && grey.at<uint8_t>(y, x) < *level - 10) {
        ++histogram[grey.at<uint8_t>(y, x)];
        ++count;
      }
  }
  if (count < 100) return {};
  // A strip whose middle 80% spans fewer than 10 grey steps gives no mask.
  if (histogramQuantile(histogram, count, 0.9) - histogramQuantile(histogram, count, 0.1) < 10)
    return {};
  // Quantiles of 60 and 120 with a paper level of 170 give the range 48 to 132; the upper end
  // never passes level - 10 = 160.
  const int low = std::max(0, histogramQuantile(histogram, count, 0.02) - 12);
  const int high = std::min(histogramQuantile(histogram, count, 0.98) + 12,
                            static_cast<int>(std::floor(*level - 10)));

  cv::Mat result = cv::Mat::zeros(source.size(), CV_8U);
  std::deque<cv::Point> queue;
  for (int y = 0; y < source.rows; ++y)
    for (int x = 0; x < source.cols; ++x) {
      const int g = grey.at<uint8_t>(y, x);
      if (candidate(x, y) && g >= low && g <= high) {
        result.at<uint8_t>(y, x) = 255;
        queue.emplace_back(x, y);
      }
    }
  size_t handled = 0;
  while (!queue.empty()) {
    // Checks for a stop once per 4096 pixels, starting with the first.
    if (handled++ % 4096 == 0) throwIfStopped();
    const cv::Point at = queue.front();
    queue.pop_front();
    const int g = grey.at<uint8_t>(at);
    const cv::Vec3b colour = source.at<cv::Vec3b>(at);
    for (const cv::Point step :
         {cv::Point(1, 0), cv::Point(-1, 0), cv::Point(0, 1), cv::Point(0, -1)}) {
      const cv::Point next = at + step;
      if (next.x < 0 || next.y < 0 || next.x >= source.cols || next.y >= source.rows) continue;
      if (result.at<uint8_t>(next) || !band.at<uint8_t>(next) || support.at<uint8_t>(next))
        continue;
      const int ng = grey.at<uint8_t>(next);
      const cv::Vec3b nc = source.at<cv::Vec3b>(next);
      // Compared with the pixel it was reached from, not with a starting pixel, so gentle shading
      // can cross the whole range while a sharp step stops the growth.
      if (ng < low || ng > high || std::abs(ng - g) > 24) continue;
      // Differences against green ignore an equal change in all channels: (90, 100, 110) and (80,
      // 90, 100) both give -10 and 10.
      if (std::abs((nc[0] - nc[1]) - (colour[0] - colour[1])) > 10 ||
          std::abs((nc[2] - nc[1]) - (colour[2] - colour[1])) > 10)
        continue;
      // Marked when queued, so that no pixel enters the queue twice.
      result.at<uint8_t>(next) = 255;
      queue.push_back(next);
    }
  }
  // Must follow the growth, which could otherwise fill the cuts again.
  cutAtCrossingStrokes(grey, bottom, *level, u, depth, result);
  return result;
}

}  // namespace quendal::bookscan
