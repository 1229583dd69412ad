/*
 * Decides whether the gap between two facing pages holds one continuous dark crease and, if so,
 * returns its pixel mask and two inner edges moved clear of it. Both edges are sampled at 65
 * paired stations, a grey profile is read across the gap at the inner ones, and rejected stations
 * are filled in from accepted neighbours. The completed rails then span polygon bands in which
 * crease pixels and nearby ink are told apart. The order of the steps matters, since later ones
 * read what earlier ones left in the shared rail vector. A step that fails ends the analysis with
 * found still false.
 */
#include "bookscan/evidence/SpreadCreaseEvidence.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <optional>

#include "bookscan/surface/PhysicalEdgeFit.h"
#include "bookscan/surface/SourceEvidenceCache.h"

namespace quendal::bookscan {
namespace {

// 65 stations make 64 equal steps, so station k lies at k / 64 of an edge. The literal 64, 63, 60
// and 58 further down depend on this count and must change with it.
constexpr int kCreaseRails = 65;
constexpr int kCreaseLastRail = kCreaseRails - 1;
constexpr const char* kCreaseUnsupported =
    "Dark center lacks continuous rolled-paper and bright-paper support; physical edges retained";

// One station across the crease: the midpoint of the two inner edges and the unit normal from
// the first page to the second, with the measured (or interpolated) core.
struct CreaseRail {
  cv::Point2f left, right, middle;
  cv::Point2f normal;
  bool accepted = false;
  // Offsets are pixels along normal from middle, negative towards the first page; a core from -5
  // to 4 is ten pixels wide.
  double coreStart = 0, coreEnd = 0, bright = 0, minimumOffset = 0;
};

// The crease's length-derived constants.
struct CreaseScale {
  // The clamps keep the windows usable on very small and very large photos. A length of 2000 gives
  // halfLength 50, window 16, steps 8, search 30, flanks from 6 to 12 and a widest core of 24.
  explicit CreaseScale(double length) : A(length) {
    halfLength = std::clamp(cvRound(0.025 * A), 10, 64);
    window = std::clamp(cvRound(0.008 * A), 3, 20);
    steps = std::max(2, window / 2);
    widestCore = std::max(0.012 * A, 6.0);
    flankFrom = std::clamp(cvRound(0.003 * A), 4, 10);
    flankTo = std::clamp(cvRound(0.006 * A), 8, 18);
    search = std::max(3, cvRound(0.6 * halfLength));
    centreTolerance = std::max(0.007 * A, 5.0);
    jumpLimit = std::max(0.004 * A, 5.0);
  }
  double A;
  int halfLength, window, steps, flankFrom, flankTo, search;
  double widestCore, centreTolerance, jumpLimit;
};

std::optional<double> creaseGreySample(const cv::Mat& grey, cv::Point2f at) {
  const double x0d = std::floor(at.x), y0d = std::floor(at.y);
  // The negated test also refuses NaN coordinates before they are cast to int. A point in the last
  // row or column is refused too, because it has no further neighbour to blend with.
  if (!(x0d >= 0 && y0d >= 0 && x0d + 1 < grey.cols && y0d + 1 < grey.rows)) return std::nullopt;
  const int x0 = static_cast<int>(x0d), y0 = static_cast<int>(y0d);
  const double fx = at.x - x0d, fy = at.y - y0d;
  const uint8_t* top = grey.ptr<uint8_t>(y0) + x0;
  const uint8_t* bottom = grey.ptr<uint8_t>(y0 + 1) + x0;
  return (top[0] * (1 - fx) + top[1] * fx) * (1 - fy) +
         (bottom[0] * (1 - fx) + bottom[1] * fx) * fy;
}

// Unit normal across the crease from the tangent between two rail points, facing the second page.
std::optional<cv::Point2f> creaseNormal(cv::Point2f before, cv::Point2f after,
                                        cv::Point2f pageStep) {
  const cv::Point2f t = after - before;
  const float length = std::hypot(t.x, t.y);
  if (length < 1) return std::nullopt;
  // A tangent of (0, 10) gives the normal (1, 0); if the second page lies to the left, the next
  // line turns it to (-1, 0).
  cv::Point2f n(t.y / length, -t.x / length);
  if (n.dot(pageStep) < 0) n = -n;
  return n;
}

// Takes a copy because sorting reorders it, and needs at least one value, or size() - 1 would wrap
// around. With 16 values the index is 0.85 * 15 = 12.75, cut to 12, so a few glaring pixels do not
// set the result.
float creasePercentile85(std::vector<float> values) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(0.85f * static_cast<float>(values.size() - 1))];
}

