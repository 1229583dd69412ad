/*
 * Replaces output pixels whose source reading falls on a masked crease with colour taken from
 * ink-free paper further inside the same page. The first pass gives each touched pixel a colour
 * sampled inward from the crease edge and marks it, and also marks the intact paper nearby, the
 * collar. Two later passes read those marks: one redraws refilled pixels as a ramp between the
 * collar colours on either side, the other smooths them and blends the seam. The marks image is
 * the state they share, so the order of the passes is fixed.
 */
#include "bookscan/gridpass/VerifiedCreaseSampling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bookscan/gridpass/UVDocGrid.h"
#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/surface/BookPageSurface.h"
#include "bookscan/surface/PageSurfaceModel.h"
#include "bookscan/surface/PhysicalEdgeFit.h"

namespace quendal::bookscan {
namespace {

// Source pixels around the crease box that are still considered. The inward walk is capped at the
// same 96, which is why prepareSource counts this reach twice.
constexpr int kCreaseBoxReach = 96;
constexpr int kAnchorSearch = 24;
// Just under 1, so float rounding in a coverage value does not disqualify a fully supported pixel.
constexpr float kFullSupport = 0.999f;
// Both marks are nonzero, so the final threshold in run turns either into support while unmarked
// pixels stay 0.
constexpr uchar kRefilled = 255;
constexpr uchar kCollar = 128;

using Colour = std::array<float, 3>;

// Colour and place of the paper on one side of the crease; position counts pixels along the line
// that crosses it.
struct CollarAnchor {
  cv::Vec3b colour;
  int position = 0;
};

// One crease refill of one page: the working images of the photo and the output page.
class CreaseRefill {
 public:
  // Only references are kept, so the arguments must outlive the object, and page is modified in
  // place.
  CreaseRefill(const cv::Mat& source, const cv::Mat& creaseMask, const PageGeometry& geometry,
               UVDocResult& page)
      : source(source), creaseMask(creaseMask), geometry(geometry), page(page) {}

  // Returns the refilled pixel count; support, when given, receives refilled | collar.
  int run(cv::Mat* support) {
    // Must come first: it sets the box, kernel, work region, edge and transform that the refill
    // reads.
    prepareSource();
    const cv::Size out = page.image.size();
    marks = cv::Mat::zeros(out, CV_8U);
    const int count = refillTouchingPixels();
    if (count > 0) {
      interpolateAcrossCrease();
      smoothAndFeather();
    }
    // Support is handed over even when nothing was refilled; it then holds collar pixels only.
    if (support != nullptr) {
      // The marks are done with: they become the support in place.
      *support = marks;
      cv::threshold(*support, *support, 0, 255, cv::THRESH_BINARY);
    }
    if (count == 0) return 0;
    // Refilled pixels had their coverage set to 0, so they count as invalid here although they now
    // show a paper colour. 50 such pixels in a fully covered page of 1000 give 0.05.
    page.invalidFraction =
        static_cast<double>(unsupportedPixels()) / static_cast<double>(page.coverage.total());
    page.message += "; verified crease sampled from adjacent ink-free paper of the same leaf (" +
                    std::to_string(count) +
                    " samples), blank-paper collar feathered; no constant white fill; geometry "
                    "and text mesh unchanged";
    return count;
  }

 private:
  // Output pixels whose coverage is below full support, counted without a mask of the page.
  std::size_t unsupportedPixels() const {
    std::size_t count = 0;
    for (int r = 0; r < page.coverage.rows; ++r) {
      const float* coverage = page.coverage.ptr<float>(r);
      for (int c = 0; c < page.coverage.cols; ++c) count += coverage[c] < kFullSupport;
    }
    return count;
  }

