/*
 * Runs the observation pass on either side of the recogniser. Candidate rows become crops, and the
 * recogniser's character positions are mapped back through the same crops to page columns. Cuts
 * between the characters then isolate the ink of single ideographs, which are measured, and good
 * measurements become font points. The `legacy` flag selects the glyph-grid mode, which has fixed
 * pixel limits where full-page mode mostly scales with `em`. Cropping must come first, since the
 * second step reads each row's `crop`, and recognitions must stay in candidate order.
 */
#include "bookscan/native/observations/ObservationPass.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <opencv2/imgproc.hpp>
#include <sstream>

#include "bookscan/native/gcs/GcsFeatures.h"
#include "bookscan/native/gcs/SurfaceEvidenceError.h"
#include "bookscan/native/observations/UnicodeClasses.h"
#include "bookscan/native/spread/EnvironmentSettings.h"

namespace quendal::bookscan::native_observation {
namespace {

using native_gcs::quantile;
using Clock = std::chrono::steady_clock;

double median(std::vector<double> values) { return quantile(std::move(values), 0.5); }

// Full-page mode: each candidate reaches out to the glyph-sized components on its centre line
// that lie within the text column of the long rows.
void widenToColumnGlyphs(TextObservations& o) {
  const int W = o.page.cols;
  std::vector<double> lefts, rights;
  for (const ObservedTextRow& row : o.rows) {
    // Only rows wider than 35 percent of the page define the column; headings and page numbers
    // would pull its edges inwards.
    if (row.right - row.left > 0.35 * W) {
      lefts.push_back(row.left);
      rights.push_back(row.right);
    }
  }
  if (lefts.empty()) throw SurfaceEvidenceError("No reliable text column extent");
  // Quantiles instead of the extremes keep a single row that runs into the margin from widening
  // the column.
  const double columnLeft = quantile(lefts, 0.1);
  const double columnRight = quantile(rights, 0.9);
  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(o.ink, labels, stats, centroids, 8);
  const double em = o.em;
  for (ObservedTextRow& row : o.rows) {
    // Label 0 is the background.
    for (int c = 1; c < count; ++c) {
      const int x = stats.at<int>(c, cv::CC_STAT_LEFT), y = stats.at<int>(c, cv::CC_STAT_TOP);
      const int w = stats.at<int>(c, cv::CC_STAT_WIDTH), h = stats.at<int>(c, cv::CC_STAT_HEIGHT);
      // With an `em` of 40 a component must be 16 to 66 pixels tall and 4.8 to 64 wide, with its
      // middle less than 20 pixels from the row's centre line. Specks, rules and glyphs merged
      // across rows are left out.
      if (h >= 0.4 * em && h <= 1.65 * em && w >= 0.12 * em && w <= 1.6 * em &&
          std::abs(y + h / 2.0 - row.centre) < 0.5 * em && x >= columnLeft - em &&
          x + w <= columnRight + em) {
        // Rows only ever grow, and `centre` stays as it was, so the order of the components does
        // not matter.
        row.left = std::min(row.left, x);
        row.right = std::max(row.right, x + w);
      }
    }
  }
}

// The ink of `columns` x `rows` of the mask as a box; empty when there is none.
cv::Rect inkBox(const cv::Mat& ink, int x0, int x1, int y0, int y1) {
  if (x1 <= x0 || y1 <= y0) return {};
  std::vector<cv::Point> points;
  cv::findNonZero(ink(cv::Rect(x0, y0, x1 - x0, y1 - y0)), points);
  if (points.empty()) return {};
  const cv::Rect box = cv::boundingRect(points);
  // The points were relative to the cut-out region; this moves the box back to page coordinates.
  return box + cv::Point(x0, y0);
}

// Fixed limits, because `em` is 0 in glyph-grid mode; they suit its fixed page width.
bool fitsGridGlyph(const cv::Rect& box) {
  return box.width >= 8 && box.width <= 100 && box.height >= 20 && box.height <= 100;
}

// Page rows from `top` up to but not including `bottom`.
struct Band {
  int top = 0;
  int bottom = 0;
};

// Glyph-grid mode reaches 22 pixels out, which could run into the next line, so it stops at the
// midpoint between neighbours. With one row ending at 100 and the next starting at 120, the upper
// band ends before 110 and the lower starts at 111. The neighbours are the candidates, including
// those that are dropped later.
Band rowBand(const TextObservations& o, size_t i) {
  const ObservedTextRow& row = o.rows[i];
  const int g = o.legacy ? 22 : 6;
  Band band{std::max(0, row.top - g), std::min(row.bottom + g, o.page.rows)};
  if (o.legacy) {
    if (i > 0) band.top = std::max(band.top, (o.rows[i - 1].bottom + row.top) / 2 + 1);
    if (i + 1 < o.rows.size())
      band.bottom = std::min(band.bottom, (row.bottom + o.rows[i + 1].top) / 2);
  }
  return band;
}

// Cuts b_0 .. b_n between the characters at X, each at the emptiest column near the midpoint;
// empty when two characters leave no room for a cut.
std::vector<int> characterCuts(const std::vector<double>& X, double advance,
                               const std::vector<double>& columnInk, const ObservedTextRow& row,
                               bool legacy, int W) {
  // For n characters the result has n + 1 cuts, and character k lies between cuts k and k + 1.
  std::vector<int> cuts{std::max(0, row.left - (legacy ? 3 : 4))};
  const double scale = advance > 1.0 ? advance : 1.0;
  for (size_t k = 0; k + 1 < X.size(); ++k) {
    const double mid = (X[k] + X[k + 1]) / 2.0;
    // The search covers 37 percent of the gap or of the usual advance, whichever is less, on each
    // side. Characters at 100 and 140 with an advance of 40 give columns 105 to 135.
    const double half = std::max(3.0, 0.37 * std::min(X[k + 1] - X[k], advance));
    // Starting two columns past the last cut keeps the inner cuts in rising order.
    const int start = std::max(cuts.back() + 2, static_cast<int>(std::floor(mid - half)));
    const int stop = std::min(static_cast<int>(std::ceil(mid + half)), W - 1);
    if (stop < start) return {};
    int best = start;
    double bestCost = 0.0;
    for (int x = start; x <= stop; ++x) {
      const double offset = (x - mid) / scale;
      // Ink is a share of the band height, so one inked pixel in a 60-row band costs about 0.017,
      // while a whole advance off the midpoint costs 0.003. Distance therefore mainly decides
      // between equally empty columns.
      const double cost = columnInk[static_cast<size_t>(x)] + 0.003 * offset * offset;
      if (x == start || cost < bestCost) {
        best = x;
        bestCost = cost;
      }
    }
    cuts.push_back(best);
  }
  cuts.push_back(std::min(row.right + 4, W));
  return cuts;
}

// The filters and the glyph cuts of candidate i; false when the row is dropped.
bool observeRow(const TextObservations& o, size_t i, ObservedTextRow& row) {
  const int W = o.page.cols;
  const std::string text = rowText(row);
  const std::vector<uint32_t> points = utf8CodePoints(text);
  const std::vector<uint32_t> trimmed = trimmedCodePoints(text);
  // A row of one to five digits, such as a page number, is kept without ideographs in full-page
  // mode.
  row.numeric = !trimmed.empty() && trimmed.size() <= 5 &&
                std::all_of(trimmed.begin(), trimmed.end(), isDigit);
  const RecognizedTextRow& read = row.recognition;
  // These tests need a real `em`; at 0 the width test would drop every row. With an `em` of 40, a
  // row 800 pixels wide passes with 10 code points (80 each) but not with 8 (100 each, limit 88).
  if (!o.legacy) {
    const auto ideographs = std::count_if(points.begin(), points.end(), isIdeograph);
    if (read.confidence < 0.82 || (ideographs < 3 && !row.numeric) ||
        (row.right - row.left) / std::max<double>(1.0, static_cast<double>(points.size())) >=
            2.2 * o.em)
      return false;
  }
  const size_t n = read.characters.size();
  // The loops below index all three lists with the same k.
  if (n == 0 || read.steps.size() != n || read.probabilities.size() != n) return false;

  const Band band = rowBand(o, i);
  const int bandHeight = std::max(1, band.bottom - band.top);
  std::vector<double> columnInk(static_cast<size_t>(W), 0.0);
  if (band.bottom > band.top) {
    cv::Mat counts;
    // Dividing by 255 turns the mask into zeros and ones, so each column sum is its number of
    // inked rows.
    cv::reduce(o.ink(cv::Range(band.top, band.bottom), cv::Range::all()) / 255, counts, 0,
               cv::REDUCE_SUM, CV_32S);
    for (int x = 0; x < W; ++x) columnInk[static_cast<size_t>(x)] = counts.at<int>(0, x);
  }
  for (double& value : columnInk) value /= bandHeight;

  std::vector<double> X(n);
  // Scales the recogniser's step to the crop width and adds the crop's left edge, which gives a
  // page column.
  for (size_t k = 0; k < n; ++k)
    X[k] = read.steps[k] / read.contentSteps * row.crop.width + row.crop.x;
  // A single character has no gap to measure, so the row height or `em` stands in. Otherwise the
  // median keeps one wide gap from stretching the advance.
  double advance = o.legacy ? row.bottom - row.top : o.em;
  if (n >= 2) {
    std::vector<double> gaps;
    for (size_t k = 0; k + 1 < n; ++k) gaps.push_back(X[k + 1] - X[k]);
    advance = median(gaps);
  }
  const std::vector<int> cuts = characterCuts(X, advance, columnInk, row, o.legacy, W);
  if (cuts.empty()) return false;

  const double em = o.em;
  int slot = 0;
  for (size_t k = 0; k < n; ++k) {
    const std::vector<uint32_t> decoded = utf8CodePoints(read.characters[k]);
    const int characterSlot = slot;
    // Counted before any character is skipped, so slots stay indices into the whole decoded text,
    // even after an entry of several code points.
    slot += static_cast<int>(decoded.size());
    if (decoded.size() != 1 || !isIdeograph(decoded[0])) continue;
    const auto character = static_cast<int32_t>(decoded[0]);
    const double probability = read.probabilities[k];
    if (probability >= (o.legacy ? 0.95 : 0.93)) {
      const cv::Rect box = inkBox(o.ink, cuts[k], cuts[k + 1], band.top, band.bottom);
      const bool fits = o.legacy ? fitsGridGlyph(box)
                                 : box.width >= 0.25 * em && box.width <= 1.8 * em &&
                                       box.height >= 0.48 * em && box.height <= 1.65 * em;
      if (!box.empty() && fits) row.glyphs.push_back({character, characterSlot, box, probability});
    }
    // A second, more lenient list: half the probability is enough, but the ink must lie within 0.7
    // advances of the character's position. At 500 with an advance of 40 that is 472 to 528, even
    // if the next cut is at 580. A confident glyph can be in both lists.
    if (o.legacy && probability >= 0.5) {
      const int x0 = std::max(cuts[k], static_cast<int>(std::floor(X[k] - 0.7 * advance)));
      const int x1 = std::min(cuts[k + 1], static_cast<int>(std::ceil(X[k] + 0.7 * advance)));
      const cv::Rect box = inkBox(o.ink, x0, x1, band.top, band.bottom);
      if (!box.empty() && fitsGridGlyph(box))
        row.centredGlyphs.push_back({character, characterSlot, box, probability});
    }
  }
  return true;
}

void addFontPoints(TextObservations& o) {
  for (ObservedTextRow& row : o.rows) {
    for (const GlyphMeasurement& m : row.measurements) {
      if (m.ncc < 0.94 || m.mse > 0.035) continue;
      const GlyphFrame frame = glyphFrame(m);
      // A determinant of zero or less means a collapsed or mirrored pose, which no printed glyph
      // has.
      if (frame[0] * frame[3] - frame[1] * frame[2] <= 0.0) continue;
      const cv::Point2d centre = glyphCentre(m, frame);
      const cv::Point2d boxCentre(m.box.x + m.box.width / 2.0, m.box.y + m.box.height / 2.0);
      // A fitted centre more than a quarter `em` from the middle of the box means that the match
      // slid off its glyph.
      if (cv::norm(centre - boxCentre) > 0.25 * o.em) continue;
      row.fontPoints.push_back({centre.x, centre.y, m.box, m.codePoint, frame});
    }
  }
}

// Two text columns: on enough long rows the widest gap between glyphs is far wider than the
// others and sits at about the same place in the middle of the page.
bool hasTwoColumns(const TextObservations& o) {
  const int W = o.page.cols;
  int longRows = 0;
  std::vector<double> splits;
  for (const ObservedTextRow& row : o.rows) {
    // Ten glyphs give at least nine gaps, so the median and the widest gap below are always
    // defined.
    if (row.glyphs.size() < 10) continue;
    ++longRows;
    std::vector<double> gaps;
    double previous = row.glyphs[0].box.x + row.glyphs[0].box.width / 2.0;
    size_t widest = 0;
    for (size_t k = 1; k < row.glyphs.size(); ++k) {
      const double centre = row.glyphs[k].box.x + row.glyphs[k].box.width / 2.0;
      gaps.push_back(centre - previous);
      if (gaps.back() > gaps[widest]) widest = gaps.size() - 1;
      previous = centre;
    }
    if (gaps[widest] > 4.0 * median(gaps)) {
      // Gap k lies between glyphs k and k + 1; the split is halfway between their centres.
      const cv::Rect& a = row.glyphs[widest].box;
      const cv::Rect& b = row.glyphs[widest + 1].box;
      const double split = (a.x + a.width / 2.0 + b.x + b.width / 2.0) / 2.0;
      if (split > 0.25 * W && split < 0.75 * W) splits.push_back(split);
    }
  }
  // Of 20 long rows at least 8 must show a split, and of 6 at least 4. On a page 1600 pixels wide
  // the splits must also have a standard deviation below 128.
  return longRows >= 6 && splits.size() >= std::max(0.4 * longRows, 4.0) &&
         native_gcs::standardDeviation(splits) < 0.08 * W;
}

}  // namespace

std::vector<cv::Mat> cropCandidateRows(TextObservations& o) {
  // Widening has to come before the crops are set, or the glyphs it adds would be missing from
  // what the recogniser reads.
  if (!o.legacy) widenToColumnGlyphs(o);
  cv::Mat colour;
  cv::cvtColor(o.readingGray, colour, cv::COLOR_GRAY2BGR);
  const int W = o.page.cols, H = o.page.rows;
  const int m = o.legacy ? 12 : 10;
  std::vector<cv::Mat> crops;
  for (ObservedTextRow& row : o.rows) {
    const int x0 = std::max(0, row.left - m), y0 = std::max(0, row.top - m);
    const int x1 = std::min(row.right + m + 1, W);
    const int y1 = std::min(row.bottom + m + (o.legacy ? 0 : 1), H);
    row.crop = cv::Rect(x0, y0, x1 - x0, y1 - y0);
    // The crops are views into `colour`; OpenCV's reference counting keeps its pixels alive after
    // this function returns.
    crops.push_back(colour(row.crop));
  }
  return crops;
}

void keepRecognizedRows(TextObservations& o, const std::vector<RecognizedTextRow>& recognitions,
                        double recognitionSeconds) {
  const size_t candidates = o.rows.size();
  std::vector<ObservedTextRow> kept;
  for (size_t i = 0; i < candidates; ++i) {
    // Works on a copy, because the bands of later rows still look at their neighbours in `o.rows`,
    // which must stay complete until the loop ends.
    ObservedTextRow row = o.rows[i];
    // Too few recognitions raise std::out_of_range here.
    row.recognition = recognitions.at(i);
    if (observeRow(o, i, row)) kept.push_back(std::move(row));
  }
  o.rows = std::move(kept);

  std::vector<GuidedGlyph> guided;
  // The id is the index among the kept rows, so this must follow the replacement of `o.rows`; the
  // results are handed back to their rows by that id.
  for (size_t r = 0; r < o.rows.size(); ++r)
    for (const ObservedGlyph& glyph : o.rows[r].glyphs)
      guided.push_back({static_cast<int>(r), glyph.character, glyph.box, 0});
  const Clock::time_point matchStart = Clock::now();
  if (!guided.empty()) {
    for (const GlyphMeasurement& m :
         measureGeometryGlyphs(o.legacy ? o.readingGray : o.page, guided)) {
      if (m.found) o.rows[static_cast<size_t>(m.id)].measurements.push_back(m);
    }
  }
  const double matchingSeconds = std::chrono::duration<double>(Clock::now() - matchStart).count();
  if (native_spread::environmentFlag("QUENDAL_BOOKSCAN_PROFILE")) {
    std::ostringstream line;
    line << "BOOKSCAN_OBSERVATIONS legacy=" << (o.legacy ? 1 : 0) << " rows=" << candidates
         << " glyphs=" << guided.size() << " recognition_s=" << recognitionSeconds
         << " matching_s=" << matchingSeconds << '\n';
    std::clog << line.str();
  }
  addFontPoints(o);
  if (o.legacy) o.multicolumn = hasTwoColumns(o);
}

// The time measured covers the recogniser alone, not the cropping.
void TextObservations::observe(TextRecognizer& recognizer) {
  const std::vector<cv::Mat> crops = cropCandidateRows(*this);
  const Clock::time_point start = Clock::now();
  const std::vector<RecognizedTextRow> recognitions = recognizer.recognize(crops);
  keepRecognizedRows(*this, recognitions,
                     std::chrono::duration<double>(Clock::now() - start).count());
}

}  // namespace quendal::bookscan::native_observation