// Measures rail j's cross profile; true when it shows an acceptable dark core (recorded), with
// rolled set when the flanks show rolled paper. Nullopt when the rail leaves the image.
std::optional<bool> measureCreaseRail(const cv::Mat& grey, const CreaseScale& scale,
                                      bool samplingMode, cv::Point2f tangent, CreaseRail& rail,
                                      bool& rolled) {
  const int t = scale.halfLength, h = scale.steps, size = 2 * t + 1;
  cv::Mat profile(size, 1, CV_32F);
  std::vector<float> samples(2 * h + 1);
  for (int s = -t; s <= t; ++s) {
    for (int i = -h; i <= h; ++i) {
      // The division is between integers, so readings sit at whole-pixel distances: window 5 with
      // h 2 gives -5, -2, 0, 2 and 5.
      const float along = static_cast<float>(i * scale.window / h);
      const auto value = creaseGreySample(grey, rail.middle + s * rail.normal + along * tangent);
      if (!value) return std::nullopt;
      samples[i + h] = static_cast<float>(*value);
    }
    profile.at<float>(s + t) = upperMedian(samples);
  }
  const float* P = profile.ptr<float>();
  const int side = t / 3;
  // Paper brightness is read from the outermost t / 3 entries on each side, and the darker side
  // counts, so both pages have to be bright. halfLength is at least 10, which leaves three or more
  // values per side.
  const double b =
      std::min(creasePercentile85({P, P + side}), creasePercentile85({P + size - side, P + size}));
  cv::Mat blurred;
  // The kernel is 1 wide and 9 high because the profile is a single column. Blurring steadies the
  // search for the minimum, while the flanks below are read from the unblurred values.
  cv::GaussianBlur(profile, blurred, {1, 9}, 1.5, 1.5, cv::BORDER_REFLECT_101);
  const float* B = blurred.ptr<float>();
  int g = t - scale.search;
  for (int i = t - scale.search; i <= t + scale.search; ++i)
    if (B[i] < B[g]) g = i;
  const double dark = B[g];
  // The core grows from the minimum while the blurred grey stays more than 40 below the paper:
  // with b at 200 it stops before the first value of 160 or more.
  int v = g, u = g;
  while (v > 0 && B[v - 1] < b - 40) --v;
  while (u + 1 < size && B[u + 1] < b - 40) ++u;
  double firstSum = 0, secondSum = 0;
  int counted = 0;
  // Averages the darkening at flankFrom to flankTo pixels from the minimum and keeps the darker
  // side. A distance that leaves the profile on one side is skipped for both, so the two sums
  // share one divisor. Paper at 200 with a flank around 170 gives a roll of 30, inside the rolled
  // range.
  for (int q = scale.flankFrom; q <= scale.flankTo; ++q) {
    if (g - q < 0 || g + q >= size) continue;
    firstSum += b - P[g - q];
    secondSum += b - P[g + q];
    ++counted;
  }
  const double roll = counted > 0 ? std::max(firstSum, secondSum) / counted : 0;
  rolled = roll >= 8 && roll < 65;
  // Sampling mode also takes a crease whose flanks stay about as bright as the paper, but asks for
  // more contrast: with b at 200 the minimum must be 94 or darker, against 120 for a rolled rail.
  // Geometry mode accepts rolled rails only, with a fixed limit of 105.
  const bool narrowCore =
      samplingMode && roll >= -4 && roll < 8 && b - dark >= 90 && dark <= 0.47 * b;
  const bool darkEnough = samplingMode ? dark <= 0.6 * b : dark <= 105;
  if (!(b >= 140 && b - dark >= 65 && darkEnough && std::abs(g - t) <= scale.centreTolerance &&
        u - v + 1 <= scale.widestCore && v > 1 && u + 2 < size && (rolled || narrowCore)))
    return false;
  rail.coreStart = v - t;
  rail.coreEnd = u - t;
  rail.bright = b;
  rail.minimumOffset = g - t;
  return true;
}

cv::Point creasePixel(cv::Point2f p) { return {cvRound(p.x), cvRound(p.y)}; }