  void prepareSource() {
    surface = buildPageSurface(source, geometry);
    // Without a mask the whole photo counts as supported; the mask is made explicit so that the
    // crease can be cut out of it.
    if (surface.supportMask.empty()) surface.supportMask = cv::Mat(source.size(), CV_8U, 255);
    box = cv::boundingRect(creaseMask);
    // Crease pixels lose their support, so neither the paper test nor the masked sampling can take
    // colour from the crease itself.
    surface.supportMask(box).setTo(0, creaseMask(box));
    // The kernel is 0.6 % of the longer side, made odd by | 1 so that it has a centre pixel, and
    // at least 7. A side of 4000 gives 24, then 25.
    kernel =
        std::max(7, static_cast<int>(std::rint(0.006 * std::max(source.rows, source.cols))) | 1);
    // Paper is only ever tested within the crease box's reach plus the walk inward from there;
    // the closing is exact there with one kernel of margin.
    const cv::Rect image(0, 0, source.cols, source.rows);
    // With a kernel of 25 this is 192 + 2 + 25 = 219 pixels on each side of the box, before
    // clipping to the photo.
    const int evidence = 2 * kCreaseBoxReach + 2 + kernel;
    work = cv::Rect(box.x - evidence, box.y - evidence, box.width + 2 * evidence,
                    box.height + 2 * evidence) &
           image;
    cv::cvtColor(source(work), grey, cv::COLOR_BGR2GRAY);
    // Closing removes dark details narrower than the kernel, so paper holds the local brightness
    // without thin strokes, the reference that inkFreePaper compares grey against.
    cv::morphologyEx(grey, paper, cv::MORPH_CLOSE,
                     cv::getStructuringElement(cv::MORPH_RECT, cv::Size(kernel, kernel)));
    // The mean of the corners lies on the page side of the crease edge and decides which way the
    // normal points in sampleInwardPaper.
    centre = (geometry.quad[0] + geometry.quad[1] + geometry.quad[2] + geometry.quad[3]) / 4.0f;
    edgeIndex = geometry.analysisInnerEdgeIndex >= 0 ? geometry.analysisInnerEdgeIndex
                                                     : nearestEdgeToCrease();
    // The walk covers 3 % of the edge length within 24 to 96 pixels: an edge of 2000 gives 60, one
    // of 5000 gives 150, cut to 96.
    reach = std::clamp(static_cast<int>(std::rint(0.03 * polylineLength(surface.edges[edgeIndex]))),
                       24, 96);
    outputToSource();
  }

  // Chooses the edge whose midpoint is closest to the centre of the crease box, for pages whose
  // analysis gave a negative index. On a tie the lower index wins.
  int nearestEdgeToCrease() const {
    const cv::Point2f boxCentre(box.x + box.width / 2.0f, box.y + box.height / 2.0f);
    int nearest = 0;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 4; ++i) {
      const double d = cv::norm(pointAlongEdge(surface.edges[i], 0.5) - boxCentre);
      if (d < best) {
        best = d;
        nearest = i;
      }
    }
    return nearest;
  }

  // A model page's grid spans the 488 x 712 model frame whose inner 92 % is the page quad; any
  // other grid spans the source.
  void outputToSource() {
    frame = source.size();
    transform = cv::Matx33d::eye();
    if (page.usedModel) {
      frame = cv::Size(488, 712);
      const cv::Point2f modelQuad[4] = {
          {19.48f, 28.44f}, {467.52f, 28.44f}, {467.52f, 682.56f}, {19.48f, 682.56f}};
      transform = cv::Matx33d(cv::getPerspectiveTransform(modelQuad, geometry.quad.data()));
    }
  }

  // The source point of a normalised grid value, or none where the transform degenerates.
  std::optional<cv::Point2d> gridToSource(cv::Point2f g) const {
    // Grid value -1 lands on pixel 0 and 1 on the last pixel, so in the 488 wide model frame 0
    // gives 243.5.
    const double x = (g.x + 1.0) / 2.0 * (frame.width - 1);
    const double y = (g.y + 1.0) / 2.0 * (frame.height - 1);
    const cv::Matx33d& t = transform;
    const double w = t(2, 0) * x + t(2, 1) * y + t(2, 2);
    if (!std::isfinite(w) || std::abs(w) < 1e-9) return std::nullopt;
    const double sx = (t(0, 0) * x + t(0, 1) * y + t(0, 2)) / w;
    const double sy = (t(1, 0) * x + t(1, 1) * y + t(1, 2)) / w;
    if (!std::isfinite(sx) || !std::isfinite(sy)) return std::nullopt;
    return cv::Point2d(sx, sy);
  }

