/*
 * Finds the text rows of a page as chains of points about 25 columns apart. The glyph mask is cut
 * into overlapping vertical strips, the ink peaks of each strip give row positions, and tracks
 * link these from left to right. Strips have to be visited in rising x, because gaps and slopes
 * are measured from a track's last points. Too few glyphs or a column gutter give no rows, and
 * only the gutter sets the message. Baseline tracks are also merged across gaps and may be shorter
 * than centre rows.
 */
#include "bookscan/textrows/TextRows.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "bookscan/pixels/PixelStatistics.h"
#include "bookscan/textrows/GlyphMask.h"

namespace quendal::bookscan {
namespace {

// The strip positions and gutter ranges below are plain column numbers for this width.
constexpr int kTextRowPageWidth = 1000;

struct GlyphMaskOfPage {
  cv::Mat mask;  // CV_32F, 1 on glyph-sized components
  std::vector<double> heights;
};

GlyphMaskOfPage textRowGlyphMask(const cv::Mat& page) {
  GlyphMaskOfPage result;
  labelGlyphLikeComponents(page, result.heights).convertTo(result.mask, CV_32F);
  return result;
}

// Two columns of running text beside a blank gutter would be read as one row each, and any
// geometry fitted to those rows would be wrong.
class ColumnGutterVeto {
 public:
  // band_ is a view into the mask without the top and bottom 12 %, so a title or footer there
  // cannot fill a gutter. It is declared before profile_ and is ready when the column sums are
  // taken.
  ColumnGutterVeto(const cv::Mat& mask, double glyphHeight)
      : band_(
            mask.rowRange(static_cast<int>(0.12 * mask.rows), static_cast<int>(0.88 * mask.rows))),
        glyphHeight_(glyphHeight) {
    cv::reduce(band_, profile_, 0, cv::REDUCE_SUM, CV_64F);
    const double* p = profile_.ptr<double>(0);
    const int from = std::min(150, band_.cols), to = std::min(850, band_.cols);
    // A column counts as blank at up to 3 % of the median ink of the middle columns: a median of
    // 200 allows 6 pixels. The floor of 1 tolerates a stray pixel on sparse pages.
    gap_ = std::max(0.03 * percentile(std::vector<double>(p + from, p + to), 0.5), 1.0);
  }

  bool vetoes() const {
    const double* p = profile_.ptr<double>(0);
    int runStart = -1;
    // Column 800 is visited only to close a blank run that reaches the end of the range.
    for (int c = 200; c <= 800; ++c) {
      if (c < 800 && p[c] <= gap_) {
        if (runStart < 0) runStart = c;
        continue;
      }
      if (runStart < 0) continue;
      // A wide gap alone is not a gutter; the 160 columns on both sides must hold text, which
      // spares margins and indents.
      if (c - runStart >= 35 && hasRunningText(runStart - 160, runStart) &&
          hasRunningText(c, c + 160))
        return true;
      runStart = -1;
    }
    return false;
  }

 private:
  bool hasRunningText(int from, int to) const {
    from = std::max(from, 0);
    to = std::min(to, band_.cols);
    if (to - from < 25) return false;
    const double* p = profile_.ptr<double>(0);
    // Text has to show in both directions: at least 25 inked columns and enough inked pixel rows.
    // A band 1000 rows high needs 80 of them, and below 500 the minimum of 40 applies.
    const double inkColumn = std::max(4.0 * gap_, 3.0);
    if (std::count_if(p + from, p + to, [&](double v) { return v > inkColumn; }) < 25) return false;
    const double inkRow = std::max(0.4 * glyphHeight_, 4.0);
    int rows = 0;
    for (int y = 0; y < band_.rows; ++y) {
      const float* m = band_.ptr<float>(y);
      if (std::accumulate(m + from, m + to, 0.0) >= inkRow) ++rows;
    }
    return rows >= std::max(40, static_cast<int>(0.08 * band_.rows));
  }