// Fills, segment by segment between rails first..last, the band between two offsets along the
// normals around each rail's base point.
template <typename Offsets, typename Value, typename Base>
void fillCreaseBand(const std::vector<CreaseRail>& rails, int first, int last, cv::Mat& into,
                    Offsets offsets, Value value, Base base) {
  for (int e = first; e < last; ++e) {
    const CreaseRail& a = rails[e];
    const CreaseRail& b = rails[e + 1];
    const auto [aLow, aHigh] = offsets(a);
    const auto [bLow, bHigh] = offsets(b);
    // The corners run around the quadrilateral; listing both low corners first would cross its
    // sides, and fillConvexPoly needs a convex outline.
    const std::array<cv::Point, 4> corners{
        creasePixel(base(a) + a.normal * aLow), creasePixel(base(a) + a.normal * aHigh),
        creasePixel(base(b) + b.normal * bHigh), creasePixel(base(b) + b.normal * bLow)};
    cv::fillConvexPoly(into, corners.data(), 4, cv::Scalar(value(e)), cv::LINE_8);
  }
}

cv::Point2f railMiddle(const CreaseRail& rail) { return rail.middle; }

// Gaussian weights over nine stations with a sigma of 1.5, divided by their sum. Indices past
// either end repeat the end value, so stations 0 and 64 are smoothed without reading outside the
// vector.
double creaseSmoothed(const std::vector<double>& values, int k) {
  double sum = 0, weights = 0;
  for (int d = -4; d <= 4; ++d) {
    const double w = std::exp(-d * d / 4.5);
    sum += w * values[std::clamp(k + d, 0, kCreaseLastRail)];
    weights += w;
  }
  return sum / weights;
}

// Moves the interior of an inner edge along the rail normals by the smoothed displacements,
// tapered to nothing at the ends of the active range.
Polyline separateInnerEdge(const Polyline& edge, const std::vector<CreaseRail>& rails,
                           const std::vector<double>& displacement, float lo, float hi) {
  std::vector<double> smoothed(kCreaseRails);
  for (int k = 0; k < kCreaseRails; ++k) smoothed[k] = creaseSmoothed(displacement, k);
  const int n = static_cast<int>(edge.size());
  std::vector<double> arc(n, 0);
  for (int i = 1; i < n; ++i) arc[i] = arc[i - 1] + cv::norm(edge[i] - edge[i - 1]);
  Polyline moved = edge;
  for (int i = 0; i < n; ++i) {
    // The share by vertex index is only a first filter. Taper and displacement use the share of
    // arc length, which differs when vertices are unevenly spaced, so the taper can still be zero
    // or less and is tested again.
    const float index = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    if (!(lo < index && index < hi)) continue;
    const double e = arc.back() > 0 ? arc[i] / arc.back() : 0;
    // The factor 64 lets the taper rise from 0 to 1 over one rail spacing at each end. The cubic
    // below smooths that ramp, turning 0.25 into 0.15625.
    const double taper = std::min(1.0, std::min(hi - e, e - lo) * 64);
    if (taper <= 0) continue;
    const int j = std::clamp(static_cast<int>(64 * e), 0, kCreaseLastRail - 1);
    const double phi = 64 * e - j;
    cv::Point2d direction =
        (1 - phi) * cv::Point2d(rails[j].normal) + phi * cv::Point2d(rails[j + 1].normal);
    const double length = cv::norm(direction);
    // Normals that are missing or cancel out give no direction, so the vertex keeps its place.
    if (length < 1e-9) continue;
    direction /= length;
    const double shift =
        ((1 - phi) * smoothed[j] + phi * smoothed[j + 1]) * taper * taper * (3 - 2 * taper);
    moved[i] = cv::Point2f(cv::Point2d(edge[i]) + direction * shift);
  }
  return moved;
}

double creaseDistanceToSpine(cv::Point2f point, const Polyline& spine) {
  double best = 1e30;
  for (const auto& s : spine) best = std::min(best, cv::norm(point - s));
  return best;
}

// The two inner edges, both running from the spine's first end, and the page direction.
struct CreaseInnerEdges {
  Polyline L, R;
  cv::Point2f pageStep;
  double lengthL = 0, lengthR = 0;
};

