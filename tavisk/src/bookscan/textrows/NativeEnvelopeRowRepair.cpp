#include "bookscan/textrows/NativeEnvelopeRowRepair.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/textrows/SourceRowMeasurement.h"

namespace quendal::bookscan {
namespace {

constexpr const char* kNativeRepairMethod = "native-envelope-row-repair-v1";
constexpr std::array<double, 4> kNativeRepairStrengths = {1.0, 0.5, 0.25, 0.125};

struct NativeRepairRow {
  double top = 0, bottom = 0;
  double minX = 0, maxX = 0;
  SourceRowShape shape;
  bool marked = false;
};

std::string retainedNativeRepair(const char* why) {
  // Appended in place: GCC 12 warns (falsely) about the chained operator+ in some unity batches.
  std::string text = kNativeRepairMethod;
  text.append(" retained: ").append(why);
  return text;
}

// A long row with enough glyphs that is bowed or tilted, but not so badly that its measurement
// is in doubt.
NativeRepairRow measuredRepairRow(const SourceRow& row, int width) {
  NativeRepairRow repair;
  repair.top = row.top;
  repair.bottom = row.bottom;
  repair.minX = width;
  repair.maxX = 0;
  std::vector<std::vector<cv::Point2d>> points;
  for (const SourceRowGlyph& glyph : row.glyphs) {
    for (const cv::Point2d& p : glyph.sourcePoints) {
      repair.minX = std::min(repair.minX, p.x);
      repair.maxX = std::max(repair.maxX, p.x);
    }
    points.push_back(glyph.sourcePoints);
  }
  repair.shape = measureSourceRowShape(points);
  const double perThousand = width / 1000.0;
  const SourceRowShape& s = repair.shape;
  repair.marked = row.glyphs.size() >= 8 && repair.maxX - repair.minX > 0.4 * width &&
                  (s.bow > 3 * perThousand || s.tiltDegrees > 0.75) && s.bow < 16 * perThousand &&
                  s.tiltDegrees < 3.5;
  return repair;
}

// 1 over the row's ink, fading smoothly to 0 at the page's left and right edges.
double rowShiftTaper(const NativeRepairRow& row, double x, int width) {
  if (x >= row.minX && x <= row.maxX) return 1;
  double rho = x < row.minX ? x / std::max(row.minX, 1.0)
                            : (width - 1 - x) / std::max(width - 1 - row.maxX, 1.0);
  rho = std::clamp(rho, 0.0, 1.0);
  return (3 - 2 * rho) * rho * rho;
}

// Knots of one column: source rows (A) and where they land in the output (B). Marked rows move
// by the shift that cancels their fitted deviation from their level at centreX.
void columnKnots(const std::vector<NativeRepairRow>& rows, double x, int width, int height,
                 double strength, std::vector<double>& source, std::vector<double>& output) {
  source.assign(1, 0.0);
  output.assign(1, 0.0);
  for (const NativeRepairRow& row : rows) {
    double shift = 0;
    if (row.marked) {
      const SourceRowShape& s = row.shape;
      const double t = std::clamp((x - s.centreX) / s.halfSpan, -1.0, 1.0);
      shift = -(s.quadratic * t * t + s.linear * t) * strength * rowShiftTaper(row, x, width);
    }
    source.push_back(row.top);
    source.push_back(row.bottom);
    output.push_back(row.top + shift);
    output.push_back(row.bottom + shift);
  }
  source.push_back(height - 1);
  output.push_back(height - 1);
}

// Every gap keeps its order and is neither squeezed below a quarter nor stretched beyond three
// times its height.
bool knotGapsHold(const std::vector<double>& source, const std::vector<double>& output) {
  for (size_t j = 0; j + 1 < source.size(); ++j) {
    const double a = source[j + 1] - source[j], b = output[j + 1] - output[j];
    if (a <= 0 || b < 0.25 * a || b > 3 * a) return false;
  }
  return true;
}

void fillFieldColumn(cv::Mat& field, int k, int height, const std::vector<double>& source,
                     const std::vector<double>& output) {
  const int n = field.rows;
  const float x = static_cast<float>(k / 128.0 - 1);
  size_t j = 1;
  for (int r = 0; r < n; ++r) {
    const double y = static_cast<double>(r) / (n - 1) * (height - 1);
    while (j + 1 < output.size() && output[j] < y) ++j;
    const double f = std::clamp((y - output[j - 1]) / (output[j] - output[j - 1]), 0.0, 1.0);
    const double ySource = source[j - 1] + f * (source[j] - source[j - 1]);
    field.at<cv::Vec2f>(r, k) = {x, static_cast<float>(2 * ySource / (height - 1) - 1)};
  }
}

// The field at one strength, or empty when a column breaks the gap check.
cv::Mat repairFieldAtStrength(const std::vector<NativeRepairRow>& rows, cv::Size size,
                              double strength) {
  cv::Mat field(std::min(2 * size.height + 1, kNativeRepairMaxFieldRows), kNativeRepairFieldColumns,
                CV_32FC2);
  std::vector<double> source, output;
  for (int k = 0; k < kNativeRepairFieldColumns; ++k) {
    throwIfStopped();
    const double x = (size.width - 1) * k / 256.0;
    columnKnots(rows, x, size.width, size.height, strength, source, output);
    if (!knotGapsHold(source, output)) return {};
    fillFieldColumn(field, k, size.height, source, output);
  }
  return field;
}

}  // namespace

TextGeometryCorrection repairNativeEnvelopeRows(const cv::Mat& page) {
  TextGeometryCorrection result;
  result.reason = retainedNativeRepair("insufficient independent rows");
  if (page.empty() || page.type() != CV_8UC3 || page.cols < 600) return result;
  const cv::Mat identity = identitySourceRowGrid();
  const std::vector<SourceRow> measured = measureSourceRows(page, identity, identity);
  if (measured.size() < 10) return result;

  std::vector<NativeRepairRow> rows;
  for (const SourceRow& row : measured) rows.push_back(measuredRepairRow(row, page.cols));
  const auto anyMarked = [&] {
    return std::any_of(rows.begin(), rows.end(), [](const NativeRepairRow& r) { return r.marked; });
  };
  if (!anyMarked()) {
    result.reason = retainedNativeRepair("no independently bad long row");
    return result;
  }
  // Rows this close cannot be moved apart safely: neither is repaired.
  for (size_t i = 1; i < rows.size(); ++i)
    if (rows[i].top <= rows[i - 1].bottom + 2) rows[i - 1].marked = rows[i].marked = false;
  // With every mark gone the field would be the identity: nothing was repaired, so nothing may
  // be adopted and reported as a correction.
  if (!anyMarked()) {
    result.reason = retainedNativeRepair("no independently bad long row");
    return result;
  }

  for (const double strength : kNativeRepairStrengths) {
    cv::Mat field = repairFieldAtStrength(rows, page.size(), strength);
    if (field.empty()) continue;
    const int corrected = static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [](const NativeRepairRow& r) { return r.marked; }));
    result.applied = result.localApplied = true;
    result.localCorrectedRows = corrected;
    result.correction = std::move(field);
    result.reason = std::string(kNativeRepairMethod) + " corrected=" + std::to_string(corrected) +
                    " strength=" + std::to_string(strength) +
                    "; native source glyph envelopes; printed cores translate rigidly; unchanged "
                    "measured rows anchored";
    return result;
  }
  result.reason = retainedNativeRepair("no monotone inter-row gap");
  return result;
}

}  // namespace quendal::bookscan
