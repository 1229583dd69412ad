/*
 * Finds text rows whose glyph strokes are smeared by the horizontal shear of the page's sampling
 * grid. For a reliable glyph, findShearRejectedRows inverts the grid at the glyph centre, derives
 * one shear from the grid and one from the raw field, and scores the source gradient along slanted
 * columns for both and for no shear. The shears come first because they decide whether the glyph
 * is examined and how wide its gradient crop must be. The helpers keep no state.
 */
#include "bookscan/glyphs/ShearShapeGuard.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

#include "bookscan/glyphs/GlyphRegistration.h"
#include "bookscan/pipeline/ProcessingControl.h"

namespace quendal::bookscan {

namespace {

constexpr int kGuardNewtonSteps = 8;

// Sum of squares over the squared sum: 1 when one column holds everything, 1/n when n columns
// share it equally. Totals {4, 0, 0, 0} give 1 and {1, 1, 1, 1} give 0.25. The 1e-9 floor makes a
// blank area score 0 instead of dividing by zero.
double guardConcentration(const std::vector<double>& totals) {
  double sum = 0.0, squares = 0.0;
  for (const double t : totals) {
    sum += t;
    squares += t * t;
  }
  return squares / std::max(sum * sum, 1e-9);
}

// Absolute central difference across the columns of the crop, its own edges reflected.
cv::Mat guardGradient(const cv::Mat& grayCrop) {
  cv::Mat source, gradient;
  grayCrop.convertTo(source, CV_32F);
  const cv::Mat kernel = (cv::Mat_<float>(1, 3) << -0.5f, 0.0f, 0.5f);
  cv::filter2D(source, gradient, CV_32F, kernel, cv::Point(-1, -1), 0.0, cv::BORDER_REFLECT_101);
  return cv::abs(gradient);
}

}  // namespace

cv::Vec2d sampleFieldBilinear(const cv::Mat& field, double x, double y, cv::Size pageSize) {
  const double gx = std::clamp(x * (field.cols - 1) / (pageSize.width - 1), 0.0, field.cols - 1.0);
  const double gy = std::clamp(y * (field.rows - 1) / (pageSize.height - 1), 0.0, field.rows - 1.0);
  // The cap at cols - 2 keeps j0 + 1 inside the field. With 5 columns and x on the last page
  // column, gx is 4, j0 is 3 and fx is 1, so the last node is read exactly. The field needs two
  // nodes or more each way.
  const int j0 = std::min(static_cast<int>(std::floor(gx)), field.cols - 2);
  const int i0 = std::min(static_cast<int>(std::floor(gy)), field.rows - 2);
  const double fx = gx - j0, fy = gy - i0;
  const auto& a = field.at<cv::Vec2f>(i0, j0);
  const auto& b = field.at<cv::Vec2f>(i0, j0 + 1);
  const auto& c = field.at<cv::Vec2f>(i0 + 1, j0);
  const auto& d = field.at<cv::Vec2f>(i0 + 1, j0 + 1);
  cv::Vec2d out;
  for (int k = 0; k < 2; ++k)
    out[k] = (1 - fy) * ((1 - fx) * a[k] + fx * b[k]) + fy * ((1 - fx) * c[k] + fx * d[k]);
  return out;
}

cv::Point2d sampleGridPixels(const cv::Mat& grid, double x, double y, cv::Size pageSize) {
  const cv::Vec2d uv = sampleFieldBilinear(grid, x, y, pageSize);
  return {(pageSize.width - 1) * (uv[0] + 1) / 2, (pageSize.height - 1) * (uv[1] + 1) / 2};
}

double strokeConcentration(cv::Size box, const cv::Mat& gradient, int originX, double shear,
                           int half) {
  const int w = box.width, h = box.height;
  const int firstRow = 1 + static_cast<int>(std::floor(0.18 * h));
  const int endRow = static_cast<int>(std::floor(0.82 * h));
  const double centre = (h - 1) / 2.0;
  std::vector<double> totals;
  // Half 0 ends where half 1 starts: a box 7 wide gives columns 0 to 2 and 3 to 6.
  for (int i = half * w / 2; i < (half + 1) * w / 2; ++i) {
    double total = 0.0;
    for (int r = firstRow; r < endRow; ++r)
      total += sampleBilinear(gradient, originX + i + (r - centre) * shear, r);
    totals.push_back(total);
  }
  return guardConcentration(totals);
}

double columnStrokeConcentration(int bandHeight, const cv::Mat& gradient, double centreRow,
                                 int first, int end, double shear) {
  const int firstRow = 1 + static_cast<int>(std::floor(0.12 * bandHeight));
  const int endRow = static_cast<int>(std::floor(0.88 * bandHeight));
  std::vector<double> totals;
  for (int column = first; column < end; ++column) {
    double total = 0.0;
    for (int r = firstRow; r < endRow; ++r)
      total += sampleBilinear(gradient, column + (r - centreRow) * shear, r);
    totals.push_back(total);
  }
  return guardConcentration(totals);
}

bool shearGuardExamines(double rawShear, double gridShear) {
  // The difference is a test of its own: 0.05 against 0.13 passes both limits but is skipped.
  return std::abs(rawShear) <= 0.08 && std::abs(gridShear) >= 0.12 &&
         std::abs(gridShear - rawShear) >= 0.1;
}

int shearGuardMargin(int boxHeight, double rawShear, double gridShear) {
  // A box 40 high with a largest shear of 0.16 gets ceil(6.4) + 3 = 10 columns.
  return static_cast<int>(
             std::ceil(boxHeight * std::max(std::abs(rawShear), std::abs(gridShear)))) +
         3;
}

std::vector<std::size_t> findShearRejectedRows(const cv::Mat& gray,
                                               const std::vector<GlyphRow>& rows,
                                               const std::vector<GlyphRowField>& rowFields,
                                               const cv::Mat& rawField, const cv::Mat& limitedGrid,
                                               const GlyphAtlas& atlas) {
  std::vector<std::size_t> rejected;
  const cv::Size page = gray.size();
  const int W = page.width, H = page.height;
  const auto grid = [&](double x, double y) { return sampleGridPixels(limitedGrid, x, y, page); };
  for (std::size_t a = 0; a < rows.size() && a < rowFields.size(); ++a) {
    throwIfStopped();
    if (rowFields[a].withheld || rowFields[a].shortGray) continue;
    for (const RowGlyph& g : rows[a].glyphs) {
      const int w = g.box.width, h = g.box.height;
      if (!reliableRowGlyph(g, atlas) || h < 20) continue;
      const cv::Point2d c(g.box.x + (w - 1) / 2.0, g.box.y + (h - 1) / 2.0);
      // Newton search for the output position whose grid sample is the glyph centre, started at
      // that centre.
      double f = c.x, e = c.y;
      for (int step = 0; step < kGuardNewtonSteps; ++step) {
        const cv::Point2d p = grid(f, e) - c;
        if (std::hypot(p.x, p.y) < 0.01) break;
        const cv::Point2d jf = grid(f + 0.5, e) - grid(f - 0.5, e);
        const cv::Point2d je = grid(f, e + 0.5) - grid(f, e - 0.5);
        const double det = jf.x * je.y - je.x * jf.y;
        // Near a fold the step would blow up; the landing test below judges whatever position was
        // reached.
        if (det <= 0.02) break;
        f -= std::clamp((je.y * p.x - je.x * p.y) / det, -40.0, 40.0);
        e -= std::clamp((jf.x * p.y - jf.y * p.x) / det, -20.0, 20.0);
      }
      const cv::Point2d landed = grid(f, e) - c;
      // The negated form also turns NaN away. The 0.3 * h border keeps the probes at 0.25 * h
      // above and below on the page.
      if (!(f >= 2 && f < W - 2 && e >= 0.3 * h && e < H - 0.3 * h &&
            std::hypot(landed.x, landed.y) <= 0.2))
        continue;
      const double E = 0.25 * h;
      const cv::Point2d T = grid(f, e - E), B = grid(f, e + E);
      const cv::Vec2d dT = sampleFieldBilinear(rawField, f, e - E, page);
      const cv::Vec2d dB = sampleFieldBilinear(rawField, f, e + E, page);
      const double D = B.y - T.y;
      // The raw field holds pixel offsets, so the probe distance 2 * E is added back; the grid
      // already gives absolute positions.
      const double C = 2 * E + dB[1] - dT[1];
      if (!(D >= E && C >= E)) continue;
      const double gridShear = (B.x - T.x) / D;
      const double rawShear = (dB[0] - dT[0]) / C;
      if (!shearGuardExamines(rawShear, gridShear)) continue;
      const int M = shearGuardMargin(h, rawShear, gridShear);
      if (g.box.x - M < 0 || g.box.x + w + M > W) continue;
      const cv::Mat gradient = guardGradient(gray(cv::Rect(g.box.x - M, g.box.y, w + 2 * M, h)));
      bool againstBoth = true;
      for (int half = 0; half < 2 && againstBoth; ++half) {
        const double sRaw = strokeConcentration(g.box.size(), gradient, M, rawShear, half);
        const double sZero = strokeConcentration(g.box.size(), gradient, M, 0.0, half);
        const double sGrid = strokeConcentration(g.box.size(), gradient, M, gridShear, half);
        // With sRaw 0.20 and sZero 0.18 the grid shear must score below 0.162, in both halves.
        againstBoth = sGrid < 0.9 * std::min(sRaw, sZero);
      }
      // One such glyph condemns the row, and leaving the loop keeps its index from being added
      // twice.
      if (againstBoth) {
        rejected.push_back(a);
        break;
      }
    }
  }
  return rejected;
}

}  // namespace quendal::bookscan
