/*
 * Samples the ink of each text row in frame pixels, then searches for band gains under which the
 * vertical field does not noticeably tilt or bend that ink. buildInkGuardInput gathers bands,
 * glyph points and field coefficients into an InkGuardInput, which writeInkGuardInput can store
 * and solveV5InkGuard consumes. The solver computes each point's displacement once, then
 * alternates between building a profile and measuring the bands under it, halving the gain of
 * those that fail. If the pass limit is reached, the gain becomes 0 everywhere.
 */
#include "bookscan/native/v5/InkGuard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/native/gcs/GcsFeatures.h"
#include "bookscan/native/v5/InkGainProfile.h"
#include "bookscan/native/v5/V5FieldBasis.h"
#include "bookscan/native/v5/V5FieldSolve.h"

namespace quendal::bookscan::native_observation {
namespace {

constexpr double kMinContrastThreshold = 25.0;
constexpr size_t kMinGlyphInk = 8;
constexpr double kMinGlyphHeightShare = 0.82;
constexpr double kBandMargin = 3.0;

bool clearlyMeasured(const GlyphMeasurement& m) { return m.ncc >= 0.95 && m.mse <= 0.025; }

// Takes the 0.9 quantile as paper and the 0.05 quantile as ink, so single extreme pixels hardly
// count. The box is clipped first because OpenCV rejects a region reaching outside the image.
double boxContrast(const cv::Mat& page, const cv::Rect& box) {
  const cv::Mat region = page(box & cv::Rect(0, 0, page.cols, page.rows));
  return grayQuantile(region, 0.9) - grayQuantile(region, 0.05);
}

}  // namespace

double grayQuantile(const cv::Mat& region, double q) {
  std::array<long long, 256> histogram{};
  for (int r = 0; r < region.rows; ++r) {
    const uchar* p = region.ptr<uchar>(r);
    for (int c = 0; c < region.cols; ++c) ++histogram[p[c]];
  }
  const long long n = static_cast<long long>(region.total());
  const double rank = (n - 1) * q;
  // Returns the k-th smallest grey value, counting from 0. For pixels 10, 20, 30, 40 and q = 0.5
  // the rank is 1.5, so values 20 and 30 are blended to 25.
  auto valueAt = [&](long long k) {
    long long cumulative = 0;
    for (int v = 0; v < 256; ++v) {
      cumulative += histogram[v];
      if (cumulative > k) return v;
    }
    return 255;
  };
  const int lo = valueAt(static_cast<long long>(std::floor(rank)));
  const int hi = valueAt(static_cast<long long>(std::ceil(rank)));
  return lo + (rank - std::floor(rank)) * (hi - lo);
}

InkGuardInput buildInkGuardInput(const TextObservations& o, const cv::FileNode& fields) {
  const double sx = static_cast<double>(o.frameWidth) / o.page.cols;
  const double sy = static_cast<double>(o.frameHeight) / o.page.rows;
  std::vector<double> contrasts;
  for (const ObservedTextRow& row : o.rows) {
    for (const GlyphMeasurement& m : row.measurements) {
      if (clearlyMeasured(m)) contrasts.push_back(boxContrast(o.page, m.box));
    }
  }
  InkGuardInput input;
  input.width = o.frameWidth;
  input.height = o.frameHeight;
  input.x_knots = native_spread::readNumericArray(fields["x_knots"]);
  input.y_knots = native_spread::readNumericArray(fields["y_knots"]);
  input.x = appliedCoefficients(fields["x"]);
  input.y = appliedCoefficients(fields["y"]);
  // Half the median contrast of the well-matched glyphs, but at least 25: a median of 120 gives
  // 60, a median of 40 gives 25 rather than 20.
  input.raw_contrast_threshold =
      contrasts.empty()
          ? kMinContrastThreshold
          : std::max(0.5 * native_gcs::quantile(contrasts, 0.5), kMinContrastThreshold);
  const double lastRow = o.frameHeight - 1.0;
  for (const ObservedTextRow& row : o.rows) {
    std::vector<std::vector<std::pair<double, double>>> lists;
    std::vector<double> heights;
    for (const ObservedGlyph& glyph : row.centredGlyphs) {
      const cv::Rect box = glyph.box & cv::Rect(0, 0, o.page.cols, o.page.rows);
      if (box.empty() || boxContrast(o.page, box) < input.raw_contrast_threshold) continue;
      std::vector<std::pair<double, double>> points;
      double top = 0.0, bottom = 0.0;
      for (int py = 0; py < box.height; ++py) {
        const uchar* ink = o.ink.ptr<uchar>(box.y + py) + box.x;
        for (int px = 0; px < box.width; ++px) {
          if (!ink[px]) continue;
          // Pixel centres are scaled, not pixel indices: with sy = 2, page row 10 lands on 2 *
          // 10.5 - 0.5 = 20.5, midway between the two frame rows it covers.
          const double Y = sy * (py + box.y + 0.5) - 0.5;
          if (points.empty()) top = bottom = Y;
          top = std::min(top, Y);
          bottom = std::max(bottom, Y);
          points.emplace_back(sx * (px + box.x + 0.5) - 0.5, Y);
        }
      }
      if (points.size() < kMinGlyphInk) continue;
      lists.push_back(std::move(points));
      heights.push_back(bottom - top + 1.0);
    }
    if (!lists.empty()) {
      const double median = native_gcs::quantile(heights, 0.5);
      std::vector<std::vector<std::pair<double, double>>> tall;
      for (size_t k = 0; k < lists.size(); ++k) {
        // Short glyphs are dropped, as their bottoms may not sit on the baseline. With a median
        // height of 30, a glyph needs at least 24.6 rows to stay.
        if (heights[k] >= kMinGlyphHeightShare * median) tall.push_back(std::move(lists[k]));
      }
      lists = std::move(tall);
    }
    InkGuardRow band;
    // With fewer than three usable glyphs the band comes from the row's own limits and carries no
    // glyphs, so solveV5InkGuard never measures it. The bottom is exclusive: bottom - 0.5 is the
    // centre of the last row inside.
    if (lists.size() < 3) {
      band.lo = sy * (row.top + 0.5) - 0.5 - kBandMargin;
      band.hi = sy * (row.bottom - 0.5) - 0.5 + kBandMargin;
    } else {
      band.lo = std::numeric_limits<double>::infinity();
      band.hi = -std::numeric_limits<double>::infinity();
      for (const auto& list : lists) {
        for (const auto& p : list) {
          band.lo = std::min(band.lo, p.second);
          band.hi = std::max(band.hi, p.second);
        }
      }
      band.lo -= kBandMargin;
      band.hi += kBandMargin;
      band.glyphs = std::move(lists);
    }
    // The margin can push a band past the page edge, and solveV5InkGuard rejects bands outside 0
    // to height - 1.
    band.lo = std::clamp(band.lo, 0.0, lastRow);
    band.hi = std::clamp(band.hi, 0.0, lastRow);
    input.rows.push_back(std::move(band));
  }
  return input;
}

cv::FileStorage& writeInkGuardInput(const InkGuardInput& input, cv::FileStorage& document) {
  document << "width" << input.width << "height" << input.height;
  native_spread::writeNumberList(document, "x_knots", input.x_knots);
  native_spread::writeNumberList(document, "y_knots", input.y_knots);
  native_spread::writeNumberList(document, "x", input.x);
  native_spread::writeNumberList(document, "y", input.y);
  document << "raw_contrast_threshold" << input.raw_contrast_threshold;
  document << "rows"
           << "[";
  // Rows without glyphs are written too, with an empty list, because their lo and hi still shape
  // the gain profile.
  for (const InkGuardRow& row : input.rows) {
    document << "{"
             << "lo" << row.lo << "hi" << row.hi << "glyphs"
             << "[";
    for (const auto& glyph : row.glyphs) {
      document << "[";
      for (const auto& [x, y] : glyph) document << "[" << x << y << "]";
      document << "]";
    }
    document << "]"
             << "}";
  }
  document << "]";
  return document;
}

}  // namespace quendal::bookscan::native_observation