  // Finds where an output pixel reads the photo, giving none both for a degenerate transform and
  // for a point too far from the crease to matter.
  std::optional<cv::Point2d> sourcePosition(int c, int r) const {
    const std::optional<cv::Point2d> s =
        gridToSource(sampleGridAt(page.grid, float(c), float(r), page.image.size()));
    if (!s) return std::nullopt;
    const double sx = s->x, sy = s->y;
    // This limit plus the capped walk keeps the paper tests within the work region, except where
    // the photo itself ends.
    if (sx < box.x - kCreaseBoxReach || sy < box.y - kCreaseBoxReach ||
        sx > box.x + box.width + kCreaseBoxReach - 1 ||
        sy > box.y + box.height + kCreaseBoxReach - 1)
      return std::nullopt;
    return cv::Point2d(sx, sy);
  }

  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < source.cols && y < source.rows; }

  // Paper must be supported, at least 140 bright and at most 14 darker than its closed
  // surroundings: grey 200 under paper 210 passes, grey 190 does not. The work test comes first
  // because it guards the mask, grey and paper lookups alike.
  bool inkFreePaper(int x, int y) const {
    if (!work.contains(cv::Point(x, y)) || surface.supportMask.at<uchar>(y, x) == 0) return false;
    const int g = grey.at<uchar>(y - work.y, x - work.x);
    return g >= 140 && paper.at<uchar>(y - work.y, x - work.x) - g <= 14;
  }

  // Tests the 2 x 2 pixels a bilinear reading at this position combines, so one inked neighbour is
  // enough to reject it.
  bool inkFreeBlock(int x, int y) const {
    return inkFreePaper(x, y) && inkFreePaper(x + 1, y) && inkFreePaper(x, y + 1) &&
           inkFreePaper(x + 1, y + 1);
  }

  // Asks whether a crease pixel contributes to the bilinear reading. Neighbours with practically
  // no weight are ignored: at x = 10.0 the column 11 has weight 0, so a crease starting there does
  // not count.
  bool touchesCrease(cv::Point2d s) const {
    const int x0 = static_cast<int>(std::floor(s.x)), y0 = static_cast<int>(std::floor(s.y));
    const double fx = s.x - x0, fy = s.y - y0;
    const double weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    for (int n = 0; n < 4; ++n) {
      const int x = x0 + (n & 1), y = y0 + (n >> 1);
      if (weights[n] > 1e-7 && inside(x, y) && creaseMask.at<uchar>(y, x) != 0) return true;
    }
    return false;
  }

  // The grid cell each output column (or row) reads: the bilinear reading lies inside it.
  static std::vector<int> gridCells(int outputSpan, int nodes) {
    // The last node starts no cell, so the index stops at nodes - 2. With 101 outputs and 11
    // nodes, output 50 reads cell 5, and output 100 reaches node 10 and is put into cell 9.
    std::vector<int> cells(outputSpan);
    const float span = static_cast<float>(std::max(outputSpan - 1, 1));
    for (int i = 0; i < outputSpan; ++i) {
      const float at = std::clamp(float(i) / span * float(nodes - 1), 0.0f, float(nodes - 1));
      cells[i] = std::min(nodes - 2, static_cast<int>(at));
    }
    return cells;
  }