// The entry checks on the input, the inner edges and the page direction, with the edge lengths.
std::optional<CreaseInnerEdges> creaseInnerEdges(const cv::Mat& source,
                                                 const DetectionResult& detection) {
  if (source.empty() || source.type() != CV_8UC3 || detection.pages.size() != 2 ||
      detection.spine.size() < 4)
    return std::nullopt;
  const PageGeometry& firstPage = detection.pages[0];
  const PageGeometry& secondPage = detection.pages[1];
  // A negative index selects a default, 1 on the first page and 3 on the second; anything above 3
  // is refused before it is used to look up a boundary.
  const int firstIndex =
      firstPage.analysisInnerEdgeIndex < 0 ? 1 : firstPage.analysisInnerEdgeIndex;
  const int secondIndex =
      secondPage.analysisInnerEdgeIndex < 0 ? 3 : secondPage.analysisInnerEdgeIndex;
  if (firstIndex > 3 || secondIndex > 3) return std::nullopt;
  CreaseInnerEdges edges;
  Polyline &L = edges.L, &R = edges.R;
  L = firstPage.boundaries[firstIndex];
  R = secondPage.boundaries[secondIndex];
  if (L.size() < 2 || R.size() < 2) return std::nullopt;
  const cv::Point2f spineStart = detection.spine.front();
  // Rails pair points at equal shares of both edges, so both copies must start at the same end of
  // the gutter. If one ran the other way, rail 0 would join the top of one page to the bottom of
  // the other.
  for (Polyline* edge : {&L, &R})
    if (cv::norm(edge->back() - spineStart) < cv::norm(edge->front() - spineStart))
      std::reverse(edge->begin(), edge->end());
  cv::Point2f pageStep(0, 0);
  // The mean movement of the four corners from the first quad to the second later fixes the sign
  // of the rail normals; under four pixels it is too short to trust as a direction.
  for (int i = 0; i < 4; ++i) pageStep += (secondPage.quad[i] - firstPage.quad[i]) * 0.25f;
  if (std::hypot(pageStep.x, pageStep.y) < 4) return std::nullopt;
  edges.pageStep = pageStep;
  edges.lengthL = polylineLength(L);
  edges.lengthR = polylineLength(R);
  // A collapsed inner edge is no crease evidence, not an error.
  if (!(edges.lengthL >= 1e-6 && edges.lengthR >= 1e-6)) return std::nullopt;
  return edges;
}

// The rail points, the edges' agreement and the spine's support.
bool placeCreaseRails(const CreaseInnerEdges& edges, const Polyline& spine, double A,
                      std::vector<CreaseRail>& rails) {
  for (int k = 0; k < kCreaseRails; ++k) {
    CreaseRail& rail = rails[k];
    rail.left = pointAlongEdge(edges.L, k / 64.0);
    rail.right = pointAlongEdge(edges.R, k / 64.0);
    rail.middle = (rail.left + rail.right) * 0.5f;
    if (cv::norm(rail.right - rail.left) > 0.035 * A) return false;
  }
  if (polylineLength(spine) < 0.65 * A) return false;
  // The six stations at either end are exempt, so a spine that stops short of the page ends can
  // still support the crease.
  for (int k = 6; k <= 58; ++k)
    if (creaseDistanceToSpine(rails[k].middle, spine) > 0.04 * A) return false;
  return true;
}

// The cross profiles of rails 1 to 63 and the support they give.
bool measureCreaseProfiles(const cv::Mat& grey, const CreaseScale& scale, bool samplingMode,
                           cv::Point2f pageStep, std::vector<CreaseRail>& rails,
                           SpreadCreaseEvidence& evidence) {
  int accepted = 0, rolledRails = 0, run = 0, longestRun = 0;
  // The two end stations are left out because the tangent is taken between neighbours on both
  // sides; completeCreaseRails fills them in later.
  for (int j = 1; j < kCreaseLastRail; ++j) {
    CreaseRail& rail = rails[j];
    const auto normal = creaseNormal(rails[j - 1].middle, rails[j + 1].middle, pageStep);
    if (!normal) continue;
    rail.normal = *normal;
    const cv::Point2f tangent(-normal->y, normal->x);
    bool rolled = false;
    const auto outcome = measureCreaseRail(grey, scale, samplingMode, tangent, rail, rolled);
    if (outcome.value_or(false)) {
      rail.accepted = true;
      ++accepted;
      if (rolled) ++rolledRails;
      run = 0;
    } else {
      longestRun = std::max(longestRun, ++run);
    }
  }
  evidence.railSupport = accepted / 63.0;
  // At least 54 of the 63 rails must be accepted, as 53 / 63 is only 0.841, and no more than three
  // measured in a row may fail. The minimum of 21 rolled rails is tested in sampling mode only,
  // because geometry mode accepts no other kind.
  if (evidence.railSupport < 0.85 || longestRun > 3 || (samplingMode && rolledRails < 21)) {
    evidence.message = kCreaseUnsupported;
    return false;
  }
  return true;
}

