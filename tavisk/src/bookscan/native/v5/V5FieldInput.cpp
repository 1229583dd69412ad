/*
 * Filters the measured glyphs of a page and writes the survivors as points for the field fits. A
 * row must pass first, on its confidence and script; then each of its measurements must pass on
 * match quality, position and shape. Page coordinates are scaled to the frame before the position
 * and shape tests.
 */
#include "bookscan/native/v5/V5FieldInput.h"

#include <algorithm>
#include <cmath>

namespace quendal::bookscan::native_observation {
namespace {

constexpr double kMinRowConfidence = 0.9;
constexpr double kMinIdeographShare = 0.85;
constexpr double kMinCosine = 0.95;
constexpr double kMaxMse = 0.025;
constexpr double kMaxShapeDeviation = 0.2;

bool mostlyIdeographs(const ObservedTextRow& row) {
  const std::vector<uint32_t> points = trimmedCodePoints(rowText(row));
  // Empty text divides by 1 and gets the share 0, so the row is refused. Of 20 code points, 17
  // ideographs are just enough.
  const double n = points.empty() ? 1.0 : static_cast<double>(points.size());
  const auto c = std::count_if(points.begin(), points.end(),
                               [](uint32_t p) { return p >= 0x4E00 && p <= 0x9FFF; });
  return static_cast<double>(c) / n >= kMinIdeographShare;
}

// The frame diag(sx, sy) F with its columns normalised to unit length must be within 0.2 of the
// identity in every entry: a glyph rotated or sheared against the page axes fails.
bool uprightFrame(const GlyphFrame& f, double sx, double sy) {
  const double a00 = sx * f[0], a01 = sx * f[1], a10 = sy * f[2], a11 = sy * f[3];
  const double det = a00 * a11 - a01 * a10;
  // The entries compared belong to the inverse of the normalised frame. A shear a01 = 0.25 on a
  // unit diagonal has det 1 and gives the entry -0.25, which is refused. det must not be zero
  // here; the caller tests its sign first.
  const double a0 = std::hypot(a00, a10);
  const double a1 = std::hypot(a01, a11);
  // diag(a0, a1) A^-1 - I
  const double e[4] = {a0 * a11 / det - 1.0, -a0 * a01 / det, -a1 * a10 / det,
                       a1 * a00 / det - 1.0};
  return std::all_of(std::begin(e), std::end(e),
                     [](double v) { return std::abs(v) <= kMaxShapeDeviation; });
}

int32_t slotOf(const ObservedTextRow& row, const GlyphMeasurement& m) {
  for (const ObservedGlyph& glyph : row.glyphs) {
    if (glyph.character == m.codePoint && glyph.box == m.box) return glyph.slot;
  }
  // A glyph without a slot is still written: the horizontal fit drops negative slots, while the
  // vertical fit uses only the position.
  return -1;
}

}  // namespace

cv::FileStorage& writeFieldInput(const TextObservations& observations, cv::FileStorage& document) {
  const int w = observations.frameWidth;
  const int h = observations.frameHeight;
  const double sx = static_cast<double>(w) / observations.page.cols;
  const double sy = static_cast<double>(h) / observations.page.rows;
  document << "width" << w << "height" << h << "multicolumn" << (observations.multicolumn ? 1 : 0);
  document << "glyphs"
           << "[";
  for (size_t i = 0; i < observations.rows.size(); ++i) {
    const ObservedTextRow& row = observations.rows[i];
    if (row.recognition.confidence < kMinRowConfidence || !mostlyIdeographs(row)) continue;
    for (size_t j = 0; j < row.measurements.size(); ++j) {
      const GlyphMeasurement& m = row.measurements[j];
      if (m.ncc < kMinCosine || m.mse > kMaxMse) continue;
      const GlyphFrame frame = glyphFrame(m);
      const cv::Point2d centre = glyphCentre(m, frame);
      // Pixel centres sit at whole numbers, so the scaling is done about the pixel corner. With sx
      // = 0.5 a centre at 9.5 goes to 10 * 0.5 - 0.5 = 4.5.
      const double x = (centre.x + 0.5) * sx - 0.5;
      const double y = (centre.y + 0.5) * sy - 0.5;
      const double det = sx * sy * (frame[0] * frame[3] - frame[1] * frame[2]);
      // The negated form also refuses NaN, and det > 0 must hold before uprightFrame divides by
      // it.
      if (!(det > 0.0 && x > 2.0 && x < w - 3.0 && y > 2.0 && y < h - 3.0)) continue;
      if (!uprightFrame(frame, sx, sy)) continue;
      document << "{";
      document << "row" << static_cast<int>(i);
      document << "slot" << slotOf(row, m);
      document << "x" << x << "y" << y;
      // The choice depends only on the two indices, so it is the same on each run, and it moves
      // from row to row: measurements 0, 5, 10 in row 0, but 3, 8, 13 in row 1.
      document << "holdout" << ((2 * i + j) % 5 == 0 ? 1 : 0);
      document << "}";
    }
  }
  document << "]";
  return document;
}

}  // namespace quendal::bookscan::native_observation