  // Cells whose source image may come within the crease box's reach: a cell's corners, carried
  // into the source, bound every point read inside it (the transform keeps its sign over it).
  std::vector<uchar> cellsNearCrease() const {
    const cv::Mat& grid = page.grid;
    // Cells start as near, so one whose corners cannot be bounded stays in and is tested pixel by
    // pixel.
    std::vector<uchar> near(static_cast<size_t>(grid.rows - 1) * (grid.cols - 1), 1);
    for (int i = 0; i + 1 < grid.rows; ++i) {
      for (int j = 0; j + 1 < grid.cols; ++j) {
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        bool bounded = true;
        for (int n = 0; n < 4 && bounded; ++n) {
          const std::optional<cv::Point2d> s =
              gridToSource(grid.at<cv::Point2f>(i + (n >> 1), j + (n & 1)));
          // gridToSource accepts either sign, but the corners bound the cell only if the divisor
          // is positive at all four; otherwise the cell may map through infinity.
          const double w = cornerDivisor(grid.at<cv::Point2f>(i + (n >> 1), j + (n & 1)));
          bounded = s.has_value() && w > 0;
          if (!bounded) break;
          x0 = std::min(x0, s->x), y0 = std::min(y0, s->y);
          x1 = std::max(x1, s->x), y1 = std::max(y1, s->y);
        }
        if (!bounded) continue;
        // The limits are one pixel wider than those in sourcePosition, so rounding cannot drop a
        // cell that still holds an accepted pixel.
        near[static_cast<size_t>(i) * (grid.cols - 1) + j] =
            x1 >= box.x - kCreaseBoxReach - 1 && y1 >= box.y - kCreaseBoxReach - 1 &&
            x0 <= box.x + box.width + kCreaseBoxReach && y0 <= box.y + box.height + kCreaseBoxReach;
      }
    }
    return near;
  }

  // The same divisor gridToSource uses, returned with its sign; it is 1 everywhere when the
  // transform is the identity.
  double cornerDivisor(cv::Point2f g) const {
    const double x = (g.x + 1.0) / 2.0 * (frame.width - 1);
    const double y = (g.y + 1.0) / 2.0 * (frame.height - 1);
    return transform(2, 0) * x + transform(2, 1) * y + transform(2, 2);
  }

  // Rows run on up to 4 workers: each output pixel depends only on the photo and itself.
  int refillTouchingPixels() {
    // First pass over the output. It skips pixels in far cells cheaply, refills those that touch
    // the crease, marks intact paper as collar, and records the bounds of the refill for the later
    // passes.
    const std::vector<int> cellColumns = gridCells(page.image.cols, page.grid.cols);
    const std::vector<int> cellRows = gridCells(page.image.rows, page.grid.rows);
    const std::vector<uchar> near = cellsNearCrease();
    // Counts and extents are kept per row so that workers share no counter; they are merged after
    // the loop.
    std::vector<int> rowCounts(page.image.rows, 0);
    std::vector<int> firstRefilled(page.image.rows, page.image.cols),
        lastRefilled(page.image.rows, -1);
    parallelFor(
        page.image.rows,
        [&](int r) {
          cv::Vec3b* pixels = page.image.ptr<cv::Vec3b>(r);
          float* coverage = page.coverage.ptr<float>(r);
          uchar* markRow = marks.ptr<uchar>(r);
          const uchar* nearRow = &near[static_cast<size_t>(cellRows[r]) * (page.grid.cols - 1)];
          for (int c = 0; c < page.image.cols; ++c) {
            if (!nearRow[cellColumns[c]]) continue;
            const std::optional<cv::Point2d> s = sourcePosition(c, r);
            if (!s) continue;
            if (touchesCrease(*s)) {
              const std::optional<Colour> colour = sampleInwardPaper(s->x, s->y);
              // Too little paper was found inward, so the pixel keeps its colour and coverage and
              // gets no mark, which also keeps it from serving as collar.
              if (!colour) continue;
              for (int ch = 0; ch < 3; ++ch)
                pixels[c][ch] = cv::saturate_cast<uchar>(std::rint((*colour)[ch]));
              // The colour no longer comes from the pixel's own place in the photo, so it is
              // recorded as unsupported.
              coverage[c] = 0;
              markRow[c] = kRefilled;
              ++rowCounts[r];
              firstRefilled[r] = std::min(firstRefilled[r], c);
              lastRefilled[r] = c;
            } else if (coverage[c] >= kFullSupport &&
                       inkFreeBlock(static_cast<int>(std::floor(s->x)),
                                    static_cast<int>(std::floor(s->y)))) {
              markRow[c] = kCollar;
            }
          }
        },
        4);
    int count = 0, top = -1, bottom = -1, left = page.image.cols, right = -1;
    for (int r = 0; r < page.image.rows; ++r) {
      if (rowCounts[r] == 0) continue;
      count += rowCounts[r];
      if (top < 0) top = r;
      bottom = r;
      left = std::min(left, firstRefilled[r]);
      right = std::max(right, lastRefilled[r]);
    }
    // Both ends are inclusive, hence the + 1: columns 10 to 14 give a width of 5. Without refilled
    // pixels the rectangle stays empty, and run skips the passes that use it.
    if (count > 0) refilledBounds = cv::Rect(left, top, right - left + 1, bottom - top + 1);
    return count;
  }