// Completing the rails: the rejected rails interpolated between their accepted neighbours; false
// when the core wanders. first and last receive the first and the last accepted rail.
bool completeCreaseRails(std::vector<CreaseRail>& rails, cv::Point2f pageStep,
                         const CreaseScale& scale, int& first, int& last) {
  // Relies on at least one accepted rail, which measureCreaseProfiles has ensured. With none, the
  // two searches below would run off both ends and the lookup after them would leave the vector.
  first = -1;
  last = -1;
  for (int k = 0; k < kCreaseRails; ++k)
    if (rails[k].accepted) {
      if (first < 0) first = k;
      last = k;
    }
  for (int k = 0; k < kCreaseRails; ++k) {
    CreaseRail& rail = rails[k];
    if (rail.accepted) continue;
    int before = k, after = k;
    while (before >= 0 && !rails[before].accepted) --before;
    while (after < kCreaseRails && !rails[after].accepted) ++after;
    const CreaseRail& a = rails[before < 0 ? after : before];
    const CreaseRail& b = rails[after >= kCreaseRails ? before : after];
    // With rails 9 and 12 accepted, rail 10 gets a weight of 1/3. Beyond the first or last
    // accepted rail both neighbours are the same one and its values are copied. The accepted flag
    // stays false, so interpolated rails never feed another interpolation.
    const double w = (before < 0 || after >= kCreaseRails || after == before)
                         ? 0.0
                         : static_cast<double>(k - before) / (after - before);
    rail.coreStart = a.coreStart + w * (b.coreStart - a.coreStart);
    rail.coreEnd = a.coreEnd + w * (b.coreEnd - a.coreEnd);
    rail.bright = a.bright + w * (b.bright - a.bright);
    rail.minimumOffset = a.minimumOffset + w * (b.minimumOffset - a.minimumOffset);
    const auto normal = creaseNormal(rails[std::max(k - 1, 0)].middle,
                                     rails[std::min(k + 1, kCreaseLastRail)].middle, pageStep);
    if (normal) rail.normal = *normal;
  }
  // Neighbouring minima may differ by at most jumpLimit, 8 pixels at a length of 2000; a larger
  // step means the dark line is not one continuous crease. Interpolated rails are tested as well.
  for (int k = 4; k <= 60; ++k)
    if (std::abs(rails[k - 1].minimumOffset - rails[k].minimumOffset) > scale.jumpLimit)
      return false;
  return true;
}

// The completed rails with the crease's core band and mask.
struct CreaseCore {
  // Bound to the caller's vector before completeCreaseRails runs, so the later steps see the
  // completed values. The vector must outlive this struct.
  const std::vector<CreaseRail>& rails;
  int first, last;
  double A;
  cv::Mat coreBand, creaseMask;
};

// Crease mask: the core band's pixels darker than the bright paper less 35.
void buildCreaseCoreMask(const cv::Mat& grey, CreaseCore& core) {
  const std::vector<CreaseRail>& rails = core.rails;
  core.coreBand = cv::Mat::zeros(grey.size(), CV_8U);
  cv::Mat thresholdMap = cv::Mat::zeros(grey.size(), CV_8U);
  auto coreOffsets = [](const CreaseRail& r) {
    return std::pair<double, double>(r.coreStart - 1, r.coreEnd + 1);
  };
  fillCreaseBand(
      rails, core.first, core.last, core.coreBand, coreOffsets, [](int) { return 255.0; },
      railMiddle);
  // Each segment takes the darker paper of its two rails: 200 and 190 give a limit of 155, and a
  // grey of 154 counts as crease. Outside the band the map is 0, and no grey value is below that.
  fillCreaseBand(
      rails, core.first, core.last, thresholdMap, coreOffsets,
      [&](int e) { return std::min(rails[e].bright, rails[e + 1].bright) - 35; }, railMiddle);
  core.creaseMask = (grey < thresholdMap) & core.coreBand;
}

