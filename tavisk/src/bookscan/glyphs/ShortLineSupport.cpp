/*
 * Measures short text lines, which offer few glyphs to fit a shape to. findShortRowSupport narrows
 * a row to one compact run of ink. verifyShortRowShear then tests the shear already fitted to the
 * glyphs against the page gradient, while fitShortLevelRow builds a level and shear from the ink
 * itself: strokes become character boxes, the boxes give a centre line, the line is straightened
 * along it, and the shear is searched on the straightened pixels. Its steps share a ShortLevelWork
 * and must run in that order. A step that fails its tests ends the fit, and the caller's result
 * stays untouched.
 */
#include "bookscan/glyphs/ShortLineSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <opencv2/imgproc.hpp>

#include "bookscan/glyphs/GlyphRegistration.h"
#include "bookscan/glyphs/ShearShapeGuard.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/PixelStatistics.h"

namespace quendal::bookscan {

namespace {

// Taken by value, so lists that run parallel to the boxes, such as centresY, keep their order.
double shortMedian(std::vector<double> values) { return percentile(std::move(values), 0.5); }

// Centres and edges count whole pixels: a box at x 10 with width 5 covers columns 10 to 14 and has
// its centre at 12.
double shortBoxCentreX(const cv::Rect& b) { return b.x + (b.width - 1) / 2.0; }
double shortBoxCentreY(const cv::Rect& b) { return b.y + (b.height - 1) / 2.0; }

double shortBoxEdge(const cv::Rect& b, BoxEdge edge) {
  switch (edge) {
    case BoxEdge::Top:
      return b.y;
    case BoxEdge::Bottom:
      return b.y + b.height - 1;
    case BoxEdge::Centre:
      break;
  }
  return shortBoxCentreY(b);
}

double shortPolynomial(const std::array<double, 3>& c, double t) {
  return c[0] + c[1] * t + c[2] * t * t;
}

// The reliable glyphs of the row at least minHeight high; false when one is of the other kind.
bool shortReliableGlyphs(const GlyphRow& row, bool majoritySans, double minHeight,
                         const GlyphAtlas& atlas, std::vector<const RowGlyph*>& out) {
  out.clear();
  for (const RowGlyph& g : row.glyphs) {
    // Low or unreliable glyphs are passed over before the kind is compared, so they cannot veto
    // the row. With none left the result is true and the list empty, which callers test
    // separately.
    if (!reliableRowGlyph(g, atlas) || g.box.height < minHeight) continue;
    if (sansRowGlyph(g, atlas) != majoritySans) return false;
    out.push_back(&g);
  }
  return true;
}

cv::Mat shortInkMask(const cv::Mat& gray, const cv::Mat& ink) {
  // A matching mask is returned without copying its pixels. Otherwise Otsu picks the threshold
  // from the page, and the inversion makes dark pixels 255.
  if (ink.type() == CV_8UC1 && ink.size() == gray.size()) return ink;
  cv::Mat mask;
  cv::threshold(gray, mask, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
  return mask;
}

cv::Mat shortAbsSobelX(const cv::Mat& image) {
  cv::Mat gradient;
  // Aperture 1 with scale 0.5 is the plain central difference without vertical smoothing, the same
  // kernel as in the shear guard.
  cv::Sobel(image, gradient, CV_32F, 1, 0, 1, 0.5);
  return cv::abs(gradient);
}

std::vector<cv::Vec4f> shortLineSegments(const cv::Mat& gray) {
  // Segments are given relative to the corner of the image passed in and with their ends in either
  // order, so callers add the offset and swap the ends themselves.
  const cv::Ptr<cv::LineSegmentDetector> detector =
      cv::createLineSegmentDetector(cv::LSD_REFINE_STD, 0.8, 0.6, 2.0, 22.5, 0.0, 0.7, 1024);
  std::vector<cv::Vec4f> lines;
  detector->detect(gray, lines);
  return lines;
}

// A near-vertical segment: the page column of its midpoint, its columns per row, and its extent in
// rows, which serves as its weight.
struct ShortStroke {
  double column = 0.0;
  double shear = 0.0;
  double length = 0.0;
};

}  // namespace

bool findShortRowSupport(const cv::Mat& gray, const GlyphRow& row, bool majoritySans,
                         GlyphRow& support, const cv::Mat& ink, const GlyphAtlas& atlas) {
  // From here on only left and right can change, so the support keeps the row's top and bottom. It
  // may also have been altered when the result is false.
  support = row;
  const int hr = row.bottom - row.top;
  const int wr = row.right - row.left;
  if (hr <= 0) return false;
  if (2.5 * hr > wr) return false;
  // With a row 40 high, widths under 100 are refused, 100 to 320 pass unchanged, and wider rows
  // must show one compact run of ink below.
  if (8.0 * hr >= wr) return true;

  std::vector<const RowGlyph*> reliable;
  if (!shortReliableGlyphs(row, majoritySans, 0.8 * hr, atlas, reliable) || reliable.empty())
    return false;
  double lowest = std::numeric_limits<double>::max(), highest = -lowest;
  for (const RowGlyph* g : reliable) {
    const double c = shortBoxCentreX(g->box);
    lowest = std::min(lowest, c);
    highest = std::max(highest, c);
  }
  // Glyphs spread wider than this cannot belong to one short run; the run found later must also
  // reach the outermost centres.
  if (highest - lowest > 6.0 * hr) return false;

  const cv::Mat mask = shortInkMask(gray, ink);
  // The outer 12 percent at top and bottom is left out, so ink reaching in from neighbouring lines
  // does not bridge gaps. A row 40 high uses its rows 5 to 34.
  const int first = std::max(row.top + static_cast<int>(std::floor(0.12 * hr)) + 1, 0);
  const int end = std::min(row.top + static_cast<int>(std::floor(0.88 * hr)), mask.rows);
  if (end <= first) return false;
  cv::Mat sums;
  cv::reduce(mask.rowRange(first, end), sums, 0, cv::REDUCE_SUM, CV_32S);
  const auto* columnSum = sums.ptr<std::int32_t>(0);
  const auto inkColumn = [&](int c) {
    // With ink stored as 255, a sum above 255 takes at least two ink pixels, so a single speck
    // does not carry a run. Columns past row.right count as blank, which lets the loop run on
    // beyond the row.
    return c >= 0 && c < mask.cols && c <= row.right && columnSum[c] > 255;
  };

  const int gap = std::max(2, static_cast<int>(std::rint(0.5 * hr)));
  const int margin = std::max(2, static_cast<int>(std::rint(0.1 * hr)));
  int qualified = 0;
  int runFirst = -1, runLast = -1;
  // The extra gap + 1 columns close a run that ends on row.right: only there does c - runLast
  // exceed gap.
  for (int c = row.left; c <= row.right + gap + 1; ++c) {
    if ((c - row.left) % 128 == 0) throwIfStopped();
    if (runFirst >= 0 && c - runLast > gap) {
      const int length = runLast - runFirst;
      if (2.5 * hr <= length && length <= 8.0 * hr && runFirst - margin <= lowest &&
          runLast + margin >= highest) {
        if (++qualified == 1) {
          support.left = std::max(row.left, runFirst - margin);
          support.right = std::min(row.right, runLast + margin);
        } else {
          // A second qualifying run makes the choice ambiguous. The zero width then fails the
          // final span test, whatever follows.
          support.left = support.right = 0;
        }
      }
      runFirst = -1;
    }
    if (!inkColumn(c)) continue;
    if (runFirst < 0) runFirst = c;
    runLast = c;
  }
  // Tested again because the margins widen the run: at height 40, a run of 318 passes, but with 4
  // columns on either side it becomes 326 and exceeds 320.
  const int span = support.right - support.left;
  return qualified > 0 && 2.5 * hr <= span && span <= 8.0 * hr;
}

// Writes shear and segment only on success. The candidate is the median of the glyphs' own shears;
// the gradient merely confirms or refuses it.
bool verifyShortRowShear(const cv::Mat& gray, const GlyphRow& row, bool majoritySans, double& shear,
                         GlyphRow& segment, const cv::Mat& ink, const GlyphAtlas& atlas) {
  throwIfStopped();
  if (gray.empty() || row.glyphs.empty()) return false;
  GlyphRow found;
  if (!findShortRowSupport(gray, row, majoritySans, found, ink, atlas)) return false;
  const int hs = found.bottom - found.top;
  const int ws = found.right - found.left;
  std::vector<const RowGlyph*> reliable;
  if (!shortReliableGlyphs(row, majoritySans, 0.8 * hs, atlas, reliable) || reliable.empty())
    return false;
  std::vector<double> shears;
  for (const RowGlyph* g : reliable) shears.push_back(g->affine[5]);
  const double m = shortMedian(shears);
  // Below 0.035 the slant is too slight to confirm, above 0.18 it is out of range. The glyphs must
  // also agree within 0.04 of the median, so one stray value refuses the row.
  if (std::abs(m) < 0.035 || std::abs(m) > 0.18) return false;
  for (const double s : shears)
    if (std::abs(s - m) > 0.04) return false;

  // The gradient starts at bandTop, so rows and the centre are counted from the band, while
  // columns stay page columns.
  const int bandTop = std::max(row.top, 0);
  const int bandBottom = std::min(row.bottom, gray.rows);
  if (bandBottom <= bandTop) return false;
  const cv::Mat gradient = shortAbsSobelX(gray.rowRange(bandTop, bandBottom));
  const double centre = (hs - 1) / 2.0;
  const auto score = [&](int from, int to, double s) {
    return columnStrokeConcentration(hs, gradient, centre, from, to, s);
  };
  const int left = found.left, right = found.right;
  const double whole = score(left, right, m);
  // The shear must beat both no shear and its mirror image by 2.5 percent; a pattern that scores
  // equally well either way says nothing about direction.
  if (!(whole > 1.025 * score(left, right, 0.0) && whole > 1.025 * score(left, right, -m)))
    return false;
  int votes = 0;
  // Quarters guard against one strong stroke deciding for the line. Multiplying before dividing
  // leaves no column out: a width of 110 splits at 27, 55 and 82.
  for (int k = 0; k < 4; ++k) {
    const int from = left + k * ws / 4, to = left + (k + 1) * ws / 4;
    const double sheared = score(from, to, m);
    if (sheared > 1.012 * score(from, to, 0.0) && sheared > 1.025 * score(from, to, -m)) ++votes;
  }
  if (votes < 3) return false;
  shear = m;
  segment = found;
  return true;
}

// Expects boxes from left to right, since a stroke is compared with the latest merged box alone.
// At size 40 two neighbours join when the gap is under 8.8, one is narrower than 16, their union
// is narrower than 44 and both are taller than 10.
std::vector<cv::Rect> mergeStrokeBoxes(const std::vector<cv::Rect>& boxes, double size) {
  std::vector<cv::Rect> merged;
  for (const cv::Rect& b : boxes) {
    if (!merged.empty()) {
      cv::Rect& a = merged.back();
      const int unionWidth = a.empty() ? b.width : b.empty() ? a.width : (a | b).width;
      if (b.x - (a.x + a.width) < 0.22 * size && std::min(a.width, b.width) < 0.4 * size &&
          unionWidth < 1.1 * size && std::min(a.height, b.height) > 0.25 * size) {
        if (a.empty())
          a = b;
        else if (!b.empty())
          a = a | b;
        continue;
      }
    }
    // A low mark lands here as a box of its own and becomes the neighbour that the next stroke is
    // compared with.
    merged.push_back(b);
  }
  std::vector<cv::Rect> kept;
  // Size limits apply after merging, because a single stroke of a character may well be too narrow
  // alone. At size 40 a box must be 22 to 52 high and 16 to 64 wide.
  for (const cv::Rect& b : merged)
    if (0.55 * size <= b.height && b.height <= 1.3 * size && 0.4 * size <= b.width &&
        b.width <= 1.6 * size)
      kept.push_back(b);
  return kept;
}

// The median over pairs shrugs off one odd box: centres at 0, 50, 100 and 150 with tops 10, 12, 20
// and 16 still give 0.04, although the third top is 6 rows off. Without a pair far enough apart
// the slope is 0.
double medianPairwiseSlope(const std::vector<cv::Rect>& boxes, double minDistance, BoxEdge edge) {
  std::vector<double> slopes;
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const double d = shortBoxCentreX(boxes[j]) - shortBoxCentreX(boxes[i]);
      if (d >= minDistance)
        slopes.push_back((shortBoxEdge(boxes[j], edge) - shortBoxEdge(boxes[i], edge)) / d);
    }
  return slopes.empty() ? 0.0 : shortMedian(slopes);
}

// Least squares through the normal equations. Pass -1 as heldOut to use every box. The degree may
// be at most 2, and halfSpan must not be zero.
bool fitBoxEdgePolynomial(const std::vector<cv::Rect>& boxes, double centreX, double halfSpan,
                          int degree, int heldOut, BoxEdge edge,
                          std::array<double, 3>& coefficients) {
  // Zeroed first, so a first-degree fit leaves the square term at 0 and shortPolynomial can
  // evaluate either degree.
  coefficients = {0.0, 0.0, 0.0};
  const int terms = degree + 1;
  cv::Mat normal = cv::Mat::zeros(terms, terms, CV_64F), rhs = cv::Mat::zeros(terms, 1, CV_64F);
  int used = 0;
  for (int k = 0; k < static_cast<int>(boxes.size()); ++k) {
    if (k == heldOut) continue;
    ++used;
    const double t = (shortBoxCentreX(boxes[k]) - centreX) / halfSpan;
    const double y = shortBoxEdge(boxes[k], edge);
    double powers[3] = {1.0, t, t * t};
    for (int p = 0; p < terms; ++p) {
      rhs.at<double>(p) += powers[p] * y;
      for (int q = 0; q < terms; ++q) normal.at<double>(p, q) += powers[p] * powers[q];
    }
  }
  if (used < terms) return false;
  // The tiny diagonal term keeps the matrix positive definite for Cholesky when box centres nearly
  // coincide.
  for (int p = 0; p < terms; ++p) normal.at<double>(p, p) += 1e-8;
  cv::Mat solution;
  if (!cv::solve(normal, rhs, solution, cv::DECOMP_CHOLESKY)) return false;
  for (int p = 0; p < terms; ++p) coefficients[p] = solution.at<double>(p);
  return true;
}

// Takes page coordinates; origin is the page position of the gradient's corner. The score depends
// on the number of columns, so compare shears over the same columns only. With centreY 100 and
// boxHeight 40 it sums rows 86 to 113.
double shearProfileContrast(const cv::Mat& gradient, cv::Point origin, double centreY,
                            double boxHeight, double shear, double fromColumn, double toColumn) {
  const int firstRow = static_cast<int>(std::ceil(centreY - 0.35 * boxHeight));
  const int endRow = static_cast<int>(std::floor(centreY + 0.35 * boxHeight));
  double sum = 0.0, squares = 0.0;
  for (int c = static_cast<int>(std::ceil(fromColumn)); c < static_cast<int>(std::floor(toColumn));
       ++c) {
    double total = 0.0;
    for (int y = firstRow; y < endRow; ++y)
      total += sampleBilinear(gradient, (y - centreY) * shear + c - origin.x, y - origin.y);
    sum += total;
    squares += total * total;
  }
  return squares / std::max(sum * sum, 1e-9);
}

// Measuring about the median drops any constant offset, so only unevenness counts.
double rmsAboutMedian(const std::vector<double>& values) {
  if (values.empty()) return 0.0;
  const double m = shortMedian(values);
  double sum = 0.0;
  for (const double v : values) sum += (v - m) * (v - m);
  return std::sqrt(sum / values.size());
}

void appendIncreasingKnot(ShortLevelFit& fit, double x, double value) {
  // Keeps knotX strictly increasing. Where boxes touch or overlap, the earlier knot wins and the
  // later one is dropped.
  if (!fit.knotX.empty() && !(x > fit.knotX.back())) return;
  fit.knotX.push_back(x);
  fit.knotShear.push_back(value);
}

namespace {

// What the steps of the short level fit hand on to each other.
struct ShortLevelWork {
  GlyphRow support;
  // Both lists are in page coordinates and run from left to right; boxes are the merged strokes
  // that passed the size tests.
  std::vector<cv::Rect> strokes, boxes;
  double hb = 0;
  // Indices into boxes. boxSlopeMedian has one entry per box but holds 0 for boxes missing here,
  // so read it through these indices.
  std::vector<int> slopedBoxes;
  std::vector<double> boxSlopeMedian;
  double centreX = 0, halfSpan = 1, centreY = 0;
  std::vector<double> centresY;
  // centreLine gives page rows, level the same curve as an offset from centreY.
  std::array<double, 3> centreLine{}, level{};
  int right = 0;