  // The median colour of the brighter half of the paper samples met walking from the point
  // along the crease edge's inward normal.
  std::optional<Colour> sampleInwardPaper(double x, double y) const {
    const Polyline& edge = surface.edges[edgeIndex];
    const cv::Point2d p(x, y);
    double best = std::numeric_limits<double>::infinity();
    cv::Point2d normal;
    bool found = false;
    // Finds the closest point on the edge polyline and takes the normal of that segment, so the
    // walk follows a curved edge locally.
    for (std::size_t i = 0; i + 1 < edge.size(); ++i) {
      const cv::Point2d a(edge[i]), b(edge[i + 1]);
      const cv::Point2d d = b - a;
      const double lengthSquared = d.dot(d);
      // A segment of no length has no direction and would divide by zero below.
      if (lengthSquared < 1e-6) continue;
      const double t = std::clamp((p - a).dot(d) / lengthSquared, 0.0, 1.0);
      const cv::Point2d foot = a + t * d;
      const double distance = cv::norm(p - foot);
      if (distance >= best) continue;
      best = distance;
      found = true;
      const double length = std::sqrt(lengthSquared);
      normal = cv::Point2d(d.y, -d.x) / length;
      // The perpendicular can point either way; it is turned towards the page centre so that
      // samples come from this page.
      if (normal.dot(cv::Point2d(centre) - foot) < 0) normal = -normal;
    }
    if (!found) return std::nullopt;
    std::vector<std::array<float, 4>> samples;
    // The walk starts one kernel width away and moves 2 pixels at a time: kernel 25 and reach 60
    // try 25, 27 up to 59. A kernel wider than the reach gives no samples.
    for (int t = std::max(kernel, 4); t <= reach; t += 2) {
      const cv::Point2d q = p + t * normal;
      const int qx = static_cast<int>(std::floor(q.x)), qy = static_cast<int>(std::floor(q.y));
      if (!inkFreeBlock(qx, qy)) continue;
      const std::array<float, 4> s = sampleMaskedBgr(
          source, surface.supportMask, static_cast<float>(q.x), static_cast<float>(q.y));
      if (s[3] >= kFullSupport) samples.push_back(s);
    }
    if (samples.size() < 3) return std::nullopt;
    std::sort(samples.begin(), samples.end(),
              [](const auto& l, const auto& r) { return l[0] + l[1] + l[2] < r[0] + r[1] + r[2]; });
    // Taking the brighter half lessens the pull of shadow near the fold. Five samples leave
    // indices 2 to 4, and the middle of those three is taken for each channel separately.
    const std::size_t brighter = samples.size() / 2;
    Colour colour{};
    for (int ch = 0; ch < 3; ++ch) {
      std::vector<float> values;
      for (std::size_t i = brighter; i < samples.size(); ++i) values.push_back(samples[i][ch]);
      std::sort(values.begin(), values.end());
      colour[ch] = values[values.size() / 2];
    }
    return colour;
  }