// The printed matter measured around the wide band.
struct CreaseNearInk {
  int k1 = 0;
  cv::Mat wideBand, ink, dilatedCore;
  cv::Rect region;
};

// Printed material near the crease: black-hat ink, local darkness, dilated core, wide band.
CreaseNearInk measureCreaseNearInk(const cv::Mat& source, const cv::Mat& grey, bool samplingMode,
                                   const CreaseCore& core) {
  const double A = core.A;
  CreaseNearInk near;
  // The | 1 makes both sizes odd, so the kernels have a centre pixel. A length of 2000 gives 16 |
  // 1 = 17, and a photo 4000 pixels long gives a box side of 103.
  const int k1 = near.k1 = std::max(7, cvRound(0.008 * A) | 1);
  const int boxSide = std::max(31, cvRound(std::max(source.cols, source.rows) * 31 / 1200.0) | 1);
  const double margin = std::max(8, cvRound(0.008 * A));
  near.wideBand = cv::Mat::zeros(source.size(), CV_8U);
  fillCreaseBand(
      core.rails, core.first, core.last, near.wideBand,
      [&](const CreaseRail& r) {
        return std::pair<double, double>(r.coreStart - margin, r.coreEnd + margin);
      },
      [](int) { return 255.0; }, railMiddle);
  // Widening by half the larger filter lets results inside the wide band come from real
  // neighbours, except at the photo's own border.
  const int halfWindow = std::max(k1, boxSide) / 2;
  cv::Rect region = cv::boundingRect(near.wideBand);
  region = cv::Rect(region.x - halfWindow, region.y - halfWindow, region.width + 2 * halfWindow,
                    region.height + 2 * halfWindow) &
           cv::Rect(0, 0, source.cols, source.rows);
  near.region = region;
  near.ink = cv::Mat::zeros(source.size(), CV_8U);
  if (region.area() > 0) {
    const cv::Mat greyRegion = grey(region);
    cv::Mat closed, mean;
    cv::morphologyEx(greyRegion, closed, cv::MORPH_CLOSE,
                     cv::getStructuringElement(cv::MORPH_RECT, {k1, k1}));
    // Closing fills dark strokes narrower than k1, so the difference is large on ink and small on
    // plain paper or broad shadow.
    cv::Mat regionInk = (closed - greyRegion) > 22;
    // In geometry mode a single mark can refuse the crease, so a pixel must also lie more than 24
    // below its local mean. Sampling mode keeps the broader selection, which there only decides
    // what to cut from the mask.
    if (!samplingMode) {
      cv::boxFilter(greyRegion, mean, CV_32F, {boxSide, boxSide}, {-1, -1}, true,
                    cv::BORDER_REFLECT_101);
      cv::Mat grey32;
      greyRegion.convertTo(grey32, CV_32F);
      regionInk &= cv::Mat(grey32 < mean - 24);
    }
    regionInk.copyTo(near.ink(region));
  }
  const int radius = std::max(2, cvRound(0.001 * A));
  cv::dilate(core.coreBand, near.dilatedCore,
             cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * radius + 1, 2 * radius + 1}));
  return near;
}

// Geometry mode: printed matter reaching into the wide band vetoes the crease.
bool creaseClearOfPrint(CreaseNearInk& near, double A, SpreadCreaseEvidence& evidence) {
  const cv::Rect& region = near.region;
  cv::Mat labels, stats, centroids;
  // The crease can register as ink itself, so the core and a small margin are erased first. This
  // changes near.ink for good.
  near.ink.setTo(0, near.dilatedCore);
  const int count = cv::connectedComponentsWithStats(near.ink, labels, stats, centroids, 8, CV_32S);
  std::vector<uint8_t> flagged(count, 0);
  for (int y = region.y; y < region.y + region.height; ++y)
    for (int x = region.x; x < region.x + region.width; ++x)
      if (near.wideBand.at<uint8_t>(y, x)) flagged[labels.at<int>(y, x)] = 1;
  for (int label = 1; label < count; ++label) {
    const int w = stats.at<int>(label, cv::CC_STAT_WIDTH),
              h = stats.at<int>(label, cv::CC_STAT_HEIGHT);
    // Specks do not count: at a length of 2000 a component needs more than 6 pixels of area and a
    // longer side of at least 12 to refuse the crease.
    if (!flagged[label] || stats.at<int>(label, cv::CC_STAT_AREA) <= std::max(0.003 * A, 4.0) ||
        std::max(w, h) < std::max(0.006 * A, 8.0))
      continue;
    evidence.message =
        "Text or a printed crossing approaches the candidate crease; physical edges retained "
        "at " +
        std::to_string(stats.at<int>(label, cv::CC_STAT_LEFT)) + "," +
        std::to_string(stats.at<int>(label, cv::CC_STAT_TOP)) + " " + std::to_string(w) + "x" +
        std::to_string(h);
    return false;
  }
  return true;
}

