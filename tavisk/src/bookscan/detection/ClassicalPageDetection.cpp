/*
 * Finds bright, roughly rectangular paper regions in a reduced photograph and turns the best one
 * into two pages with a spine or into a single page. Candidates are gathered from several
 * brightness masks and one edge mask, filtered and scored alike, freed of outlines that merely add
 * a dark object, then sorted and reduced to distinct regions. The detection entry point relies on
 * that order and takes the first as the best. Unless a single page is requested, it looks for a
 * spine in the rectified region and cuts the region along it. Coordinates stay in analysis pixels
 * until the final multiplication by the scale.
 */
#include "bookscan/detection/ClassicalPageDetection.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <opencv2/imgproc.hpp>

#include "bookscan/pixels/EllipseMorphology.h"
#include "bookscan/pixels/FinishingPixels.h"

namespace quendal::bookscan {

using finishing::roundEven;
namespace {

// Tried besides the Otsu level, for photographs where one automatic level does not separate paper
// from background. A page found at several levels is reduced to one candidate later.
constexpr int kFixedThresholds[] = {100, 135, 165, 190, 215, 235};
// The darkest interior a paper region may have (the candidates' own brightness floor).
constexpr double kPaperFloor = 85;
// The ring morphology of a candidate needs its box plus the 9 x 9 kernel's reach.
constexpr int kRingMargin = 5;

constexpr const char* kNoBoundary =
    "No reliable page boundary: retain the original and adjust the boundary manually.";
constexpr const char* kAmbiguous =
    "Multiple comparable page regions: choose the book before processing.";
constexpr const char* kPartialSpread =
    "Visible page contours and supported spine detected; part of the paper reaches the photo "
    "border. Review the partial-page candidate before processing; missing edges were not "
    "reconstructed.";
constexpr const char* kSpread =
    "Observed page contours and supported spine detected; review before accepting.";
constexpr const char* kPartialNoSpine =
    "A partial page region reaches the photo border, but no reliable spine was found. No spread "
    "split was applied.";
constexpr const char* kNoSpine =
    "A page region was found but no reliable spine: no automatic spread split was applied.";
constexpr const char* kPartialSingle =
    "Detected page reaches the photo border; no reliable complete single-page boundary was "
    "found.";
constexpr const char* kSingleAutomatic =
    "Classical single-page candidate; no reliable spine was found. Confirm the page layout.";
constexpr const char* kSingleRequested = "Classical page boundary; review before accepting.";

// The offset moves the contour into a smaller window, so a mask need not cover the whole image.
cv::Mat filledContour(const Contour& contour, cv::Size size, cv::Point offset = {}) {
  cv::Mat region = cv::Mat::zeros(size, CV_8U);
  cv::drawContours(region, std::vector<Contour>{contour}, 0, 255, cv::FILLED, cv::LINE_8,
                   cv::noArray(), INT_MAX, offset);
  return region;
}

void closeAndCollect(cv::Mat& mask, int diameter, const cv::Mat& grey, const cv::Mat& edges,
                     std::vector<PageCandidate>& candidates) {
  // Closing fills dark gaps narrower than the ellipse, such as print, that would break up a page.
  // It overwrites the mask, so each pass thresholds afresh.
  closeWithEllipse(mask, mask, diameter);
  collectPageCandidates(mask, grey, edges, candidates);
}

// Interior and ring means and the inner ring's edge ratio, on the contour's box plus a margin
// (pixels beyond it are unchanged by a 9 x 9 kernel).
struct RingFigures {
  bool usable = false;
  double interior = 0;
  double outer = 0;
  double edgeRatio = 0;
};

RingFigures ringFigures(const Contour& contour, const cv::Rect& bounds, const cv::Mat& grey,
                        const cv::Mat& edges) {
  // The kernel reaches 4 pixels, so a margin of 5 holds the whole outer ring: a box from x = 100
  // to 300 gives a window from 95 to 305, cut at the image border.
  const cv::Rect window =
      cv::Rect(bounds.x - kRingMargin, bounds.y - kRingMargin, bounds.width + 2 * kRingMargin,
               bounds.height + 2 * kRingMargin) &
      cv::Rect(0, 0, grey.cols, grey.rows);
  const cv::Mat region = filledContour(contour, window.size(), -window.tl());
  const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_ELLIPSE, {9, 9});
  cv::Mat dilated, interior;
  cv::dilate(region, dilated, kernel);
  cv::erode(region, interior, kernel);
  // Dilation only adds to the region and erosion only removes from it, so both differences are
  // plain set differences of 0 and 255.
  const cv::Mat outerRing = dilated - region;
  const cv::Mat innerRing = region - interior;
  RingFigures figures;
  // A mean over an empty mask would be 0 and look like a real brightness, so the figures stay
  // marked unusable.
  if (cv::countNonZero(interior) == 0 || cv::countNonZero(outerRing) == 0) return figures;
  const cv::Mat greyWindow = grey(window);
  figures.usable = true;
  figures.interior = cv::mean(greyWindow, interior)[0];
  figures.outer = cv::mean(greyWindow, outerRing)[0];
  const int innerPixels = cv::countNonZero(innerRing);
  figures.edgeRatio =
      double(cv::countNonZero(edges(window) & innerRing)) / std::max(1, innerPixels);
  return figures;
}

// Spine column of every rectified row, interpolated between the path's points.
std::vector<double> spineColumns(const std::vector<cv::Point2f>& points, int rows) {
  std::vector<double> columns(rows, 0.0);
  const size_t n = points.size();
  size_t i = 0;
  for (int r = 0; r < rows; ++r) {
    while (i + 1 < n && points[i + 1].y < r) ++i;
    const size_t j = std::min(i + 1, n - 1);
    double v = 0;
    // Past the last point `i` and `j` coincide; this test avoids dividing by zero there.
    if (points[j].y > points[i].y)
      v = std::clamp((r - double(points[i].y)) / (double(points[j].y) - points[i].y), 0.0, 1.0);
    columns[r] = points[i].x + v * (double(points[j].x) - points[i].x);
  }
  return columns;
}

// Second chance for a path the tracer did not accept: the paper's edge must dip inwards at both
// ends of the spine. For a 1000 x 700 region the neighbours lie 100 columns away and the dip must
// reach 8.4 rows; a top edge at row 30 between neighbours at 18 and 20 dips by 10 and passes.
bool notchSupported(const cv::Mat& warpedMask, const SpinePath& path, cv::Size size) {
  if (path.points.empty() || path.meanResponse < 0.08 || path.supportFraction < 0.85 ||
      path.longestGapFraction >= 0.1)
    return false;
  const int offset = std::max(8, roundEven(0.1 * size.width));
  const double depth = std::max(4.0, 0.012 * size.height);
  for (MaskSide side : {MaskSide::top, MaskSide::bottom}) {
    const cv::Point2f& end = side == MaskSide::top ? path.points.front() : path.points.back();
    const int x = roundEven(end.x);
    if (x - offset < 0 || x + offset >= size.width) return false;
    const float e = medianEdgeRow(warpedMask, x, side);
    const float f = medianEdgeRow(warpedMask, x - offset, side);
    const float g = medianEdgeRow(warpedMask, x + offset, side);
    if (e < 0 || f < 0 || g < 0) return false;
    // Comparing with the neighbour that lies deeper in the page keeps a slanted edge from
    // counting: its middle lies between the two neighbours, so the difference is not positive.
    const double notch = side == MaskSide::top ? e - std::max(f, g) : std::min(f, g) - e;
    if (notch < depth) return false;
  }
  return true;
}

// The largest external contour of a half mask, if it holds a plausible share of the region.
bool halfPage(const cv::Mat& half, const PageCandidate& candidate, Contour& largest) {
  std::vector<Contour> contours;
  cv::findContours(half, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  if (contours.empty()) return false;
  // Starting below zero lets even a contour of zero area fill `largest`.
  double best = -1;
  for (Contour& contour : contours) {
    const double area = std::abs(cv::contourArea(contour));
    if (area > best) {
      best = area;
      largest = std::move(contour);
    }
  }
  const double share = best / candidate.area;
  // Both halves must pass, so a cut that leaves 15 % on one side rejects the split.
  return share >= 0.18 && share <= 0.82;
}

// The half's quad, starting at the corner that is top-left in the rectified spread.
Quad rectifiedOrder(const Quad& quad, const cv::Matx33d& toRectified, cv::Size size) {
  const Quad mapped = transformQuad(quad, toRectified);
  int first = 0;
  double best = HUGE_VAL;
  for (int i = 0; i < 4; ++i) {
    // Dividing by the sides weighs both axes alike. In a 1000 x 700 spread the right half's
    // corners (500, 0), (1000, 0), (1000, 700) and (500, 700) give 0.5, 1, 2 and 1.5, so (500, 0)
    // comes first. The mapped corners serve only this choice; the returned quad stays in image
    // coordinates.
    const double key = double(mapped[i].x) / size.width + double(mapped[i].y) / size.height;
    if (key < best) {
      best = key;
      first = i;
    }
  }
  return rotateQuad(quad, first);
}

// True when the dark pixels `added` hold a band beyond one side of `inner` (the box of a paper
// region), as long as most of that side and thicker than a rim: 3 % of the region across it.
bool darkBandBeyond(const cv::Mat& added, const cv::Rect& inner) {
  // `added` must have the full image's size, because `inner` is given in image coordinates. A side
  // where the box meets the image border has an empty strip and is skipped.
  const cv::Rect image(0, 0, added.cols, added.rows);
  const int right = inner.x + inner.width, bottom = inner.y + inner.height;
  const struct {
    cv::Rect beyond;
    bool across;  // the band runs along the box's width
  } sides[] = {{cv::Rect(0, 0, added.cols, inner.y), true},
               {cv::Rect(0, bottom, added.cols, added.rows - bottom), true},
               {cv::Rect(0, 0, inner.x, added.rows), false},
               {cv::Rect(right, 0, added.cols - right, added.rows), false}};
  for (const auto& side : sides) {
    const cv::Rect area = side.beyond & image;
    if (area.empty()) continue;
    const cv::Mat band = added(area);
    const int pixels = cv::countNonZero(band);
    if (pixels == 0) continue;
    const cv::Rect extent = cv::boundingRect(band);
    const int length = side.across ? extent.width : extent.height;
    const int sideLength = side.across ? inner.width : inner.height;
    const int depth = side.across ? inner.height : inner.width;
    // Pixels divided by length is the band's mean thickness. Below a 1000 x 600 box a band 800
    // long needs 0.03 * 600 * 800 = 14400 pixels, a mean thickness of 18.
    if (length >= 0.8 * sideLength && pixels >= 0.03 * depth * length) return true;
  }
  return false;
}

// True when `outer` holds another candidate's region all but a sliver and adds to it only dark
// pixels, among them a band along one of its sides: an object lying over the pages' edge (a
// phone, a notebook across both pages' bottoms), whose outline the edge mask closes together
// with the paper's, is no paper. The bright region inside is the page candidate.
bool addsOnlyDarkBeyondPaper(const PageCandidate& outer, const std::vector<PageCandidate>& all,
                             const cv::Mat& grey) {
  const cv::Mat outerRegion = filledContour(outer.contour, grey.size());
  for (const PageCandidate& inner : all) {
    // The area and box tests come first because they are cheap, while the masks below cover the
    // whole image. Equal areas are skipped, so two identical outlines cannot rule each other out.
    if (&inner == &outer || inner.area >= outer.area || inner.area < 0.6 * outer.area) continue;
    if ((inner.bounds & outer.bounds) != inner.bounds) continue;
    const cv::Mat innerRegion = filledContour(inner.contour, grey.size());
    // Masks from different thresholds disagree slightly along the edge, so up to 1 % of the inner
    // region may stick out.
    if (cv::countNonZero(innerRegion & ~outerRegion) > 0.01 * inner.area) continue;
    const cv::Mat added = outerRegion & ~innerRegion;
    // Too small an addition says nothing about an object on the page; leaving here also keeps the
    // mean below from running over an empty mask.
    if (cv::countNonZero(added) < 0.03 * outer.area) continue;
    if (cv::mean(grey, added)[0] < kPaperFloor && darkBandBeyond(added, inner.bounds)) return true;
  }
  return false;
}

}  // namespace

// Intersection over union. Two 100 x 100 boxes shifted by 10 pixels give 9000 / 11000 = 0.82, just
// under the 0.85 at which candidates count as duplicates.
double rectOverlap(const cv::Rect& a, const cv::Rect& b) {
  const double intersection = (a & b).area();
  if (intersection <= 0) return 0;
  return intersection / std::max(double(a.area()) + b.area() - intersection, 1.0);
}

// Appends to `candidates` without clearing it, so successive masks build up one list. The tests
// run from cheap contour measures to the ring morphology and the quad fit, and a contour that
// fails one is dropped.
void collectPageCandidates(const cv::Mat& mask, const cv::Mat& grey, const cv::Mat& edges,
                           std::vector<PageCandidate>& candidates) {
  std::vector<Contour> contours;
  cv::findContours(mask, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  const double total = double(mask.rows) * mask.cols;
  for (Contour& contour : contours) {
    const double area = std::abs(cv::contourArea(contour));
    if (area < 0.055 * total || area > 0.94 * total) continue;
    const cv::Rect bounds = cv::boundingRect(contour);
    // Counts the image sides the box reaches. One is tolerated at a cost in the score; two or more
    // rule the region out, as background often runs along several borders.
    const int touches = (bounds.x < 2) + (bounds.x + bounds.width >= mask.cols - 1) +
                        (bounds.y + bounds.height >= mask.rows - 1) + (bounds.y < 2);
    if (touches >= 2) continue;
    const cv::Size2f box = cv::minAreaRect(contour).size;
    const double shortSide = std::min(box.width, box.height);
    const double longSide = std::max(box.width, box.height);
    if (shortSide < 40 || longSide / shortSide > 3.3) continue;
    const double rectangularity = area / std::max(shortSide * longSide, 1.0);
    if (rectangularity < 0.7) continue;
    const RingFigures ring = ringFigures(contour, bounds, grey, edges);
    if (!ring.usable) continue;
    const double contrast = ring.interior - ring.outer;
    // Contrast or edges will do: a white page on a pale desk has little contrast but can still
    // show a clear outline.
    if (ring.interior < kPaperFloor || (contrast < 10 && ring.edgeRatio < 0.045)) continue;
    // The weights add up to 1 before the border penalty. A region of half the image with
    // rectangularity 0.9, contrast 35, edge ratio 0.09 and interior 165 scores 0.36 + 0.216 + 0.10
    // + 0.06 + 0.04 = 0.776, or 0.656 if it touches one side.
    const double score = 0.36 * std::min(area / (0.5 * total), 1.0) + 0.24 * rectangularity +
                         0.20 * std::clamp(contrast / 70, 0.0, 1.0) +
                         0.12 * std::min(ring.edgeRatio / 0.18, 1.0) +
                         0.08 * std::clamp((ring.interior - 90) / 150, 0.0, 1.0) - 0.12 * touches;
    if (score < 0.43) continue;
    const Quad quad = fitPageQuad(contour);
    const double quadArea =
        std::abs(cv::contourArea(std::vector<cv::Point2f>(quad.begin(), quad.end())));
    // A quad much smaller or larger than its contour does not describe the region, so its corners
    // would be of no use.
    if (quadArea < 0.75 * area || quadArea > 1.5 * area) continue;
    candidates.push_back({std::move(contour), quad, score, area, bounds});
  }
}

std::vector<PageCandidate> classicalPageCandidates(const cv::Mat& bgr) {
  cv::Mat grey, blurred, edges;
  cv::cvtColor(bgr, grey, cv::COLOR_BGR2GRAY);
  cv::GaussianBlur(grey, blurred, {5, 5}, 0);
  cv::Canny(blurred, edges, 35, 100, 3, false);
  const int shorter = std::min(bgr.rows, bgr.cols);
  // Setting the lowest bit makes the diameter odd and gives the ellipse a centre pixel: a shorter
  // side of 720 gives 16 | 1 = 17 here and 40 | 1 = 41 for the large one.
  const int small = std::max(3, (shorter / 45) | 1);
  const int large = std::max(5, (shorter / 18) | 1);

  std::vector<PageCandidate> candidates;
  cv::Mat mask;
  cv::threshold(blurred, mask, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
  closeAndCollect(mask, small, grey, edges, candidates);
  for (int threshold : kFixedThresholds) {
    cv::threshold(blurred, mask, threshold, 255, cv::THRESH_BINARY);
    closeAndCollect(mask, small, grey, edges, candidates);
  }
  // The larger ellipse bridges wider dark gaps, such as a gutter shadow that separates the two
  // pages.
  cv::threshold(blurred, mask, 155, 255, cv::THRESH_BINARY);
  closeAndCollect(mask, large, grey, edges, candidates);
  // This mask does not depend on brightness levels. Thickening and closing join broken edges into
  // an outline, and the external contour then encloses the area inside it.
  cv::dilate(edges, mask, cv::getStructuringElement(cv::MORPH_RECT, {3, 3}));
  cv::morphologyEx(mask, mask, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_RECT, {7, 7}));
  collectPageCandidates(mask, grey, edges, candidates);
  // All flags are set before any candidate moves, because each test reads the contours of the
  // whole list. It also has to precede the removal of duplicates, where an outline with a higher
  // score could displace the bright region inside it.
  std::vector<bool> dark(candidates.size());
  for (size_t i = 0; i < candidates.size(); ++i)
    dark[i] = addsOnlyDarkBeyondPaper(candidates[i], candidates, grey);
  std::vector<PageCandidate> paper;
  for (size_t i = 0; i < candidates.size(); ++i)
    if (!dark[i]) paper.push_back(std::move(candidates[i]));
  candidates = std::move(paper);

  // Equal scores keep the order in which they were gathered. Since the best comes first, the loop
  // below keeps the higher-scoring one of two overlapping candidates.
  std::stable_sort(
      candidates.begin(), candidates.end(),
      [](const PageCandidate& a, const PageCandidate& b) { return a.score > b.score; });
  std::vector<PageCandidate> kept;
  for (PageCandidate& candidate : candidates) {
    const bool duplicate = std::any_of(kept.begin(), kept.end(), [&](const PageCandidate& k) {
      return rectOverlap(candidate.bounds, k.bounds) > 0.85;
    });
    if (!duplicate) kept.push_back(std::move(candidate));
  }
  return kept;
}

// Takes the first paper pixel from the given side in up to five columns around `x`. The median
// ignores a stray column: rows 12, 12, 13, 13 and 40 give 13. Without any paper pixel the answer
// is -1, which callers must test for.
float medianEdgeRow(const cv::Mat& mask, int x, MaskSide side) {
  std::vector<int> rows;
  for (int column = std::max(0, x - 2); column <= std::min(x + 2, mask.cols - 1); ++column) {
    for (int i = 0; i < mask.rows; ++i) {
      const int row = side == MaskSide::top ? i : mask.rows - 1 - i;
      if (mask.at<uint8_t>(row, column) != 0) {
        rows.push_back(row);
        break;
      }
    }
  }
  if (rows.empty()) return -1;
  std::sort(rows.begin(), rows.end());
  return float(rows[rows.size() / 2]);
}

// Tries the quad as it is and turned by one corner, since the spine must run down the rectified
// image for tracing. `quad` and `path` are written only when a path is accepted, and the higher
// score wins.
bool findCandidateSpine(const cv::Mat& grey, const PageCandidate& candidate, Quad& quad,
                        SpinePath& path) {
  const cv::Mat region = filledContour(candidate.contour, grey.size());
  double bestScore = -1;
  bool found = false;
  for (int first : {0, 1}) {
    const Quad oriented = rotateQuad(candidate.quad, first);
    const cv::Size size = quadOutputSize(oriented);
    const double aspect = double(size.width) / size.height;
    // A spread has to be at least about as wide as it is high. One of 1000 x 700 passes at 1.43,
    // while its turned version of about 0.7 is skipped; a nearly square one is traced both ways.
    if (aspect < 0.95 || aspect > 2.7) continue;
    const cv::Matx33d toRectified = quadToRectangle(oriented, size);
    cv::Mat rectified;
    cv::warpPerspective(grey, rectified, toRectified, size, cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                        0);
    SpinePath traced = traceSpinePath(rectified, SpineTraceMode::photograph);
    if (!traced.accepted) {
      cv::Mat warpedMask;
      // Nearest-neighbour sampling keeps the mask at 0 and 255, with no grey values along the edge
      // the notch test measures.
      cv::warpPerspective(region, warpedMask, toRectified, size, cv::INTER_NEAREST,
                          cv::BORDER_CONSTANT, 0);
      if (notchSupported(warpedMask, traced, size)) traced.accepted = traced.notchSupported = true;
    }
    if (traced.accepted && traced.score > bestScore) {
      bestScore = traced.score;
      quad = oriented;
      path = std::move(traced);
      found = true;
    }
  }
  return found;
}

// Cuts the region in two by testing each of its pixels against the spine in rectified space.
// `result` is touched only at the end, so after a false return the caller can go on to its
// single-page answer.
bool splitCandidateAlongSpine(DetectionResult& result, const PageCandidate& candidate,
                              const Quad& quad, const SpinePath& path, cv::Size imageSize,
                              double scale) {
  const cv::Size size = quadOutputSize(quad);
  const cv::Matx33d m = quadToRectangle(quad, size);
  const cv::Matx33d back = m.inv();
  const cv::Mat region = filledContour(candidate.contour, imageSize);
  cv::Mat left = cv::Mat::zeros(imageSize, CV_8U);
  cv::Mat right = cv::Mat::zeros(imageSize, CV_8U);
  const std::vector<double> columns = spineColumns(path.points, size.height);

  for (int t = 0; t < region.rows; ++t) {
    const uint8_t* in = region.ptr<uint8_t>(t);
    uint8_t* leftRow = left.ptr<uint8_t>(t);
    uint8_t* rightRow = right.ptr<uint8_t>(t);
    for (int u = 0; u < region.cols; ++u) {
      if (in[u] == 0) continue;
      // The homography's divisor. Near zero the pixel has no usable rectified position, and the
      // whole split is given up.
      const double denominator = m(2, 0) * u + m(2, 1) * t + m(2, 2);
      if (std::abs(denominator) < 1e-9) return false;
      const double y = (m(1, 0) * u + m(1, 1) * t + m(1, 2)) / denominator;
      // Contour pixels can lie above or below the fitted quad; clamping gives them the nearest end
      // row's column and keeps the index in range.
      const int row = int(std::nearbyint(std::clamp(y, 0.0, double(size.height - 1))));
      // A pixel exactly on the spine column goes to the left half, so each region pixel lands in
      // one half only.
      const double x = (m(0, 0) * u + m(0, 1) * t + m(0, 2)) / denominator;
      (x <= columns[row] ? leftRow : rightRow)[u] = 255;
    }
  }

  std::vector<PageGeometry> pages;
  bool enclosed = false;
  for (const cv::Mat* half : {&left, &right}) {
    Contour contour;
    if (!halfPage(*half, candidate, contour)) return false;
    bool replaced = false;
    const Quad corners = rectifiedOrder(fitQuadInsideImage(contour, imageSize, &replaced), m, size);
    enclosed = enclosed || replaced;
    pages.push_back(makePageGeometry(corners, toPolyline(contour), scale));
  }

  // Aims at about a hundred spine points: 700 rows give a step of 7, and fewer than 200 rows a
  // step of 1.
  const int step = std::max(1, size.height / 100);
  Polyline kept;
  cv::Point2f lastCounted;
  int lastKeptRow = 0;
  bool counted = false;
  for (int r = 0; r < size.height; ++r) {
    const cv::Point2f p = transformPoint(back, float(columns[r]), r);
    // Written as a negated conjunction so that a NaN coordinate is skipped as well. Passing it
    // also keeps the rounded mask lookup below within the image.
    if (!(p.x >= 0 && p.y >= 0 && p.x <= imageSize.width - 1 && p.y <= imageSize.height - 1))
      continue;
    if (region.at<uint8_t>(cvRound(p.y), cvRound(p.x)) == 0) continue;
    if (kept.empty() || r - lastKeptRow >= step) {
      kept.push_back(p);
      lastKeptRow = r;
    }
    lastCounted = p;
    counted = true;
  }
  // Too little of the spine lies on paper. At a step of 7, twenty points span at least 133 rows.
  if (kept.size() < 20) return false;
  // The step may have passed over the last point on paper; adding it carries the spine to its end,
  // and the distance test avoids a repeated point.
  if (counted && cv::norm(lastCounted - kept.back()) > 0.01) kept.push_back(lastCounted);
  for (cv::Point2f& p : kept) p = {float(p.x * scale), float(p.y * scale)};
  result.pages = std::move(pages);
  result.spine = std::move(kept);
  // A half whose own quad would leave the photo ran off the paper (into the desk, a hand): its
  // box corners are no page corners, and the split must not pass for a clean one.
  result.boundaryRisk = result.boundaryRisk || enclosed;
  return true;
}

// Every early return carries a message and leaves `pages` empty, and `valid` is set only where
// pages have been stored.
DetectionResult detectClassical(const cv::Mat& analysis, Layout layout, double scale) {
  DetectionResult result;
  result.method = "classical-opencv";
  result.needsReview = true;
  const std::vector<PageCandidate> candidates = classicalPageCandidates(analysis);
  if (candidates.empty()) {
    result.message = kNoBoundary;
    return result;
  }
  const PageCandidate& best = candidates.front();
  for (size_t i = 1; i < candidates.size(); ++i) {
    const PageCandidate& other = candidates[i];
    // A rival must be nearly as good, large enough and elsewhere in the image. With a best score
    // of 0.80, one of 0.75 exceeds 0.728 and stops the detection if the other two tests hold.
    if (other.score > 0.91 * best.score && other.area > 0.6 * best.area &&
        rectOverlap(other.bounds, best.bounds) < 0.1) {
      result.message = kAmbiguous;
      return result;
    }
  }
  const cv::Rect& b = best.bounds;
  result.partial =
      b.x < 1 || b.y < 1 || b.x + b.width >= analysis.cols || b.y + b.height >= analysis.rows;
  cv::Mat grey;
  cv::cvtColor(analysis, grey, cv::COLOR_BGR2GRAY);

  if (layout != Layout::SinglePage) {
    Quad quad = best.quad;
    SpinePath path;
    // The split runs only after a spine was found, because `quad` and `path` are not settled
    // before that. If either step fails, control falls through to the answers without a spine.
    if (findCandidateSpine(grey, best, quad, path) &&
        splitCandidateAlongSpine(result, best, quad, path, analysis.size(), scale)) {
      result.valid = true;
      result.method += path.notchSupported ? "-notch-supported-spine" : "-shadow-supported-spine";
      result.message = result.partial ? kPartialSpread : kSpread;
      if (result.boundaryRisk) result.message += kInImageEnclosureSentence;
      return result;
    }
  }
  // A requested spread is never answered with a single page.
  if (layout == Layout::TwoPageSpread) {
    result.message = result.partial ? kPartialNoSpine : kNoSpine;
    return result;
  }
  // A region cut by the photo border is accepted as a spread above but not as a single page.
  if (result.partial) {
    result.message = kPartialSingle;
    return result;
  }
  Contour outline;
  // Only the stored outline is simplified, to within 1.5 pixels; the quad was fitted to the full
  // contour.
  cv::approxPolyDP(best.contour, outline, 1.5, true);
  result.pages = {makePageGeometry(best.quad, toPolyline(outline), scale)};
  result.valid = true;
  result.message = layout == Layout::SinglePage ? kSingleRequested : kSingleAutomatic;
  return result;
}

}  // namespace quendal::bookscan