  // Odd edges (right, left) cross the rows, even ones the columns.
  void interpolateAcrossCrease() {
    // Lines run across the crease: along a row for a side edge, down a column for a top or bottom
    // edge.
    const bool alongRows = edgeIndex % 2 == 1;
    const int length = alongRows ? page.image.cols : page.image.rows;
    // Only lines and positions inside the refill's bounding box hold refilled pixels.
    const cv::Rect bounds = refilledBounds;
    const int firstLine = alongRows ? bounds.y : bounds.x;
    const int endLine = firstLine + (alongRows ? bounds.height : bounds.width);
    const int firstPosition = alongRows ? bounds.x : bounds.y;
    const int endPosition = firstPosition + (alongRows ? bounds.width : bounds.height);
    for (int line = firstLine; line < endLine; ++line) {
      const auto at = [&](int p) { return alongRows ? cv::Point(p, line) : cv::Point(line, p); };
      int first = -1, last = -1;
      for (int p = firstPosition; p < endPosition; ++p) {
        if (marks.at<uchar>(at(p)) != kRefilled) continue;
        if (first < 0) first = p;
        last = p;
      }
      if (first < 0) continue;
      // Searching outward from the outermost refilled pixels means no refilled pixel of this line
      // lies in the way. The search may leave the refill's bounds and stops at the page border.
      std::optional<CollarAnchor> a = findCollarAnchor(first, -1, alongRows, line, length);
      std::optional<CollarAnchor> b = findCollarAnchor(last, +1, alongRows, line, length);
      // Without collar on either side the colours sampled inward are kept; with one side only, its
      // colour is used for both ends, giving a flat fill.
      if (!a && !b) continue;
      if (!a) a = CollarAnchor{b->colour, first - 1};
      if (!b) b = CollarAnchor{a->colour, last + 1};
      const double span = b->position - a->position;
      const double d = span < 2 ? 1.0 : span;
      for (int p = first; p <= last; ++p) {
        const cv::Point pixel = at(p);
        if (marks.at<uchar>(pixel) != kRefilled) continue;
        // The fraction runs from anchor a to anchor b: with a at 100 holding 200 and b at 110
        // holding 220, position 105 gets 210.
        const double f = std::clamp((p - a->position) / d, 0.0, 1.0);
        cv::Vec3b& out = page.image.at<cv::Vec3b>(pixel);
        for (int ch = 0; ch < 3; ++ch)
          out[ch] =
              cv::saturate_cast<uchar>(std::rint(f * b->colour[ch] + (1 - f) * a->colour[ch]));
      }
    }
  }

  // The median of the first three collar colours within 24 positions.
  std::optional<CollarAnchor> findCollarAnchor(int start, int direction, bool alongRows, int line,
                                               int length) const {
    cv::Vec3b colours[3];
    int positions[3];
    int found = 0;
    for (int i = 1; i <= kAnchorSearch && found < 3; ++i) {
      const int p = start + direction * i;
      if (p < 0 || p >= length) break;
      const cv::Point pixel = alongRows ? cv::Point(p, line) : cv::Point(line, p);
      if (marks.at<uchar>(pixel) != kCollar) continue;
      // Collar pixels are never changed before the smoothing: the page still holds them as sampled.
      colours[found] = page.image.at<cv::Vec3b>(pixel);
      positions[found] = p;
      ++found;
    }
    // Fewer than three collar pixels are not enough for a median that can outvote one odd pixel.
    if (found < 3) return std::nullopt;
    CollarAnchor anchor;
    for (int ch = 0; ch < 3; ++ch) {
      uchar v[3] = {colours[0][ch], colours[1][ch], colours[2][ch]};
      std::sort(v, v + 3);
      // The median is taken per channel: 200, 90 and 204 give 200, so a single dark pixel has no
      // effect. The position is that of the second pixel found.
      anchor.colour[ch] = v[1];
    }
    anchor.position = positions[1];
    return anchor;
  }

