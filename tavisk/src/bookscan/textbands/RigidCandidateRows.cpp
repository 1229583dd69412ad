/*
 * Rebuilds the page's text rows from its ink, starting from natively extracted rows and their
 * median glyph height h, which scales most thresholds here. One path looks up each native glyph
 * among the ink's connected components and fuses neighbouring boxes by the measured glyph pitch;
 * the other fits a curve through a row's glyph middles and collects column ink runs along it. Both
 * write glyphs back in the same form and then refresh the row levels, because fragment merging
 * compares centreY, left and right and needs them current. Glyph bottoms are inclusive pixel rows,
 * so a box height is bottom - top + 1.
 */
#include "bookscan/textbands/RigidCandidateRows.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

#include "bookscan/pixels/PixelStatistics.h"
#include "bookscan/textrows/RowPolynomials.h"

namespace quendal::bookscan {
namespace {

double candidateGlyphMiddle(const NativeRowGlyph& g) { return (g.top + g.bottom) / 2.0; }

// Uses inclusive pixel coordinates: a box at x 10, y 20, 5 wide and 8 high gives centreX 12, top
// 20 and bottom 27.
NativeRowGlyph candidateGlyphFromBox(const cv::Rect& box) {
  return {box.x + (box.width - 1) / 2.0, static_cast<double>(box.y),
          static_cast<double>(box.y + box.height - 1)};
}

// medianTop, medianBottom and centreY from the row's glyphs.
void refreshCandidateRowLevels(NativeTextRow& row) {
  // A row that has lost its glyphs keeps its former levels, so it can still be compared and sorted
  // by centreY.
  if (row.glyphs.empty()) return;
  std::vector<double> tops, bottoms;
  for (const NativeRowGlyph& g : row.glyphs) {
    tops.push_back(g.top);
    bottoms.push_back(g.bottom);
  }
  row.medianTop = percentile(tops, 0.5);
  row.medianBottom = percentile(bottoms, 0.5);
  row.centreY = (row.medianTop + row.medianBottom) / 2.0;
}

// Accepts a pair for either of two reasons: the rows continue each other across a small gap that
// is no column gutter, or they share enough glyphs to be two readings of one line.
bool candidateRowsShouldMerge(const NativeTextRows& rows, const NativeTextRow& a,
                              const NativeTextRow& b, double h) {
  const double dCentre = std::abs(a.centreY - b.centreY);
  if (dCentre > 0.9 * h) return false;
  int dup = 0;
  for (const NativeRowGlyph& ga : a.glyphs)
    for (const NativeRowGlyph& gb : b.glyphs)
      if (std::abs(ga.centreX - gb.centreX) < 0.15 * h &&
          std::abs(candidateGlyphMiddle(ga) - candidateGlyphMiddle(gb)) < 0.2 * h) {
        ++dup;
        // Stopping at the first match counts each glyph of a at most once, however many glyphs of
        // b lie near it.
        break;
      }
  // Negative when the rows overlap in x. Extents 100..400 and 430..700 give a gap of 30 and mid
  // 415; with h = 20 the limit is 56, so the gap qualifies.
  const double gap = std::max(a.left, b.left) - std::min(a.right, b.right);
  if (gap >= 0 && gap < 2.8 * h && dCentre < 0.6 * h) {
    const double mid = (std::max(a.left, b.left) + std::min(a.right, b.right)) / 2.0;
    int endLeft = 0, startRight = 0;
    for (const NativeTextRow& r : rows.rows) {
      if (r.right < mid) ++endLeft;
      if (r.left > mid) ++startRight;
    }
    // Six rows ending left of mid and six starting right of it mark a gutter. For a positive gap
    // the two rows under test count themselves, one on each side.
    if (endLeft < 6 || startRight < 6) return true;
  }
  const size_t shorter = std::min(a.glyphs.size(), b.glyphs.size());
  // With 15 glyphs in the shorter row three duplicates are needed; with 5 the share asks for one,
  // but the first condition still demands two.
  return dup > 1 && dup >= 0.2 * static_cast<double>(shorter);
}

// Unites the glyphs of both rows in a. Where two describe the same spot the taller one wins, and a
// tie keeps the glyph of a.
void mergeCandidateRowInto(NativeTextRow& a, const NativeTextRow& b, double h) {
  for (const NativeRowGlyph& g : b.glyphs) {
    auto same = std::find_if(a.glyphs.begin(), a.glyphs.end(), [&](const NativeRowGlyph& k) {
      return std::abs(k.centreX - g.centreX) <= 0.15 * h &&
             std::abs(candidateGlyphMiddle(k) - candidateGlyphMiddle(g)) <= 0.2 * h;
    });
    if (same == a.glyphs.end())
      a.glyphs.push_back(g);
    else if (g.bottom - g.top > same->bottom - same->top)
      *same = g;
  }
  // Glyphs taken from b were appended at the end, so the order by centreX has to be restored.
  std::stable_sort(a.glyphs.begin(), a.glyphs.end(),
                   [](const NativeRowGlyph& x, const NativeRowGlyph& y) { return x.centreX < y.centreX; });
  a.left = std::min(a.left, b.left);
  a.right = std::max(a.right, b.right);
  refreshCandidateRowLevels(a);
}

cv::Rect unionOfBoxes(const cv::Rect& a, const cv::Rect& b) { return a | b; }

// Column runs of ink inside the window that follows the row's fitted centre line.
std::vector<cv::Rect> tracedRowBoxes(const cv::Mat& ink, const NativeTextRow& row, double h) {
  TextRow midpoints;
  for (const NativeRowGlyph& g : row.glyphs) midpoints.emplace_back(g.centreX, candidateGlyphMiddle(g));
  const double width = ink.cols;
  // The cubic is fitted over the page width, which is why the loop below evaluates it at 2i /
  // width - 1 and not at the pixel column.
  const cv::Mat centre = fitRowPolynomialRobust(midpoints, width, 3);
  std::vector<cv::Rect> boxes;
  cv::Rect open;
  bool hasOpen = false;
  const int first = std::max(0, static_cast<int>(std::nearbyint(row.left - h)));
  const int end = std::min(ink.cols, static_cast<int>(std::nearbyint(row.right + h)));
  for (int i = first; i < end; ++i) {
    const double yc = evaluatePolynomial(centre, 2.0 * i / width - 1.0);
    // The window reaches 0.72 h to either side of the curve and moves with it, so a bent line
    // stays inside while its neighbours mostly stay out.
    const int y0 = std::max(0, static_cast<int>(std::nearbyint(yc - 0.72 * h)));
    const int y1 = std::min(ink.rows - 1, static_cast<int>(std::nearbyint(yc + 0.72 * h)));
    int count = 0, topmost = -1, lowest = -1;
    for (int y = y0; y <= y1; ++y)
      if (ink.at<uint8_t>(y, i) != 0) {
        ++count;
        if (topmost < 0) topmost = y;
        lowest = y;
      }
    // A column with a single ink pixel counts as blank, which keeps specks from starting or
    // bridging a run.
    if (count < 2) continue;
    const cv::Rect run(i, topmost, 1, lowest - topmost + 1);
    // Up to two blank columns are bridged: if the open box covers columns 10..14, column 17 still
    // joins it and column 18 starts a new box.
    if (hasOpen && i - (open.x + open.width) <= 2) {
      open = unionOfBoxes(open, run);
      continue;
    }
    if (hasOpen && open.width > 0 && open.height > 0) boxes.push_back(open);
    open = run;
    hasOpen = true;
  }
  if (hasOpen && open.width > 0 && open.height > 0) boxes.push_back(open);
  std::vector<cv::Rect> merged;
  for (const cv::Rect& v : boxes) {
    if (!merged.empty()) {
      cv::Rect& last = merged.back();
      const double gap = v.x - (last.x + last.width);
      // A narrow piece may be part of a split glyph and gets the wider tolerance. With h = 40, a
      // piece under 18 wide joins across a gap below 9.6, two wider ones only below 3.6, and the
      // union must stay under 50 wide.
      const double allowed = std::min(last.width, v.width) < 0.45 * h ? 0.24 * h : 0.09 * h;
      const cv::Rect both = unionOfBoxes(last, v);
      if (gap < allowed && both.width < 1.25 * h && last.height > 0.45 * h && v.height > 0.45 * h) {
        last = both;
        continue;
      }
    }
    merged.push_back(v);
  }
  return merged;
}

}  // namespace

cv::Mat rigidBandInkImage(const cv::Mat& page, bool closed) {
  cv::Mat grey, ink;
  cv::cvtColor(page, grey, cv::COLOR_BGR2GRAY);
  cv::threshold(grey, ink, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
  // Closing bridges breaks of up to two pixels, so a slightly broken glyph becomes one component.
  if (closed)
    cv::morphologyEx(ink, ink, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_RECT, {3, 3}));
  return ink;
}

GlyphComponentLookup::GlyphComponentLookup(const cv::Mat& ink) {
  cv::Mat labels, centroids;
  const int count = cv::connectedComponentsWithStats(ink, labels, stats, centroids, 8, CV_32S);
  labelsByTop.resize(static_cast<size_t>(ink.rows));
  // Label 0 is the background; skipping it leaves 0 free to mean "not found" in find.
  for (int label = 1; label < count; ++label)
    labelsByTop[static_cast<size_t>(stats.at<int>(label, cv::CC_STAT_TOP))].push_back(label);
}

int GlyphComponentLookup::find(const NativeRowGlyph& glyph) const {
  const double top = glyph.top;
  // A component's top is a whole row inside the image, so other values are turned away before they
  // are used as an index.
  if (top < 0 || top >= static_cast<double>(labelsByTop.size()) || top != std::floor(top)) return 0;
  for (int label : labelsByTop[static_cast<size_t>(top)]) {
    const cv::Rect b = box(label);
    // Box centres are multiples of 0.5, so a tolerance of 0.1 absorbs rounding without admitting a
    // neighbouring centre. The width itself is not compared.
    if (std::abs(b.x + (b.width - 1) / 2.0 - glyph.centreX) < 0.1 &&
        b.height == glyph.bottom - glyph.top + 1)
      return label;
  }
  return 0;
}

cv::Rect GlyphComponentLookup::box(int label) const {
  return {stats.at<int>(label, cv::CC_STAT_LEFT), stats.at<int>(label, cv::CC_STAT_TOP),
          stats.at<int>(label, cv::CC_STAT_WIDTH), stats.at<int>(label, cv::CC_STAT_HEIGHT)};
}

NativeTextRows findRigidCandidateRows(const cv::Mat& page, int mode) {
  NativeTextRows rows = extractNativeTextRows(page);
  if (rows.rows.empty()) return rows;
  const GlyphComponentLookup components(rigidBandInkImage(page, true));
  const double h = rows.medianGlyphHeight;
  std::vector<double> pitches;
  for (const NativeTextRow& row : rows.rows)
    for (size_t i = 1; i < row.glyphs.size(); ++i) {
      const double d = row.glyphs[i].centreX - row.glyphs[i - 1].centreX;
      // Keeps plausible centre distances between neighbouring glyphs; fragments of one glyph fall
      // below the range and wide spaces above it.
      if (d > 0.8 * h && d < 1.8 * h) pitches.push_back(d);
    }
  // With fewer than 80 samples the pitch is not relied on, and the native rows go back as they
  // are, without fragment merging even in mode 0.
  if (pitches.size() < 80) return rows;
  const double p = percentile(pitches, 0.5);
  const double join = std::min(0.75 * h, 0.62 * p);
  for (NativeTextRow& row : rows.rows) {
    std::vector<cv::Rect> merged;
    for (const NativeRowGlyph& g : row.glyphs) {
      const int label = components.find(g);
      // Glyphs whose exact box is not a component of the closed ink are dropped, so a row can end
      // up empty yet remain in the set.
      if (label == 0) continue;
      const cv::Rect b = components.box(label);
      if (b.width <= 0 || b.height <= 0) continue;
      if (!merged.empty()) {
        const cv::Rect& last = merged.back();
        const double centre = b.x + (b.width - 1) / 2.0;
        const double lastCentre = last.x + (last.width - 1) / 2.0;
        const cv::Rect both = last | b;
        // With h = 40 and p = 44, boxes fuse when their centres are less than 27.28 apart and the
        // union is narrower than 50.6. The centre of the growing union is compared, not that of
        // its last piece.
        if (centre - lastCentre < join && both.width < 1.15 * p) {
          merged.back() = both;
          continue;
        }
      }
      merged.push_back(b);
    }
    row.glyphs.clear();
    for (const cv::Rect& b : merged) row.glyphs.push_back(candidateGlyphFromBox(b));
    refreshCandidateRowLevels(row);
    // Mode 0 pulls the extent in to the outer glyph centres, so the gaps tested by the merge below
    // run from centre to centre.
    if (mode == 0 && !row.glyphs.empty()) {
      row.left = row.glyphs.front().centreX;
      row.right = row.glyphs.back().centreX;
    }
  }
  if (mode == 0) mergeRowFragments(rows);
  return rows;
}

void mergeRowFragments(NativeTextRows& rows) {
  const double h = rows.medianGlyphHeight;
  bool merged = rows.rows.size() >= 2;
  while (merged) {
    merged = false;
    // The search restarts after each merge, since the grown row may now fit one it failed against
    // before and the gutter counts have changed. Each merge removes a row, so the loop ends.
    for (size_t a = 0; a < rows.rows.size() && !merged; ++a)
      for (size_t b = a + 1; b < rows.rows.size() && !merged; ++b) {
        if (!candidateRowsShouldMerge(rows, rows.rows[a], rows.rows[b], h)) continue;
        mergeCandidateRowInto(rows.rows[a], rows.rows[b], h);
        rows.rows.erase(rows.rows.begin() + static_cast<std::ptrdiff_t>(b));
        merged = true;
      }
  }
  std::stable_sort(rows.rows.begin(), rows.rows.end(),
                   [](const NativeTextRow& x, const NativeTextRow& y) { return x.centreY < y.centreY; });
}

NativeTextRows traceInkRows(const cv::Mat& page) {
  NativeTextRows rows = extractNativeTextRows(page);
  // Fragments are joined first so that the centre curve is fitted over the whole line.
  mergeRowFragments(rows);
  if (rows.rows.empty()) return rows;
  const cv::Mat ink = rigidBandInkImage(page, false);
  const double h = rows.medianGlyphHeight;
  for (NativeTextRow& row : rows.rows) {
    const std::vector<cv::Rect> boxes = tracedRowBoxes(ink, row, h);
    row.glyphs.clear();
    for (const cv::Rect& b : boxes)
      if (b.height > 0.7 * h && b.height < 1.4 * h && b.width > 0.55 * h && b.width < 1.5 * h)
        row.glyphs.push_back(candidateGlyphFromBox(b));
    // Too few full-sized glyphs to set levels from; the row is left as it is and erased after the
    // loop.
    if (row.glyphs.size() < 5) continue;
    refreshCandidateRowLevels(row);
    row.left = row.glyphs.front().centreX;
    row.right = row.glyphs.back().centreX;
    // Smaller boxes, too small to be glyphs, may still widen the extent, here to their outer pixel
    // columns and not to centres.
    for (const cv::Rect& b : boxes)
      if (b.height >= 3 && b.width >= 0.3 * h) {
        row.left = std::min(row.left, static_cast<double>(b.x));
        row.right = std::max(row.right, static_cast<double>(b.x + b.width - 1));
      }
  }
  std::erase_if(rows.rows, [](const NativeTextRow& r) { return r.glyphs.size() < 5; });
  // Re-traced levels and extents can bring together rows that did not match the first time.
  mergeRowFragments(rows);
  return rows;
}

std::vector<cv::Rect> findGlyphComponentBoxes(const cv::Mat& page, double glyphHeight) {
  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(rigidBandInkImage(page, true), labels, stats,
                                                     centroids, 8, CV_32S);
  const double w = page.cols, hPage = page.rows;
  std::vector<cv::Rect> boxes;
  for (int label = 1; label < count; ++label) {
    const int x = stats.at<int>(label, cv::CC_STAT_LEFT), y = stats.at<int>(label, cv::CC_STAT_TOP);
    const int bw = stats.at<int>(label, cv::CC_STAT_WIDTH), bh = stats.at<int>(label, cv::CC_STAT_HEIGHT);
    const int area = stats.at<int>(label, cv::CC_STAT_AREA);
    // Keeps components inside the page margins and of glyph size. On a page 1600 wide x must be at
    // least 72 and the right edge at most 1536; a glyphHeight of 40 limits boxes to under 60 high
    // and 72 wide.
    if (x >= 0.045 * w && x + bw <= 0.96 * w && y >= 0.04 * hPage && y + bh <= 0.98 * hPage && bw > 2 &&
        bh > 3 && bh < 1.5 * glyphHeight && bw < 1.8 * glyphHeight && area > 20)
      boxes.emplace_back(x, y, bw, bh);
  }
  return boxes;
}

}  // namespace quendal::bookscan
