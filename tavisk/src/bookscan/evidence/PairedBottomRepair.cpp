/*
 * Looks for the bright-to-dark step along the bottom of a two-page spread and, if the evidence
 * holds, replaces both bottom curves with halves of one path. repairPairedPaperBottom first
 * applies the entry requirements, then runs searchPairedBottom, which scores offsets from a
 * straight guide with sourceSupportAt and lets pairedBottomPath pick the cheapest chain. The
 * result is smoothed, measured again and tried on a copy of the detection, which replaces the
 * caller's after the crease, ink and surface steps have passed. Boundaries run clockwise (0 top, 1
 * right, 2 bottom, 3 left), and the indexing and reversals below depend on that.
 */
#include "bookscan/evidence/PairedBottomRepair.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <stdexcept>

#include "bookscan/evidence/SourceInkAudit.h"
#include "bookscan/evidence/SpreadCreaseEvidence.h"
#include "bookscan/surface/BoundarySurfaceComposition.h"
#include "bookscan/surface/PageSurfaceModel.h"
#include "bookscan/surface/PhysicalEdgeFit.h"
#include "bookscan/surface/SourceEvidenceCache.h"

namespace quendal::bookscan {
namespace {

// Columns 0 to 64 cover the left page and 64 to 128 the right, so column 64 belongs to both. The
// literals 61, 62, 64 and 126 in the search follow from these two values and must change with
// them.
constexpr int kPairedColumns = 129;
constexpr int kPairedMiddle = 64;

cv::Point2d pairedPoint(cv::Point2f p) { return {p.x, p.y}; }
cv::Point2f pairedFloat(cv::Point2d p) {
  return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// The member pointer lets one return value select which report flag is raised. The message is not
// owned, so it must point to text that outlives the call, such as a literal.
struct PairedRefusal {
  bool PairedBottomRepair::*flag;
  const char* message;
};

// The requirements before any search; the refusal names its flag and text.
std::optional<PairedRefusal> pairedRequirementFailure(const cv::Mat& source,
                                                      const DetectionResult& detection) {
  // Tested first, so a partial detection is reported as partialRetained even if it would also fail
  // the tests below.
  if (detection.partial)
    return PairedRefusal{&PairedBottomRepair::partialRetained,
                         "Known partial visible range retained"};
  // The page count must be settled here, because the code below indexes pages 0 and 1 directly.
  if (source.empty() || source.type() != CV_8UC3 || source.cols != detection.sourceWidth ||
      source.rows != detection.sourceHeight || !detection.valid || detection.pages.size() != 2 ||
      detection.spine.size() < 4)
    return PairedRefusal{&PairedBottomRepair::rejected,
                         "Paired source-bottom evidence requires complete original BGR8 detector "
                         "geometry"};
  for (const PageGeometry& page : detection.pages) {
    if (!page.analysisInnerEdge.empty() || page.analysisInnerEdgeIndex >= 0)
      return PairedRefusal{&PairedBottomRepair::retainedExisting,
                           "Existing analysis/retarget material retained"};
    // Two points are the least that gives an end and a neighbour, which extendCurveEnd needs to
    // tell a curve's direction.
    for (const Polyline& curve : page.boundaries)
      if (curve.size() < 2 || curve.size() > 2048)
        return PairedRefusal{&PairedBottomRepair::rejected,
                             "Paired materialized four-edge geometry is required"};
  }
  const Polyline& leftInner = detection.pages[0].boundaries[1];
  const Polyline& rightInner = detection.pages[1].boundaries[3];
  if (leftInner.size() != rightInner.size())
    return PairedRefusal{&PairedBottomRepair::rejected,
                         "Paired bottom repair requires one established shared inner source locus"};
  const size_t n = leftInner.size();
  // The left page's inner edge runs down and the right page's runs up, so equal material means
  // reversed order: with three points, left 0 pairs with right 2. Each pair may differ by at most
  // 0.01 pixel.
  for (size_t i = 0; i < n; ++i)
    if (cv::norm(leftInner[i] - rightInner[n - 1 - i]) > 0.01)
      return PairedRefusal{&PairedBottomRepair::rejected,
                           "Paired inner curves do not represent the same shared source material"};
  return std::nullopt;
}

// Offsets along the normal of the least-cost path through the support costs, one per column.
std::vector<int> pairedBottomPath(const cv::Mat& grey, const std::vector<cv::Point2d>& guide,
                                  cv::Point2d u, cv::Point2d n, double P, int K, int S) {
  const int cells = 2 * K + 1;
  std::vector<double> cost(static_cast<size_t>(kPairedColumns) * cells);
  for (int i = 0; i < kPairedColumns; ++i)
    for (int o = -K; o <= K; ++o) {
      double& c = cost[static_cast<size_t>(i) * cells + o + K];
      // The huge cost pins both ends to offset 0, so the path starts and finishes on the outer
      // corners.
      if (i == 0 || i == kPairedColumns - 1) {
        c = o == 0 ? 0 : 1e6;
        continue;
      }
      const SourceSupportSample s = sourceSupportAt(grey, guide[i] + o * n, u, n, P);
      // Support outweighs distance from the guide. With P = 1 and offset 50, a supported cell of
      // strength 76.25 costs 1 - 76.25 = -75.25, while an unsupported one costs 5 + 80 = 85. A gap
      // is therefore expensive but can still be crossed.
      c = s.supported ? 0.02 * std::abs(o) / P - s.strength : 0.1 * std::abs(o) / P + 80;
    }
  std::vector<double> previous(cost.begin(), cost.begin() + cells), current(cells);
  // Costs are kept for two columns at a time, but the predecessors of every column are needed to
  // walk the path back.
  std::vector<int> back(static_cast<size_t>(kPairedColumns) * cells, 0);
  for (int i = 1; i < kPairedColumns; ++i) {
    for (int k = 0; k < cells; ++k) {
      double best = std::numeric_limits<double>::infinity();
      int from = k;
      // The window is clipped to the table and always contains k itself, so a finite predecessor
      // exists. On equal cost the lowest index wins, because the comparison is strict.
      for (int l = std::max(0, k - S); l <= std::min(cells - 1, k + S); ++l) {
        const double value = previous[l] + 0.45 * std::abs(k - l) / P;
        if (value < best) {
          best = value;
          from = l;
        }
      }
      current[k] = cost[static_cast<size_t>(i) * cells + k] + best;
      back[static_cast<size_t>(i) * cells + k] = from;
    }
    std::swap(previous, current);
  }
  std::vector<int> path(kPairedColumns);
  path.back() =
      static_cast<int>(std::min_element(previous.begin(), previous.end()) - previous.begin());
  for (int i = kPairedColumns - 1; i > 0; --i)
    path[i - 1] = back[static_cast<size_t>(i) * cells + path[i]];
  // Turns table indices into signed offsets: with K = 120, index 0 becomes -120 and index 120
  // becomes 0.
  for (int& k : path) k -= K;
  return path;
}

// Reports through `repair` and writes `detection` once, at the very end. An early return or a
// throw therefore leaves the caller's geometry as it was, while measurements already taken stay in
// the report.
void searchPairedBottom(const cv::Mat& source, DetectionResult& detection,
                        PairedBottomRepair& repair) {
  const cv::Mat grey = cachedSourceGrey(source);
  const PageGeometry& left = detection.pages[0];
  const PageGeometry& right = detection.pages[1];
  const cv::Point2d A = pairedPoint(left.boundaries[2].back());
  const cv::Point2d B = pairedPoint(right.boundaries[2].front());
  const double w = cv::norm(B - A);
  if (w < 100) throw std::runtime_error("Paired bottom span lacks usable source material");
  const cv::Point2d u = (B - A) / w;
  cv::Point2d n(-u.y, u.x);
  cv::Point2d centroid(0, 0);
  for (const PageGeometry& page : detection.pages)
    for (const cv::Point2f& corner : page.quad) centroid += pairedPoint(corner) / 8.0;
  // Turns the normal away from the mean of the page corners. sourceSupportAt treats the negative
  // side as paper, so the opposite sign would swap paper and table.
  if ((centroid - (A + B) * 0.5).dot(n) > 0) n = -n;
  const double P = std::max(source.cols, source.rows) / 1200.0;

  cv::Vec4f line;
  cv::fitLine(detection.spine, line, cv::DIST_HUBER, 0, 0.01, 0.01);
  const cv::Point2d d = B - A;
  // fitLine gives a direction (elements 0, 1) and a point (2, 3). Crossing both sides of the line
  // equation with that direction leaves J, the fraction of the way from A to B where the spine
  // meets the span; a near-zero denominator means the two are parallel.
  const double den = line[1] * d.x - line[0] * d.y;
  if (std::abs(den) < 1e-6)
    throw std::runtime_error("Source guide does not cross the paired bottom band");
  const double J = ((line[2] - A.x) * line[1] - line[0] * (line[3] - A.y)) / den;
  if (J <= 0.15 || J >= 0.85)
    throw std::runtime_error("Common source-spine position lacks paired bottom correspondence");

  // Both arrays use the same column numbering, so the halves can be compared. The spine crossing
  // sits at column 64 and each half is divided evenly: for J = 0.4, column 32 lies at 0.2 and
  // column 96 at 0.7. The old curves run from right to left, hence the fraction 1 - i/64.
  std::vector<cv::Point2d> guide(kPairedColumns), old(kPairedColumns);
  for (int i = 0; i <= kPairedMiddle; ++i) {
    guide[i] = A + (i * J / 64) * d;
    old[i] = pairedPoint(pointAtVertexFraction(left.boundaries[2], 1 - i / 64.0));
  }
  for (int i = 1; i <= kPairedMiddle; ++i) {
    guide[kPairedMiddle + i] = A + (J + i * (1 - J) / 64) * d;
    old[kPairedMiddle + i] = pairedPoint(pointAtVertexFraction(right.boundaries[2], 1 - i / 64.0));
  }
  repair.oldCommonPoint = (left.boundaries[2].front() + right.boundaries[2].back()) * 0.5f;
  repair.commonEndpointSupported =
      sourceSupportAt(grey, pairedPoint(repair.oldCommonPoint), u, n, P).supported;
  // Samples 61 columns per half, 2 to 62 or 66 to 126, leaving out the corners and the common
  // point with their direct neighbours.
  auto supportedShare = [&](const std::vector<cv::Point2d>& points, int half) {
    int count = 0;
    for (int j = 2; j <= 62; ++j)
      count += sourceSupportAt(grey, points[j + 64 * half], u, n, P).supported;
    return count / 61.0;
  };
  for (int h = 0; h < 2; ++h) repair.oldBottomUnsupported[h] = 1 - supportedShare(old, h);
  // The worse half decides: 15 unsupported samples of 61 (0.246) keep the old bottom, 16 (0.262)
  // start the search.
  if (std::max(repair.oldBottomUnsupported[0], repair.oldBottomUnsupported[1]) <= 0.25) {
    repair.message = "Already source-supported paired bottom retained";
    return;
  }

  double sides = 0;
  for (const PageGeometry& page : detection.pages)
    sides += polylineLength(page.boundaries[1]) + polylineLength(page.boundaries[3]);
  // The search reaches 12% of the mean side-edge length to either side of the guide: a mean of
  // 1000 pixels gives K = 120, or 241 offsets per column.
  const int K = std::max(4, static_cast<int>(std::nearbyint(sides / 4 * 0.12)));
  if (2 * K + 1 > 8192)
    throw std::runtime_error("Paired source search exceeds bounded resource limit");
  // Allows 1.2 pixels of offset per pixel of column spacing in the narrower half. With w = 1280
  // and J = 0.5 the columns are 10 pixels apart and S is 12.
  const int S =
      std::max(1, static_cast<int>(std::nearbyint(std::min(J * w, (1 - J) * w) / 64 * 1.2)));
  const std::vector<int> offsets = pairedBottomPath(grey, guide, u, n, P, K, S);

  std::vector<cv::Point2d> raw(kPairedColumns), bottom(kPairedColumns);
  for (int i = 0; i < kPairedColumns; ++i) raw[i] = guide[i] + offsets[i] * n;
  bottom = raw;
  // Reads from raw, so smoothing one column does not feed into the next. Smoothing moves points
  // off the chosen path, which is why support is measured again below.
  for (int i = 2; i <= 126; ++i) bottom[i] = 0.2 * raw[i - 1] + 0.6 * raw[i] + 0.2 * raw[i + 1];
  bottom.front() = A;
  bottom.back() = B;
  repair.newCommonPoint = pairedFloat(bottom[kPairedMiddle]);
  repair.commonPointShift = cv::norm(bottom[kPairedMiddle] - pairedPoint(repair.oldCommonPoint));
  for (int h = 0; h < 2; ++h) repair.newBottomSupport[h] = supportedShare(bottom, h);
  if (repair.newBottomSupport[0] < 0.9 || repair.newBottomSupport[1] < 0.9 ||
      !sourceSupportAt(grey, bottom[kPairedMiddle], u, n, P).supported) {
    repair.message = "Whole paired paper/table boundary lacks continuous final source support";
    return;
  }
  // The common point must move by more than 0.8% of the shorter image side, held between 2 and 24
  // pixels: 16 pixels for a side of 2000. An old point that already has support also stays.
  const double r = std::clamp(0.008 * std::min(source.cols, source.rows), 2.0, 24.0);
  if (r >= repair.commonPointShift || repair.commonEndpointSupported) {
    repair.message = "Existing common paper-bottom material retained";
    return;
  }

  DetectionResult proposal = detection;
  Polyline& leftBottom = proposal.pages[0].boundaries[2];
  Polyline& rightBottom = proposal.pages[1].boundaries[2];
  leftBottom.clear();
  rightBottom.clear();
  // Restores the clockwise order: the left bottom runs from the common point to A, the right one
  // from B to the common point. Both include column 64, so the pages meet in the identical point.
  for (int i = kPairedMiddle; i >= 0; --i) leftBottom.push_back(pairedFloat(bottom[i]));
  for (int i = kPairedColumns - 1; i >= kPairedMiddle; --i)
    rightBottom.push_back(pairedFloat(bottom[i]));
  // The same point goes to the back of the left inner curve and the front of the right one, which
  // keeps them exact reversals of each other.
  if (!extendCurveEnd(proposal.pages[0].boundaries[1], repair.newCommonPoint, true) ||
      !extendCurveEnd(proposal.pages[1].boundaries[3], repair.newCommonPoint, false)) {
    repair.rejected = true;
    repair.message = "New paper bottom does not extend the observed inner source locus";
    return;
  }
  repair.legacyCreaseVerified = analyzeSpreadCrease(source, detection).found;
  const SpreadCreaseEvidence crease = analyzeSpreadCrease(source, proposal);
  repair.proposalCreaseVerified = crease.found;
  // Losing a crease that was found before is a refusal; a spread where neither geometry shows one
  // may continue, with empty masks.
  if (repair.legacyCreaseVerified && !repair.proposalCreaseVerified) {
    repair.rejected = true;
    repair.message = "Paired proposal would invalidate verified legacy crease evidence";
    return;
  }
  for (int i = 0; i < 2; ++i) {
    PageGeometry& page = proposal.pages[i];
    page.creaseMask = crease.found ? crease.creaseMask : cv::Mat();
    const BookPageSurface surface = buildPageSurface(source, page);
    repair.pageInkLoss[i] = sourceInkLossFraction(source, page, surface);
    repair.inkLossFraction = std::max(repair.inkLossFraction, repair.pageInkLoss[i]);
    // The first page over the limit ends the search, so after a refusal on page 0 the second
    // pageInkLoss entry is still 0 because it was not measured.
    if (repair.pageInkLoss[i] > kSourceInkLossLimit) {
      repair.inkRejected = true;
      repair.message = "Whole paired proposal excludes credible original source ink";
      return;
    }
    // The returned map is dropped. The call serves as a check: an exception from it ends the
    // attempt before the detection is replaced.
    composeBoundarySurface(cv::Mat(), cv::Matx33d::eye(), source.size(), surface, false);
  }
  // Both pages have passed by now. `left` and `right` refer into the old pages and must not be
  // used after this move.
  detection = std::move(proposal);
  repair.applied = true;
  repair.message =
      "Continuous paired source-paper bottom and common endpoint verified; observed inner locus, "
      "source ink and nonfolding domain retained";
}

}  // namespace

double sampleGreyFixed32(const cv::Mat& grey, cv::Point2d point) {
  const int X = static_cast<int>(std::nearbyint(point.x * 32));
  const int Y = static_cast<int>(std::nearbyint(point.y * 32));
  // The shift rounds down and the mask keeps the matching remainder, for negative positions too:
  // 10.3 becomes 330, giving pixel 10 and fraction 0.3125, and -0.5 becomes -16, giving pixel -1
  // and fraction 0.5.
  const int x0 = X >> 5, y0 = Y >> 5;
  const double fx = (X & 31) / 32.0, fy = (Y & 31) / 32.0;
  auto at = [&](int x, int y) -> double {
    return x < 0 || y < 0 || x >= grey.cols || y >= grey.rows ? 0.0 : grey.at<uint8_t>(y, x);
  };
  return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
         (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
}

double medianOf(std::vector<double> values) {
  if (values.empty()) return 0;
  const size_t half = values.size() / 2;
  // Taken by value because this reorders the data. Everything before `half` is then no larger than
  // the upper middle, so the largest of it is the lower middle: 9, 1, 5, 3 gives (3 + 5) / 2 = 4.
  std::nth_element(values.begin(), values.begin() + half, values.end());
  const double upper = values[half];
  if (values.size() % 2) return upper;
  return (*std::max_element(values.begin(), values.begin() + half) + upper) / 2;
}

// Compares medians on both sides of the edge, from 13 positions spanning 9 scale units each way
// along it: a near row 3 units off and far rows 7 to 13 units off. Medians keep a few print or
// dirt samples from deciding. Strength is filled in even without support, so check `supported`
// first.
SourceSupportSample sourceSupportAt(const cv::Mat& grey, cv::Point2d point, cv::Point2d direction,
                                    cv::Point2d normal, double scale) {
  std::vector<double> nearIn, nearOut, farIn, farOut;
  for (int k = -6; k <= 6; ++k) {
    const cv::Point2d q = point + 1.5 * k * scale * direction;
    nearIn.push_back(sampleGreyFixed32(grey, q - 3 * scale * normal));
    nearOut.push_back(sampleGreyFixed32(grey, q + 3 * scale * normal));
    for (int t = 7; t <= 13; t += 2) {
      farIn.push_back(sampleGreyFixed32(grey, q - t * scale * normal));
      farOut.push_back(sampleGreyFixed32(grey, q + t * scale * normal));
    }
  }
  const double ni = medianOf(std::move(nearIn)), no = medianOf(std::move(nearOut));
  const double fi = medianOf(std::move(farIn)), fo = medianOf(std::move(farOut));
  // The inside must be bright and the drop outward must show at both distances. Medians 200 and
  // 210 inside, 120 and 110 outside, give drops of 80 and 100 and a strength of 80 + 0.25 * 65 =
  // 96.25. The caps stop one extreme contrast from dominating a path.
  return {ni >= 145 && fi >= 155 && ni - no >= 8 && fi - fo >= 12,
          std::min(ni - no, 100.0) + 0.25 * std::min(fi - fo, 65.0)};
}

cv::Point2f pointAtVertexFraction(const Polyline& polyline, double fraction) {
  if (polyline.empty()) return {};
  const size_t n = polyline.size();
  // With five vertices, fraction 0.3 gives 1.2, a point one fifth of the way from vertex 1 to
  // vertex 2. At fraction 1 the index is the last vertex, so the next one is clamped below.
  const double a = std::clamp(fraction, 0.0, 1.0) * static_cast<double>(n - 1);
  const size_t i = static_cast<size_t>(std::floor(a));
  const double f = a - static_cast<double>(i);
  return pairedFloat((1 - f) * pairedPoint(polyline[i]) +
                     f * pairedPoint(polyline[std::min(i + 1, n - 1)]));
}

bool extendCurveEnd(Polyline& polyline, cv::Point2f point, bool atEnd) {
  if (polyline.size() < 2) return false;
  const cv::Point2f end = atEnd ? polyline.back() : polyline.front();
  const cv::Point2f neighbour = atEnd ? polyline[polyline.size() - 2] : polyline[1];
  // The new point must continue the direction of the last segment. From (0, 0) to (0, 10), the
  // point (1, 14) gives 40 and is accepted; (5, 10) gives 0 and is refused, as is a repeat of the
  // end point.
  if ((point - end).dot(end - neighbour) <= 0) return false;
  if (atEnd)
    polyline.push_back(point);
  else
    polyline.insert(polyline.begin(), point);
  return true;
}

PairedBottomRepair repairPairedPaperBottom(const cv::Mat& source, DetectionResult& detection) {
  const auto start = std::chrono::steady_clock::now();
  PairedBottomRepair repair;
  if (const auto refusal = pairedRequirementFailure(source, detection)) {
    repair.*(refusal->flag) = true;
    repair.message = refusal->message;
  } else {
    try {
      searchPairedBottom(source, detection, repair);
    } catch (const std::exception& error) {
      // A stop ends here like any failure; the run control keeps it for the caller's next check.
      repair.failed = true;
      repair.message = std::string("Legacy paired material retained: ") + error.what();
    } catch (...) {
      repair.failed = true;
      repair.message = "Legacy paired material retained after optional source-evidence exception";
    }
  }
  // Reached on every outcome, so refused and failed attempts report their time as well.
  repair.elapsedMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return repair;
}

}  // namespace quendal::bookscan