// Sampling mode: the ink attached to the crease is cut out of its mask.
bool cutCreaseAttachedInk(const CreaseNearInk& near, const CreaseScale& scale, CreaseCore& core,
                          SpreadCreaseEvidence& evidence) {
  const std::vector<CreaseRail>& rails = core.rails;
  const int first = core.first, last = core.last;
  const double A = core.A;
  const int k1 = near.k1;
  const cv::Rect& region = near.region;
  cv::Mat& creaseMask = core.creaseMask;
  const cv::Size size = creaseMask.size();
  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(near.ink, labels, stats, centroids, 8, CV_32S);
  const double narrowHalf = std::max(0.012 * A, 6.0);
  const double profileHalf = scale.halfLength;
  // Both bands follow the darkest line, not the midpoint between the edges. The zone between them,
  // 24 to 50 pixels out at a length of 2000, shows where a component leaves the crease sideways.
  auto minimumLocus = [](const CreaseRail& r) {
    return r.middle + r.normal * static_cast<float>(r.minimumOffset);
  };
  cv::Mat narrowBand = cv::Mat::zeros(size, CV_8U);
  cv::Mat profileBand = cv::Mat::zeros(size, CV_8U);
  auto around = [](double half) {
    return [half](const CreaseRail&) { return std::pair<double, double>(-half, half); };
  };
  fillCreaseBand(
      rails, first, last, narrowBand, around(narrowHalf), [](int) { return 255.0; }, minimumLocus);
  fillCreaseBand(
      rails, first, last, profileBand, around(profileHalf), [](int) { return 255.0; },
      minimumLocus);
  const cv::Point2f chord = rails[kCreaseLastRail].middle - rails[0].middle;
  const float chordLength = std::hypot(chord.x, chord.y);
  const cv::Point2f along = chordLength > 0 ? chord / chordLength : cv::Point2f(0, 0);
  const cv::Point2f origin = rails[0].middle;
  auto coordinate = [&](int x, int y) {
    return (x - origin.x) * along.x + (y - origin.y) * along.y;
  };
  std::vector<uint8_t> touches(count, 0);
  std::vector<std::vector<float>> crossings(count);
  for (int y = region.y; y < region.y + region.height; ++y)
    for (int x = region.x; x < region.x + region.width; ++x) {
      const int label = labels.at<int>(y, x);
      if (label == 0) continue;
      if (creaseMask.at<uint8_t>(y, x)) touches[label] = 1;
      if (profileBand.at<uint8_t>(y, x) && !narrowBand.at<uint8_t>(y, x))
        crossings[label].push_back(coordinate(x, y));
    }
  std::vector<uint8_t> shortComponent(count, 0);
  for (int label = 1; label < count; ++label) {
    if (!touches[label]) continue;
    // The bounding box is projected onto the chord, which for an upright crease is just its
    // height. Below a tenth of the length, 200 of 2000 pixels, the component is treated as a
    // stroke; a longer one may be the crease itself.
    const double extent = stats.at<int>(label, cv::CC_STAT_HEIGHT) * std::abs(along.y) +
                          stats.at<int>(label, cv::CC_STAT_WIDTH) * std::abs(along.x);
    shortComponent[label] = extent < 0.1 * A;
    // The search below needs sorted lists. A label met on a mask pixel has touches set, so no
    // unsorted list is searched.
    std::sort(crossings[label].begin(), crossings[label].end());
  }
  for (int y = region.y; y < region.y + region.height; ++y)
    for (int x = region.x; x < region.x + region.width; ++x) {
      const int label = labels.at<int>(y, x);
      if (label == 0 || !creaseMask.at<uint8_t>(y, x)) continue;
      const float c = coordinate(x, y);
      const auto& list = crossings[label];
      // With k1 at 17, a mask pixel is cleared when its component has a crossing within 34 pixels
      // of it along the chord. The search finds the first crossing at c - 34 or beyond, so
      // checking that one against c + 34 is enough. Short components lose all their mask pixels.
      const auto nearest = std::lower_bound(list.begin(), list.end(), c - 2.0f * k1);
      if (shortComponent[label] || (nearest != list.end() && *nearest <= c + 2.0f * k1))
        creaseMask.at<uint8_t>(y, x) = 0;
    }
  if (cv::countNonZero(creaseMask) == 0) {
    evidence.message = "Source ink attached to the crease remains protected";
    return false;
  }
  return true;
}