  // Maps support.left to -1 and support.right to 1 for supports at least two columns wide, which
  // keeps the fits well scaled.
  double tOf(double x) const { return (x - centreX) / halfSpan; }
  double levelAt(double x) const { return shortPolynomial(level, tOf(x)); }
};

// Stroke boxes from the ink columns of the window.
std::vector<cv::Rect> shortWindowStrokes(const cv::Mat& ink, int x0, int x1, int y0, int y1) {
  std::vector<cv::Rect> strokes;
  cv::Rect current;
  for (int x = x0; x < x1; ++x) {
    int count = 0, firstInk = -1, lastInk = -1;
    for (int y = y0; y < y1; ++y) {
      if (!ink.at<std::uint8_t>(y, x)) continue;
      ++count;
      if (firstInk < 0) firstInk = y;
      lastInk = y;
    }
    if (count < 2) continue;
    const cv::Rect column(x, firstInk, 1, lastInk - firstInk + 1);
    // Up to two blank columns are bridged: after a stroke ending at column 10, ink at 13 still
    // joins and ink at 14 starts a new one.
    if (current.width > 0 && current.height > 0 && x - (current.x + current.width) < 3) {
      current |= column;
      continue;
    }
    if (current.width > 0 && current.height > 0) strokes.push_back(current);
    current = column;
  }
  // The last stroke has no following column to close it.
  if (current.width > 0 && current.height > 0) strokes.push_back(current);
  return strokes;
}

// The character boxes, their median height and the slopes of their edges.
bool shortCharacterBoxes(ShortLevelWork& work, double size, double& centreSlope) {
  std::vector<cv::Rect>& boxes = work.boxes;
  boxes = mergeStrokeBoxes(work.strokes, size);
  if (boxes.size() < 3 || boxes.size() > 8) return false;
  std::vector<double> boxHeights;
  for (const cv::Rect& b : boxes) boxHeights.push_back(b.height);
  // The median includes the low boxes that are removed next and is not taken again, so hb stays
  // fixed for the later steps.
  const double hb = work.hb = shortMedian(boxHeights);
  std::erase_if(boxes, [&](const cv::Rect& b) { return b.height < 0.82 * hb; });
  if (boxes.size() < 3) return false;

  const double topSlope = medianPairwiseSlope(boxes, hb, BoxEdge::Top);
  const double bottomSlope = medianPairwiseSlope(boxes, hb, BoxEdge::Bottom);
  centreSlope = medianPairwiseSlope(boxes, hb, BoxEdge::Centre);
  // Top and bottom edges must tilt alike; otherwise the slope comes from differing letter heights
  // rather than from the line.
  if (std::abs(topSlope - bottomSlope) > 0.035) return false;
  // Also refuses the 0 that medianPairwiseSlope returns when no two boxes are far enough apart.
  if (std::abs(centreSlope) < 0.018 || std::abs(centreSlope) > 0.14) return false;
  return true;
}

// The slopes of the near-horizontal line segments inside each box.
bool shortSegmentSlopes(const cv::Mat& window, cv::Point offset, double centreSlope,
                        ShortLevelWork& work) {
  const std::vector<cv::Rect>& boxes = work.boxes;
  const double hb = work.hb;
  std::vector<std::vector<double>> boxSlopes(boxes.size());
  for (const cv::Vec4f& l : shortLineSegments(window)) {
    cv::Point2d a(l[0], l[1]), b(l[2], l[3]);
    if (b.x < a.x) std::swap(a, b);
    const double dx = b.x - a.x, dy = b.y - a.y;
    // The lower bound on dx comes first and so also rules out a division by zero.
    if (!(dx >= 0.25 * hb && dx <= 1.2 * hb && std::abs(dy / dx) <= 0.2)) continue;
    const double mx = (a.x + b.x) / 2 + offset.x, my = (a.y + b.y) / 2 + offset.y;
    for (size_t k = 0; k < boxes.size(); ++k) {
      const cv::Rect& box = boxes[k];
      if (box.x <= mx && mx < box.x + box.width && box.y <= my && my < box.y + box.height) {
        boxSlopes[k].push_back(dy / dx);
        break;
      }
    }
  }
  std::vector<double> slopeMedians;
  work.boxSlopeMedian.assign(boxes.size(), 0.0);
  for (size_t k = 0; k < boxes.size(); ++k) {
    if (boxSlopes[k].size() < 2) continue;
    work.boxSlopeMedian[k] = shortMedian(boxSlopes[k]);
    work.slopedBoxes.push_back(static_cast<int>(k));
    slopeMedians.push_back(work.boxSlopeMedian[k]);
  }
  if (work.slopedBoxes.size() < 2) return false;
  const double segmentSlope = shortMedian(slopeMedians);
  // Slopes must point the same way even when they are close: 0.05 and -0.01 differ by 0.06 but are
  // refused.
  if (std::abs(segmentSlope - centreSlope) > 0.07 || segmentSlope * centreSlope < 0) return false;
  return true;
}

// The centre line of the first degree that passes every test.
bool chooseShortCentreLine(ShortLevelWork& work) {
  const std::vector<cv::Rect>& boxes = work.boxes;
  const std::vector<double>& centresY = work.centresY;
  const GlyphRow& support = work.support;
  const double hb = work.hb, centreX = work.centreX, halfSpan = work.halfSpan,
               centreY = work.centreY;
  const auto tOf = [&](double x) { return work.tOf(x); };
  bool levelled = false;
  // The straight line is tried first and the curve only when it fails.
  for (int degree = 1; degree <= 2 && !levelled; ++degree) {
    const int n = static_cast<int>(boxes.size());
    // One box more than the fit needs, because each is held out in turn. Three boxes therefore
    // allow a line but no curve.
    if (n < degree + 2) continue;
    bool passes = true;
    for (int k = 0; k < n && passes; ++k) {
      std::array<double, 3> c{};
      if (!fitBoxEdgePolynomial(boxes, centreX, halfSpan, degree, k, BoxEdge::Centre, c)) {
        passes = false;
        break;
      }
      const double error =
          std::abs(shortPolynomial(c, tOf(shortBoxCentreX(boxes[k]))) - centresY[k]);
      std::vector<double> others = centresY;
      others.erase(others.begin() + k);
      // The held-out box must be predicted well in absolute terms and better than by the median of
      // the others. At hb 40 the first limit is 3 rows; a centre 3 rows from that median lowers
      // the limit to 1.95.
      passes = error <= std::max(0.075 * hb, 1.5) &&
               error <= std::max(0.65 * std::abs(centresY[k] - shortMedian(others)), 1.0);
    }
    if (!passes) continue;
    std::array<double, 3> centre{}, top{}, bottom{};
    if (!fitBoxEdgePolynomial(boxes, centreX, halfSpan, degree, -1, BoxEdge::Centre, centre) ||
        !fitBoxEdgePolynomial(boxes, centreX, halfSpan, degree, -1, BoxEdge::Top, top) ||
        !fitBoxEdgePolynomial(boxes, centreX, halfSpan, degree, -1, BoxEdge::Bottom, bottom))
      continue;
    const double height0 = shortPolynomial(bottom, 0.0) - shortPolynomial(top, 0.0);
    // Nine points across the support check that the fit behaves between and beyond the box
    // centres: nearly constant line height, a bounded rise and a bounded slope. Dividing by
    // halfSpan turns the derivative into rows per column.
    for (int i = 0; i <= 8 && passes; ++i) {
      const double t = tOf(support.left + i * (support.right - support.left) / 8.0);
      passes =
          std::abs(shortPolynomial(bottom, t) - shortPolynomial(top, t) - height0) <= 0.1 * hb &&
          std::abs(shortPolynomial(centre, t) - centreY) <= std::min(0.4 * hb, 18.0) &&
          std::abs((centre[1] + 2 * centre[2] * t) / halfSpan) <= 0.25;
    }
    if (!passes) continue;
    int agreeing = 0;
    // Independent evidence: the segments inside at least two boxes must follow the slope of the
    // line at that place.
    for (const int k : work.slopedBoxes) {
      const double t = tOf(shortBoxCentreX(boxes[k]));
      if (std::abs(work.boxSlopeMedian[k] - (centre[1] + 2 * centre[2] * t) / halfSpan) < 0.075)
        ++agreeing;
    }
    if (agreeing < 2) continue;
    work.centreLine = centre;
    levelled = true;
  }
  return levelled;
}

// The centre line must straighten the boxes; it becomes the level.
bool shortStraightnessGain(ShortLevelWork& work) {
  const std::vector<cv::Rect>& boxes = work.boxes;
  const std::array<double, 3>& centreLine = work.centreLine;
  std::vector<double> residuals;
  for (size_t k = 0; k < boxes.size(); ++k)
    residuals.push_back(
        work.centresY[k] -
        (shortPolynomial(centreLine, work.tOf(shortBoxCentreX(boxes[k]))) - work.centreY));
  const double rmsBefore = rmsAboutMedian(work.centresY);
  const double rmsAfter = rmsAboutMedian(residuals);
  // Needs a relative and an absolute gain. From 3.0 to 1.5 rows passes; from 2.0 to 1.1 fails,
  // since 0.9 rows may be mere rounding of the boxes.
  if (rmsAfter > 0.6 * rmsBefore || rmsBefore - rmsAfter < 1.0) return false;
  // Subtracting centreY makes level a shift, so straightening brings the line to row centreY
  // instead of row 0.
  work.level = {centreLine[0] - work.centreY, centreLine[1], centreLine[2]};
  return true;
}

// Small marks just after the last box extend the line to the right.
void extendShortLineByTrailingMarks(const GlyphRow& row, ShortLevelWork& work) {
  const double hb = work.hb;
  work.right = work.support.right;
  const cv::Rect& lastBox = work.boxes.back();
  const int lastEnd = lastBox.x + lastBox.width;
  // At hb 40 this takes marks up to 14 by 14 that start within 18 columns of the last box, such as
  // a full stop. The maximum never shortens the line.
  for (const cv::Rect& s : work.strokes)
    if (s.width <= 0.35 * hb && s.height <= 0.35 * hb && s.x >= lastEnd &&
        s.x - lastEnd <= 0.45 * hb && s.y >= row.top - 0.25 * hb &&
        s.y + s.height <= row.bottom + 0.6 * hb)
      work.right = std::max(work.right, s.x + s.width + 2);
}

// The gray page straightened along the level around the line; false when it is empty.
bool straightenShortLine(const cv::Mat& gray, const GlyphRow& row, const ShortLevelWork& work,
                         cv::Mat& straight, cv::Point& origin) {
  const int W = gray.cols, H = gray.rows;
  const int margin = static_cast<int>(work.hb);
  const int sx0 = std::max(work.support.left - margin, 0),
            sx1 = std::min(work.right + margin + 1, W);
  const int sy0 = std::max(row.top - margin, 0), sy1 = std::min(row.bottom + margin, H);
  if (sx1 <= sx0 || sy1 <= sy0) return false;
  cv::Mat mapX(sy1 - sy0, sx1 - sx0, CV_32F), mapY(sy1 - sy0, sx1 - sx0, CV_32F);
  for (int k = 0; k < mapX.rows; ++k)
    for (int l = 0; l < mapX.cols; ++l) {
      mapX.at<float>(k, l) = static_cast<float>(l + sx0);
      // remap asks for the source of each output pixel, hence the level is added here. Columns
      // stay put, so box columns remain valid in the straightened image.
      mapY.at<float>(k, l) = static_cast<float>(k + sy0 + work.levelAt(l + sx0));
    }
  cv::remap(gray, straight, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_CONSTANT,
            cv::Scalar::all(255));
  origin = cv::Point(sx0, sy0);
  return true;
}

// The shear searched on the straightened gradient; 0 unless the boxes confirm it.
double searchShortLineShear(const cv::Mat& straight, cv::Point origin, const ShortLevelWork& work,
                            bool& accepted) {
  const GlyphRow& support = work.support;
  const int right = work.right;
  cv::Mat blurred;
  cv::GaussianBlur(straight, blurred, cv::Size(3, 3), 0.6);
  const cv::Mat gradient = shortAbsSobelX(blurred);
  const auto contrast = [&](double s, double a, double b) {
    return shearProfileContrast(gradient, origin, work.centreY, work.hb, s, a, b);
  };

  double best = 0.0;
  // Starting from zero shear with a strict comparison keeps 0 on a tie. The search then covers
  // -0.28 to 0.28 in steps of 0.005.
  double bestValue = contrast(0.0, support.left, right);
  for (int i = -56; i <= 56; ++i) {
    if (i % 16 == 0) throwIfStopped();
    const double value = contrast(0.005 * i, support.left, right);
    if (value > bestValue) {
      bestValue = value;
      best = 0.005 * i;
    }
  }
  accepted = false;
  if (std::abs(best) >= 0.025) {
    const double atBest = contrast(best, support.left, right);
    if (atBest > 1.025 * contrast(0.0, support.left, right) &&
        atBest > 1.025 * contrast(-best, support.left, right)) {
      int votes = 0;
      // Three boxes must confirm the shear by themselves, so in a line of three boxes all of them
      // have to agree.
      for (const cv::Rect& b : work.boxes) {
        const double v = contrast(best, b.x, b.x + b.width);
        if (v > 1.012 * contrast(0.0, b.x, b.x + b.width) &&
            v > 1.025 * contrast(-best, b.x, b.x + b.width))
          ++votes;
      }
      accepted = votes >= 3;
    }
  }
  return accepted ? best : 0.0;
}

// With an accepted shear: a shear per box from pairs of vertical strokes, limited between
// neighbouring boxes.
void measureShortBoxShears(const cv::Mat& straight, cv::Point origin, const ShortLevelWork& work,
                           double shear, std::vector<double>& boxShear) {
  // boxShear must arrive with one entry per box, filled with the line's shear; boxes without a
  // usable pair of strokes keep it.
  const std::vector<cv::Rect>& boxes = work.boxes;
  const double hb = work.hb;
  std::vector<std::vector<ShortStroke>> boxStrokes(boxes.size());
  for (const cv::Vec4f& l : shortLineSegments(straight)) {
    cv::Point2d a(l[0], l[1]), b(l[2], l[3]);
    if (b.y < a.y) std::swap(a, b);
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (!(dy >= 0.45 * hb && dy <= 1.25 * hb && std::abs(dx / dy) <= 0.3)) continue;
    const double mx = (a.x + b.x) / 2 + origin.x, my = (a.y + b.y) / 2 + origin.y;
    if (std::abs(my - work.centreY) > 0.5 * hb) continue;
    // Only columns are compared, because the boxes still have their rows from before the
    // straightening.
    for (size_t k = 0; k < boxes.size(); ++k)
      if (boxes[k].x <= mx && mx < boxes[k].x + boxes[k].width) {
        boxStrokes[k].push_back({mx, dx / dy, dy});
        break;
      }
  }
  for (size_t k = 0; k < boxes.size(); ++k) {
    double longest = 0.0;
    const auto& list = boxStrokes[k];
    for (size_t i = 0; i < list.size(); ++i)
      for (size_t j = i + 1; j < list.size(); ++j) {
        // Two separate strokes must agree within 0.035, so one diagonal cannot set the shear of a
        // box.
        if (std::abs(list[i].column - list[j].column) < 0.25 * hb ||
            std::abs(list[i].shear - list[j].shear) > 0.035)
          continue;
        const double length = list[i].length + list[j].length;
        // Weighted by length: 0.10 over 30 rows and 0.12 over 20 rows give 0.108. The pair with
        // the greatest total length wins.
        const double mean =
            (list[i].shear * list[i].length + list[j].shear * list[j].length) / length;
        if (std::abs(mean - shear) <= 0.15 && mean * shear >= 0 && length > longest) {
          longest = length;
          boxShear[k] = mean;
        }
      }
  }
  // Pulling one pair together can widen the difference to the next box, so the sweep is repeated.
  for (size_t round = 0; round < boxes.size(); ++round)
    for (size_t k = 0; k + 1 < boxes.size(); ++k) {
      const int gap = boxes[k + 1].x - (boxes[k].x + boxes[k].width);
      // With gap 8 and hb 40 neighbours may differ by 0.15. Around a line shear of 0.10, box
      // shears of 0.20 and 0 become 0.175 and 0.025. Counting at least one column keeps touching
      // boxes from being forced equal.
      const double allowed = 0.75 * std::max(gap, 1) / hb;
      const double difference = std::abs(boxShear[k] - boxShear[k + 1]);
      if (difference <= allowed) continue;
      const double factor = allowed / difference;
      boxShear[k] = shear + (boxShear[k] - shear) * factor;
      boxShear[k + 1] = shear + (boxShear[k + 1] - shear) * factor;
    }
}

// The fit with its knots and the straightened extent; false when the extent
// leaves the page.
bool completeShortLevelFit(const ShortLevelWork& work, double shear,
                           const std::vector<double>& boxShear, int H, ShortLevelFit& out) {
  const std::vector<cv::Rect>& boxes = work.boxes;
  out.centreX = work.centreX;
  out.centreY = work.centreY;
  out.shear = shear;
  out.boxHeight = work.hb;
  out.halfSpan = work.halfSpan;
  out.levelC0 = work.level[0];
  out.levelC1 = work.level[1];
  out.levelC2 = work.level[2];
  // The outer knots lie one column beyond the line and repeat the shear of the first and last box.
  // Equal knots at both edges of a box leave the change to the gaps.
  appendIncreasingKnot(out, work.support.left - 1, boxShear.front());
  for (size_t k = 0; k < boxes.size(); ++k) {
    appendIncreasingKnot(out, boxes[k].x, boxShear[k]);
    appendIncreasingKnot(out, boxes[k].x + boxes[k].width - 1, boxShear[k]);
  }
  appendIncreasingKnot(out, work.right + 1, boxShear.back());

  double smallest = H, largest = 0.0;
  for (const cv::Rect& s : work.strokes)
    for (const int column : {s.x, s.x + s.width}) {
      smallest = std::min(smallest, s.y - work.levelAt(column));
      largest = std::max(largest, s.y + s.height - work.levelAt(column));
    }
  out.top = static_cast<std::int32_t>(std::floor(smallest)) - 3;
  out.bottom = static_cast<std::int32_t>(std::ceil(largest)) + 3;
  return !(out.top < 0 || out.bottom >= H);
}

}  // namespace

bool fitShortLevelRow(const cv::Mat& gray, const cv::Mat& ink, const GlyphRow& row,
                      bool majoritySans, ShortLevelFit& fit, int bandTop, int bandBottom,
                      const GlyphAtlas& atlas) {
  throwIfStopped();
  if (gray.type() != CV_8UC1 || ink.type() != CV_8UC1 || gray.size() != ink.size()) return false;
  ShortLevelWork work;
  const GlyphRow& support = work.support;
  if (!findShortRowSupport(gray, row, majoritySans, work.support, ink, atlas)) return false;
  std::vector<const RowGlyph*> reliable;
  if (!shortReliableGlyphs(row, majoritySans, 0.0, atlas, reliable) || reliable.empty())
    return false;
  std::vector<double> heights;
  for (const RowGlyph* g : reliable) heights.push_back(g->box.height);
  const int hr = row.bottom - row.top;
  // The larger of glyph height and row height sets the scale of the window and of the stroke
  // merging.
  const double size = std::ceil(std::max(shortMedian(heights), static_cast<double>(hr)));
  const int W = gray.cols, H = gray.rows;

  const int x0 = std::max(support.left - static_cast<int>(std::rint(0.15 * size)), 0);
  // The window reaches further right than left, so that trailing marks are among the strokes.
  // Above and below, the band limits cut it off.
  const int x1 = std::min(support.right + 1 + static_cast<int>(std::rint(0.6 * size)), W);
  const int y0 = std::max({row.top - static_cast<int>(std::rint(0.6 * size)), 0, bandTop});
  const int y1 = std::min({row.bottom + static_cast<int>(std::rint(0.6 * size)), H, bandBottom});
  if (x1 <= x0 || y1 <= y0) return false;

  work.strokes = shortWindowStrokes(ink, x0, x1, y0, y1);
  double centreSlope = 0;
  if (!shortCharacterBoxes(work, size, centreSlope)) return false;
  const cv::Mat window = gray(cv::Rect(x0, y0, x1 - x0, y1 - y0)).clone();
  if (!shortSegmentSlopes(window, cv::Point(x0, y0), centreSlope, work)) return false;

  // The span must be set before the centre line is chosen, since tOf divides by it.
  work.centreX = (support.left + support.right) / 2.0;
  work.halfSpan = std::max((support.right - support.left) / 2.0, 1.0);
  for (const cv::Rect& b : work.boxes) work.centresY.push_back(shortBoxCentreY(b));
  work.centreY = shortMedian(work.centresY);
  if (!chooseShortCentreLine(work)) return false;
  if (!shortStraightnessGain(work)) return false;

  extendShortLineByTrailingMarks(row, work);
  cv::Mat straight;
  cv::Point origin;
  if (!straightenShortLine(gray, row, work, straight, origin)) return false;
  bool accepted = false;
  const double shear = searchShortLineShear(straight, origin, work, accepted);
  std::vector<double> boxShear(work.boxes.size(), shear);
  // A refused shear does not end the fit: the level is still returned, with shear 0 in every box.
  if (accepted) measureShortBoxShears(straight, origin, work, shear, boxShear);

  ShortLevelFit out;
  if (!completeShortLevelFit(work, shear, boxShear, H, out)) return false;
  fit = std::move(out);
  return true;
}

}  // namespace quendal::bookscan