  cv::Mat band_;
  cv::Mat profile_;
  double glyphHeight_;
  double gap_ = 1.0;
};

// The row positions of one strip: the peaks of its smoothed ink profile, at least one glyph
// apart, each as its centroid or its 88 % cumulative-ink row.
std::vector<double> stripRowPositions(const cv::Mat& strip, double glyphHeight, bool baseline) {
  cv::Mat raw, smooth;
  cv::reduce(strip, raw, 1, cv::REDUCE_SUM);
  cv::GaussianBlur(raw, smooth, cv::Size(1, 17), 0, 2.0, cv::BORDER_REFLECT);
  const int h = raw.rows;
  // The sums form a single continuous column, so the pointer to row 0 can be indexed down all
  // rows.
  const float* r = raw.ptr<float>(0);
  const float* s = smooth.ptr<float>(0);
  std::vector<int> peaks;
  for (int y = 1; y + 1 < h; ++y) {
    // Strict on one side only, so a flat top yields one peak, at its first row.
    if (!(s[y] > s[y - 1] && s[y] >= s[y + 1])) continue;
    // Each side is followed down to its lowest value until something higher than the peak appears.
    // The peak must rise 1.6 above the higher of the two valleys: 10 between 3 and 9 rises only 1
    // and is dropped.
    double left = s[y], right = s[y];
    for (int k = y - 1; k >= 0 && s[k] <= s[y]; --k) left = std::min(left, double(s[k]));
    for (int k = y + 1; k < h && s[k] <= s[y]; ++k) right = std::min(right, double(s[k]));
    if (s[y] - std::max(left, right) >= 1.6) peaks.push_back(y);
  }
  // Strongest first, so a weaker peak too close to an accepted one gives way. A glyph height of 20
  // asks for 22 rows between peaks.
  std::stable_sort(peaks.begin(), peaks.end(), [&](int a, int b) { return s[a] > s[b]; });
  const int separation = std::max(12, static_cast<int>(1.1 * glyphHeight));
  std::vector<int> accepted;
  for (int y : peaks)
    if (std::none_of(accepted.begin(), accepted.end(),
                     [&](int a) { return std::abs(a - y) < separation; }))
      accepted.push_back(y);
  std::sort(accepted.begin(), accepted.end());

  std::vector<double> positions;
  for (int y0 : accepted) {
    const int lo = std::max(0, static_cast<int>(y0 - 0.45 * glyphHeight));
    const int hi = std::min(static_cast<int>(y0 + 0.45 * glyphHeight + 1), h);
    double mass = 0, moment = 0;
    for (int y = lo; y < hi; ++y) {
      mass += s[y];
      moment += y * double(s[y]);
    }
    if (mass <= 15) continue;
    if (!baseline) {
      positions.push_back(moment / mass);
      continue;
    }
    // The baseline uses unsmoothed ink in a wider window. Descenders hold little of the ink, so
    // the row where 88 % is reached stays near the foot of the letters.
    const int lo2 = std::max(0, static_cast<int>(y0 - 0.7 * glyphHeight));
    const int hi2 = std::min(static_cast<int>(y0 + 0.7 * glyphHeight + 1), h);
    const double total = std::accumulate(r + lo2, r + hi2, 0.0);
    double running = 0;
    int row = hi2 - 1;
    for (int y = lo2; y < hi2; ++y) {
      running += r[y];
      if (running >= 0.88 * total) {
        row = y;
        break;
      }
    }
    positions.push_back(row);
  }
  std::sort(positions.begin(), positions.end());
  return positions;
}

// Continues every active track with this strip's nearest free position and opens tracks for
// the rest. A track stays open through three strips without a sample and closes at the fourth,
// so it can bridge at most two missing strips; the baseline merge joins wider gaps.
void extendTextRowTracks(double x, const std::vector<double>& positions, double glyphHeight,
                         TextRows& active, TextRows& finished) {
  // A position serves one track only, and tracks earlier in the list choose first.
  std::vector<bool> taken(positions.size(), false);
  const double tolerance = std::max(0.65 * glyphHeight, 10.0);
  TextRows surviving;
  for (TextRow& track : active) {
    const cv::Point2d last = track.back();
    if (x - last.x > 75) {
      finished.push_back(std::move(track));
      continue;
    }
    double predicted = last.y;
    if (track.size() >= 3) {
      const cv::Point2d third = track[track.size() - 3];
      // The slope spans the last two steps and is held to 0.3 so that one bad sample cannot throw
      // the prediction far off. A slope of 0.1 over 25 columns moves it by 2.5 rows.
      predicted += std::clamp((last.y - third.y) / (last.x - third.x), -0.3, 0.3) * (x - last.x);
    }
    int best = -1;
    for (size_t i = 0; i < positions.size(); ++i) {
      const double distance = std::abs(positions[i] - predicted);
      if (taken[i] || distance >= tolerance) continue;
      if (best < 0 || distance < std::abs(positions[size_t(best)] - predicted))
        best = static_cast<int>(i);
    }
    if (best >= 0) {
      track.emplace_back(x, positions[size_t(best)]);
      taken[size_t(best)] = true;
    }
    surviving.push_back(std::move(track));
  }
  for (size_t i = 0; i < positions.size(); ++i)
    if (!taken[i]) surviving.push_back({cv::Point2d(x, positions[i])});
  active = std::move(surviving);
}

// Joins baseline fragments that a gap of up to 100 columns split, where the second fragment starts
// on the first one's extrapolated end.
void mergeBaselineFragments(TextRows& tracks, double glyphHeight) {
  const double tolerance = std::max(0.4 * glyphHeight, 6.0);
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t p = 0; p < tracks.size() && !merged; ++p) {
      for (size_t q = 0; q < tracks.size() && !merged; ++q) {
        if (p == q) continue;
        TextRow& first = tracks[p];
        const cv::Point2d end = first.back();
        const double d = tracks[q].front().x - end.x;
        if (d <= 0 || d > 100) continue;
        double slope = 0;
        if (first.size() >= 3) {
          const cv::Point2d third = first[first.size() - 3];
          slope = std::clamp((end.y - third.y) / (end.x - third.x), -0.15, 0.15);
        }
        if (std::abs(tracks[q].front().y - (end.y + slope * d)) > tolerance) continue;
        // The second fragment starts to the right of the first one's end, so x keeps rising within
        // the joined row.
        first.insert(first.end(), tracks[q].begin(), tracks[q].end());
        tracks.erase(tracks.begin() + static_cast<std::ptrdiff_t>(q));
        // The erase shifts the tracks and invalidates first, so both loops stop and the search
        // starts again. Each merge removes one track, which makes the outer loop end.
        merged = true;
      }
    }
  }
}