  // Blurs refilled pixels among themselves, dividing the blurred colours by the blurred weights so
  // that surrounding ink and paper do not bleed in, then fades the result into the adjoining
  // collar.
  void smoothAndFeather() {
    cv::Rect roi = refilledBounds;
    roi = cv::Rect(roi.x - 3, roi.y - 3, roi.width + 6, roi.height + 6) &
          cv::Rect(0, 0, page.image.cols, page.image.rows);
    cv::Mat weight;
    const cv::Mat refilledRoi = marks(roi) == kRefilled, collarRoi = marks(roi) == kCollar;
    // The comparison yields 0 or 255, scaled here to weights of 0 or 1.
    refilledRoi.convertTo(weight, CV_32F, 1.0 / 255.0);
    cv::Mat planes[3];
    // A view into the page, so writes below land in it; the split planes are separate copies and
    // are not affected by them.
    cv::Mat image = page.image(roi);
    cv::split(image, planes);
    const cv::Size blur(5, 9);
    for (cv::Mat& plane : planes) {
      plane.convertTo(plane, CV_32F);
      cv::GaussianBlur(plane.mul(weight), plane, blur, 0, 0, cv::BORDER_REFLECT_101);
    }
    cv::Mat blurredWeight;
    cv::GaussianBlur(weight, blurredWeight, blur, 0, 0, cv::BORDER_REFLECT_101);
    cv::Mat dilated;
    // The 5 x 5 dilation limits the blending to collar pixels at most 2 away from a refilled one.
    cv::dilate(refilledRoi, dilated, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(5, 5)));
    for (int y = 0; y < roi.height; ++y) {
      for (int x = 0; x < roi.width; ++x) {
        const float wb = blurredWeight.at<float>(y, x);
        if (wb < 1e-6f) continue;
        float m;
        if (refilledRoi.at<uchar>(y, x) != 0) {
          m = 1;
        } else if (dilated.at<uchar>(y, x) != 0 && collarRoi.at<uchar>(y, x) != 0) {
          // A collar pixel takes the smoothed colour in proportion to the refilled weight around
          // it: 200 blended with 180 at weight 0.25 becomes 195.
          m = wb;
        } else {
          // Pixels that are neither refilled nor adjoining collar, such as print, keep their
          // values.
          continue;
        }
        cv::Vec3b& out = image.at<cv::Vec3b>(y, x);
        for (int ch = 0; ch < 3; ++ch) {
          out[ch] = cv::saturate_cast<uchar>(
              std::rint(planes[ch].at<float>(y, x) / wb * m + out[ch] * (1 - m)));
        }
      }
    }
  }

  const cv::Mat& source;
  const cv::Mat& creaseMask;
  const PageGeometry& geometry;
  UVDocResult& page;
  BookPageSurface surface;
  cv::Rect work;            // the source region whose paper is measured
  cv::Mat grey, paper;      // of that region
  // Written by the first pass, read by the two after it, and finally turned into the caller's
  // support.
  cv::Mat marks;            // of the output page: kRefilled, kCollar or 0
  cv::Rect refilledBounds;  // of the kRefilled marks
  // Used both as the closing size and as the distance at which the inward walk starts.
  int kernel = 7;
  cv::Point2f centre;
  cv::Rect box;
  int edgeIndex = 0;
  int reach = 24;
  cv::Size frame;
  cv::Matx33d transform;
};

// Checks the input before any work. A missing mask, failed page or empty image or grid is a quiet
// no-op, while mismatched types or sizes throw.
void sampleCrease(const cv::Mat& source, const cv::Mat& creaseMask, const PageGeometry& geometry,
                  UVDocResult& page, cv::Mat* support) {
  // Released first, so a call that returns early leaves the support empty instead of holding an
  // earlier page's mask.
  if (support != nullptr) support->release();
  if (creaseMask.empty() || !page.success || page.image.empty() || page.grid.empty()) return;
  if (creaseMask.type() != CV_8UC1 || creaseMask.size() != source.size() ||
      source.type() != CV_8UC3 || page.image.type() != CV_8UC3 || page.grid.type() != CV_32FC2 ||
      page.grid.rows < 2 || page.grid.cols < 2 || page.coverage.type() != CV_32FC1 ||
      page.coverage.size() != page.image.size())
    throw std::invalid_argument("Invalid verified sampling crease support");
  // There are four edges, 0 to 3; a negative index is allowed and means the nearest edge is
  // chosen.
  if (geometry.analysisInnerEdgeIndex > 3)
    throw std::invalid_argument("Invalid analysis inner edge index");
  CreaseRefill(source, creaseMask, geometry, page).run(support);
}

}  // namespace

// Support becomes 255 at refilled and collar pixels and 0 elsewhere, in the size of the page
// image.
void sampleVerifiedCrease(const cv::Mat& source, const cv::Mat& creaseMask,
                          const PageGeometry& geometry, UVDocResult& page, cv::Mat& support) {
  sampleCrease(source, creaseMask, geometry, page, &support);
}

// Same refill and same changes to page, for callers that do not need the mask.
void sampleVerifiedCrease(const cv::Mat& source, const cv::Mat& creaseMask,
                          const PageGeometry& geometry, UVDocResult& page) {
  sampleCrease(source, creaseMask, geometry, page, nullptr);
}

}  // namespace quendal::bookscan