namespace quendal::bookscan {
namespace {

constexpr int kMaxGuardSide = 32766;
constexpr int kMaxFailingPasses = 12;
// The parabola in measureBandBaseline has three coefficients, and its fit throws on fewer points.
constexpr size_t kMinMeasuredGlyphs = 3;

struct Baseline {
  double tilt = 0.0;
  double curvature = 0.0;  // per mille of the page width
};

// Scales the bow to the page width so that one limit fits all page sizes: 3 pixels on a width of
// 3000 is 1 per mille. Empty gains measure the ink uncorrected.
Baseline measured(const InkBand& band, const InkGains& gains, double width) {
  const auto [tilt, curvature] = measureBandBaseline(band, gains.knots, gains.values);
  return {tilt, curvature * 1000.0 / width};
}

}  // namespace

void solveV5InkGuard(const native_observation::InkGuardInput& input, cv::FileStorage& guard) {
  const int w = input.width;
  const int h = input.height;
  // The coefficient counts must be exact because the tap loop indexes these arrays without further
  // checks. Only the horizontal field may be absent.
  if (w < 2 || w > kMaxGuardSide || h < 2 || h > kMaxGuardSide ||
      !isValidFieldKnots(input.x_knots, kV5ColumnFunctions, w - 1.0) ||
      !isValidFieldKnots(input.y_knots, kV5RowFunctions, h - 1.0) ||
      !(input.x.empty() || (input.x.size() == kV5ColumnFunctions && allFinite(input.x))) ||
      input.y.size() != kV5VerticalCoefficients || !allFinite(input.y)) {
    throw std::runtime_error("Invalid V5 ink guard inputs");
  }
  // The floor keeps the division by t in buildInkGains defined when all coefficients are 0.
  double t = 1e-6;
  for (double c : input.y) t = std::max(t, std::abs(c));

  std::vector<InkBand> bands;
  for (const native_observation::InkGuardRow& row : input.rows) {
    // The condition is phrased as a negated range so that NaN limits are rejected as well; the tap
    // check below works the same way.
    if (!(row.lo >= 0.0 && row.lo <= row.hi && row.hi <= h - 1.0)) {
      throw std::runtime_error("Invalid ink band");
    }
    InkBand band;
    band.lo = row.lo;
    band.hi = row.hi;
    for (const auto& points : row.glyphs) {
      std::vector<InkTap> taps;
      for (const auto& [x, y] : points) {
        if (!(x >= -0.5 && x <= w - 0.5 && y >= -0.5 && y <= h - 0.5)) {
          throw std::runtime_error("Invalid ink tap");
        }
        const CubicBasisDerivative bx = cubicBasisWithDerivative(input.x_knots, x);
        const CubicBasisDerivative by = cubicBasisWithDerivative(input.y_knots, y);
        // Four column and four row functions contribute at a point, hence 16 coefficients, stored
        // with the row index running fastest. Both fields are evaluated at the unshifted x, which
        // matches composeV5Fields, where the vertical field is taken at the source column.
        double v = 0.0;
        double shift = 0.0;
        for (int a = 0; a < 4; ++a) {
          for (int b = 0; b < 4; ++b) {
            v += bx.values[a] * by.values[b] *
                 input.y[(bx.first + a) * kV5RowFunctions + by.first + b];
          }
          if (!input.x.empty()) shift += bx.values[a] * input.x[bx.first + a];
        }
        taps.push_back({x + shift, y, v});
      }
      if (!taps.empty()) band.glyphs.push_back(std::move(taps));
    }
    if (band.glyphs.size() >= kMinMeasuredGlyphs) {
      const Baseline base = measured(band, {}, w);
      band.baseTilt = base.tilt;
      band.baseCurvature = base.curvature;
    }
    bands.push_back(std::move(band));
  }

  int passes = 0;
  bool passed = false;
  InkGains gains;
  for (;;) {
    // The whole profile is rebuilt on each pass, since lowering one band can also lower its
    // neighbours through merging and the slope limit.
    gains = buildInkGains(bands, h, t);
    bool anyFailed = false;
    for (InkBand& band : bands) {
      if (band.glyphs.size() < kMinMeasuredGlyphs) continue;
      const Baseline now = measured(band, gains, w);
      // A band may worsen slightly or stay under an absolute limit, whichever is looser: a base
      // tilt of 0.05 degrees allows 0.3, a base of 0.5 allows 0.6.
      const bool fails = now.tilt > std::max(band.baseTilt + 0.1, 0.3) ||
                         now.curvature > std::max(band.baseCurvature + 0.25, 1.0);
      if (!fails) continue;
      anyFailed = true;
      // The gain goes 1, 0.5, 0.25, 0.125 and then 0, so a band's fourth failure switches its
      // correction off.
      band.gain *= 0.5;
      if (band.gain < 0.125) band.gain = 0.0;
    }
    if (!anyFailed) {
      passed = true;
      break;
    }
    // At the twelfth failing pass all bands drop to 0, including those that passed, and the
    // profile is rebuilt so that the written gains agree with the fallback flag.
    if (++passes >= kMaxFailingPasses) {
      for (InkBand& band : bands) band.gain = 0.0;
      gains = buildInkGains(bands, h, t);
      break;
    }
  }
  native_spread::writeNumberList(guard, "gain_knots", gains.knots);
  native_spread::writeNumberList(guard, "gain_values", gains.values);
  guard << "image_confidence_gate_passed" << (passed ? 1 : 0);
  guard << "page_y_fallback" << (passed ? 0 : 1);
  guard << "backtrack_passes" << passes;
}

}  // namespace quendal::bookscan