TextRows keepTextRowsLongerThan(TextRows rows, size_t samples, double span) {
  std::erase_if(rows, [&](const TextRow& row) {
    return row.size() < samples || row.back().x - row.front().x < span;
  });
  return rows;
}

}  // namespace

TextRows extractTextRows(const cv::Mat& page, std::string& message, bool baseline) {
  if (page.type() != CV_8UC3 || page.cols != kTextRowPageWidth || page.rows < 3)
    throw std::invalid_argument("Text rows need a BGR page 1000 columns wide");
  GlyphMaskOfPage glyphs = textRowGlyphMask(page);
  if (glyphs.heights.size() < 80) return {};
  const double glyphHeight = percentile(glyphs.heights, 0.5);
  if (ColumnGutterVeto(glyphs.mask, glyphHeight).vetoes()) {
    message = "Detected column gutter with running text on both sides";
    return {};
  }
  TextRows active, finished;
  // Centres run from 15 to 965. Inner strips are 37 columns wide and overlap their neighbours by
  // 12; the first is cut off at the page edge.
  for (int x = 15; x < 986; x += 25) {
    const cv::Mat strip =
        glyphs.mask.colRange(std::max(x - 18, 0), std::min(x + 19, kTextRowPageWidth));
    extendTextRowTracks(x, stripRowPositions(strip, glyphHeight, baseline), glyphHeight, active,
                        finished);
  }
  // Tracks still open after the last strip are complete rows too.
  for (TextRow& track : active) finished.push_back(std::move(track));
  if (!baseline) return keepTextRowsLongerThan(std::move(finished), 18, 600);
  // Fragments under 3 samples go before merging, so they cannot link unrelated rows. The final
  // limit comes after it, since pieces of 4 and 3 samples may pass only once joined.
  finished = keepTextRowsLongerThan(std::move(finished), 3, 0);
  mergeBaselineFragments(finished, glyphHeight);
  return keepTextRowsLongerThan(std::move(finished), 6, 125);
}

TextRows extractLongBaselineRows(const cv::Mat& page, std::string& message) {
  return keepTextRowsLongerThan(extractTextRows(page, message, true), 18, 600);
}

// Beyond its ends the row keeps its end value instead of extrapolating. The row must not be empty
// and its x must rise; then x lies strictly inside at the search, and next has a valid neighbour
// before it.
double rowYAt(const TextRow& row, double x) {
  if (x <= row.front().x) return row.front().y;
  if (x >= row.back().x) return row.back().y;
  const auto next = std::upper_bound(
      row.begin(), row.end(), x, [](double value, const cv::Point2d& p) { return value < p.x; });
  const cv::Point2d b = *next, a = *(next - 1);
  return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : a.y;
}

// An empty row counts as mean 0 and sorts with the rows at the top of the page.
bool rowMeanYLess(const TextRow& a, const TextRow& b) {
  const auto meanY = [](const TextRow& row) {
    double sum = 0;
    for (const cv::Point2d& p : row) sum += p.y;
    return row.empty() ? 0.0 : sum / static_cast<double>(row.size());
  };
  return meanY(a) < meanY(b);
}

}  // namespace quendal::bookscan