// Separating the inner edges and the verified evidence.
void separateCreaseInnerEdges(const CreaseInnerEdges& edges, const CreaseCore& core,
                              SpreadCreaseEvidence& evidence) {
  const std::vector<CreaseRail>& rails = core.rails;
  std::vector<double> firstShift(kCreaseRails), secondShift(kCreaseRails);
  for (int k = 0; k < kCreaseRails; ++k) {
    const CreaseRail& r = rails[k];
    // Edges move only away from the crease. With a core from -5 to 4, a first edge at -3 gets -5 -
    // 1 + 3 = -3 and ends at -6, and a second edge at 3 gets 4 + 1 - 3 = 2 and ends at 5. A first
    // edge already at -9 would get +3, which the minimum turns into 0.
    firstShift[k] = std::min(0.0, r.coreStart - 1 - r.normal.dot(r.left - r.middle));
    secondShift[k] = std::max(0.0, r.coreEnd + 1 - r.normal.dot(r.right - r.middle));
  }
  const float lo = static_cast<float>(core.first + 1) / 64.0f;
  const float hi = static_cast<float>(core.last - 1) / 64.0f;
  evidence.firstInnerEdge = separateInnerEdge(edges.L, rails, firstShift, lo, hi);
  evidence.secondInnerEdge = separateInnerEdge(edges.R, rails, secondShift, lo, hi);
  evidence.creaseMask = core.creaseMask;
  evidence.found = true;
  evidence.message =
      "Two source-supported paper inner edges separated from a continuous narrow physical crease";
}

}  // namespace

SpreadCreaseEvidence analyzeSpreadCrease(const cv::Mat& source, const DetectionResult& detection,
                                         bool samplingMode) {
  SpreadCreaseEvidence evidence;
  const std::optional<CreaseInnerEdges> edges = creaseInnerEdges(source, detection);
  if (!edges) return evidence;
  const CreaseScale scale((edges->lengthL + edges->lengthR) / 2);
  const double A = scale.A;
  if (A < 100) return evidence;

  std::vector<CreaseRail> rails(kCreaseRails);
  if (!placeCreaseRails(*edges, detection.spine, A, rails)) return evidence;
  const cv::Mat grey = cachedSourceGrey(source);
  if (!measureCreaseProfiles(grey, scale, samplingMode, edges->pageStep, rails, evidence))
    return evidence;
  CreaseCore core{rails, -1, -1, A, {}, {}};
  if (!completeCreaseRails(rails, edges->pageStep, scale, core.first, core.last)) return evidence;

  buildCreaseCoreMask(grey, core);
  // The mask must hold at least half a pixel per pixel of crease length, 1000 at a length of 2000.
  if (cv::countNonZero(core.creaseMask) < 0.5 * A) return evidence;
  CreaseNearInk nearInk = measureCreaseNearInk(source, grey, samplingMode, core);
  const bool creaseKept = samplingMode ? cutCreaseAttachedInk(nearInk, scale, core, evidence)
                                       : creaseClearOfPrint(nearInk, A, evidence);
  // railSupport and the message stay set on this return, so a refused crease still tells the
  // caller why.
  if (!creaseKept) return evidence;

  separateCreaseInnerEdges(*edges, core, evidence);
  return evidence;
}

SpreadCreaseEvidence analyzeSpreadCrease(const cv::Mat& source, const DetectionResult& detection) {
  return analyzeSpreadCrease(source, detection, false);
}

cv::Mat verifiedCreaseMask(const cv::Mat& source, const DetectionResult& detection) {
  SpreadCreaseEvidence evidence = analyzeSpreadCrease(source, detection, true);
  return evidence.found ? evidence.creaseMask : cv::Mat();
}

}  // namespace quendal::bookscan
