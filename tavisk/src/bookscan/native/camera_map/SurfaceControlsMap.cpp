/*
 * Builds a map of photo positions from spline controls read out of a document. The controls are
 * checked first, since the later steps index by them without further tests. The cubic basis is
 * then evaluated once per column, and each row evaluates its control points from piecewise cubics
 * and combines them, four at a time, over runs of columns. When margin controls are present, the
 * columns beyond the surface's left and right edges are rebuilt from the finished rows, so this
 * has to come after the row bands. A value that isn't finite at either stage makes the whole map
 * fail.
 */
#include "bookscan/native/camera_map/SurfaceControlsMap.h"

#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <vector>

#include "bookscan/native/documents/ClampedCubicBasis.h"
#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/pixels/FinishingBands.h"

namespace quendal::bookscan::native_spread {
namespace {

// The side limit is exclusive and the pixel limit inclusive: 4000 x 3000 is exactly 12,000,000 and
// passes.
constexpr int kControlsSideLimit = 32767;
constexpr int64_t kControlsPixelLimit = 12000000;

bool controlsAllFinite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The coefficients hold four planes, from the cubic power down to the constant; within a plane
// they run by row interval, then control point, then x and y.
struct SurfaceControls {
  int width = 0, height = 0;
  double left = 0, span = 0;
  std::vector<double> knots, rows, coefficients;
  // The size becomes an int before the subtraction, so a short knot list gives a negative count
  // instead of a huge unsigned one.
  int count() const { return static_cast<int>(knots.size()) - 4; }
};

SurfaceControls readSurfaceControls(const cv::FileStorage& document) {
  SurfaceControls controls;
  controls.width = static_cast<int>(document["width"]);
  controls.height = static_cast<int>(document["height"]);
  controls.left = static_cast<double>(document["left"]);
  controls.span = static_cast<double>(document["span"]);
  controls.knots = readNumericArray(document["knots"]);
  controls.rows = readNumericArray(document["rows"]);
  controls.coefficients = readNumericArray(document["coefficients"]);
  const int w = controls.width, h = controls.height, n = controls.count();
  const size_t r = controls.rows.size();
  bool valid = w >= 2 && w < kControlsSideLimit && h >= 2 && h < kControlsSideLimit &&
               int64_t(w) * h <= kControlsPixelLimit && controls.knots.size() >= 8 &&
               std::isfinite(controls.left) && std::isfinite(controls.span) && controls.span > 0 &&
               controlsAllFinite(controls.knots) && controlsAllFinite(controls.rows) &&
               controlsAllFinite(controls.coefficients) && r >= 2;
  // The leading test guards front() and back(), which need a row to exist. The breakpoints must
  // rise strictly from 0 to h - 1, so each row falls into an interval. Three breakpoints and five
  // control points need 8 * 2 * 5 = 80 coefficients: four powers of two axes.
  valid = valid && controls.rows.front() == 0 && controls.rows.back() == h - 1 &&
          std::adjacent_find(controls.rows.begin(), controls.rows.end(), std::greater_equal<>()) ==
              controls.rows.end() &&
          controls.coefficients.size() == 8 * (r - 1) * static_cast<size_t>(n);
  if (!valid) throw std::runtime_error("Invalid surface controls");
  const std::vector<double>& k = controls.knots;
  const size_t last = k.size() - 1;
  bool open = k[0] == 0 && k[1] == 0 && k[2] == 0 && k[3] == 0 && k[last] == 1 &&
              k[last - 1] == 1 && k[last - 2] == 1 && k[last - 3] == 1;
  // Strictly rising knots also keep the first interior gap and the last one above zero, and
  // clampedCubicBasis divides by these outside [0, 1].
  for (size_t i = 3; open && i < last - 3; ++i) open = k[i] < k[i + 1];
  if (!open) throw std::runtime_error("Expected open cubic knots");
  return controls;
}

// Columns begin .. end - 1 of one map row that share their four control points (x in cx, y
// in cy): the basis-weighted sums in double, stored as float pairs.
void controlRunScalar(const double* const basis[4], int begin, int end, const double (&cx)[4],
                      const double (&cy)[4], float* row) {
  for (int x = begin; x < end; ++x) {
    const double n0 = basis[0][x], n1 = basis[1][x], n2 = basis[2][x], n3 = basis[3][x];
    row[2 * x] = static_cast<float>(n0 * cx[0] + n1 * cx[1] + n2 * cx[2] + n3 * cx[3]);
    row[2 * x + 1] = static_cast<float>(n0 * cy[0] + n1 * cy[1] + n2 * cy[2] + n3 * cy[3]);
  }
}

// The same four columns a step, multiplies and adds kept apart (no fused rounding): the same
// values as the scalar loop.
__attribute__((target("avx2"))) void controlRunAvx2(const double* const basis[4], int begin,
                                                    int end, const double (&cx)[4],
                                                    const double (&cy)[4], float* row) {
  __m256d kx[4], ky[4];
  for (int t = 0; t < 4; ++t) kx[t] = _mm256_set1_pd(cx[t]), ky[t] = _mm256_set1_pd(cy[t]);
  int x = begin;
  for (; x + 4 <= end; x += 4) {
    __m256d sx = _mm256_mul_pd(_mm256_loadu_pd(basis[0] + x), kx[0]);
    __m256d sy = _mm256_mul_pd(_mm256_loadu_pd(basis[0] + x), ky[0]);
    for (int t = 1; t < 4; ++t) {
      const __m256d b = _mm256_loadu_pd(basis[t] + x);
      sx = _mm256_add_pd(sx, _mm256_mul_pd(b, kx[t]));
      sy = _mm256_add_pd(sy, _mm256_mul_pd(b, ky[t]));
    }
    // Narrowed to four floats per axis, then interleaved: the low unpack gives x0 y0 x1 y1, the
    // high one x2 y2 x3 y3.
    const __m128 fx = _mm256_cvtpd_ps(sx), fy = _mm256_cvtpd_ps(sy);
    _mm_storeu_ps(row + 2 * x, _mm_unpacklo_ps(fx, fy));
    _mm_storeu_ps(row + 2 * x + 4, _mm_unpackhi_ps(fx, fy));
  }
  controlRunScalar(basis, x, end, cx, cy, row);
}

using ControlRunKernel = void (*)(const double* const[4], int, int, const double (&)[4],
                                  const double (&)[4], float*);

ControlRunKernel controlRunKernel() {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2 ? controlRunAvx2 : controlRunScalar;
}

}  // namespace

cv::Mat surfaceControlsMap(const cv::FileStorage& document) {
  const SurfaceControls controls = readSurfaceControls(document);
  const int w = controls.width, h = controls.height, n = controls.count();
  const int intervals = static_cast<int>(controls.rows.size()) - 1;
  // The basis once a column, kept as four value planes, and the runs of columns that share
  // their four control points: a run is then four multiply-adds a pixel and axis.
  std::vector<double> values[4];
  for (auto& plane : values) plane.resize(w);
  struct ColumnRun {
    int begin, end, first;
  };
  std::vector<ColumnRun> runs;
  // u grows with the column, so the first control point never steps back and each run is one
  // unbroken stretch. Columns outside the span get a u below 0 or above 1 and use the linear
  // continuation.
  for (int x = 0; x < w; ++x) {
    const CubicBasis b = clampedCubicBasis(controls.knots, n, (x - controls.left) / controls.span);
    for (int t = 0; t < 4; ++t) values[t][x] = b.values[t];
    if (runs.empty() || runs.back().first != b.first) runs.push_back({x, x, b.first});
    runs.back().end = x + 1;
  }

  const double* const basisPlanes[4] = {values[0].data(), values[1].data(), values[2].data(),
                                        values[3].data()};
  const auto controlRun = controlRunKernel();
  cv::Mat map(h, w, CV_32FC2);
  std::atomic<bool> finite = true;
  // Distance between the coefficients of two neighbouring powers. With 2 intervals and n = 5 it is
  // 20; interval 1, control point 3, y axis then gives at = 2 * (5 + 3) + 1 = 17, and the cubic
  // reads entries 17, 37, 57 and 77.
  const size_t plane = 2 * static_cast<size_t>(intervals) * n;
  const std::vector<double>& a = controls.coefficients;
  finishing::forEachRowBand(h, [&](int begin, int end) {
    // Scratch space of the band's own, so bands don't overwrite each other's control points.
    std::vector<double> px(n), py(n);
    for (int y = begin; y < end; ++y) {
      // The interval whose start is the last breakpoint not beyond y. For breakpoints 0, 10, 19,
      // row 10 gives interval 1; row 19 would give 2, which has no coefficients, so the limit
      // returns it to interval 1 with d = 9.
      const int s = std::min(
          static_cast<int>(std::upper_bound(controls.rows.begin(), controls.rows.end(), y) -
                           controls.rows.begin()) -
              1,
          intervals - 1);
      const double d = y - controls.rows[s];
      for (int j = 0; j < n; ++j) {
        double value[2];
        for (int c = 0; c < 2; ++c) {
          const size_t at = 2 * (static_cast<size_t>(s) * n + j) + c;
          value[c] = ((d * a[at] + a[plane + at]) * d + a[2 * plane + at]) * d + a[3 * plane + at];
        }
        px[j] = value[0];
        py[j] = value[1];
      }
      float* row = map.ptr<float>(y);
      for (const ColumnRun& run : runs) {
        const double cx[4] = {px[run.first], px[run.first + 1], px[run.first + 2],
                              px[run.first + 3]};
        const double cy[4] = {py[run.first], py[run.first + 1], py[run.first + 2],
                              py[run.first + 3]};
        controlRun(basisPlanes, run.begin, run.end, cx, cy, row);
      }
      // Tested while the row is in the cache, in the bands.
      if (!cv::checkRange(map.row(y))) finite = false;
    }
  });

  if (!document["margin_em"].empty()) {
    const double em = static_cast<double>(document["margin_em"]);
    const double pitch = static_cast<double>(document["margin_pitch"]);
    const double left = controls.left, right = controls.left + controls.span;
    // Written as the ranges the controls must lie in, so that NaN fails.
    if (!(em >= 2 && em <= 200 && pitch >= em && pitch <= 600 && left >= 0 && right < w))
      throw std::runtime_error("Invalid margin controls");
    // Rounded outwards, so that the boundary columns enclose the surface: left = 40.5 gives 40 and
    // right = 900.2 gives 901.
    const int leftEdge = static_cast<int>(std::floor(left));
    const int rightEdge = static_cast<int>(std::ceil(right));
    extendMarginColumns(map, leftEdge, -1, em, pitch);
    extendMarginColumns(map, rightEdge, +1, em, pitch);
    // Only the margins changed.
    if (!cv::checkRange(map.colRange(0, std::clamp(leftEdge, 0, w))) ||
        !cv::checkRange(map.colRange(std::clamp(rightEdge + 1, 0, w), w)))
      finite = false;
  }
  if (!finite) throw std::runtime_error("Invalid camera map");
  return map;
}

void extendMarginColumns(cv::Mat& map, int a, int b, double marginEm, double marginPitch) {
  const int w = map.cols;
  if (a <= 0 || a >= w - 1 || a + b < 0 || a + b > w - 1) return;
  // The steps are collected for the whole height before a pixel changes, because the blur needs
  // the neighbouring rows' steps as well.
  cv::Mat step(map.rows, 1, CV_32FC2);
  for (int y = 0; y < map.rows; ++y)
    step.at<cv::Point2f>(y) = map.at<cv::Point2f>(y, a + b) - map.at<cv::Point2f>(y, a);
  cv::Mat smooth;
  // An empty size lets OpenCV derive the kernel from the sigmas. The smoothing acts down the rows;
  // with a single column replicated sideways, the small x sigma changes nothing of note.
  // Replicating the border keeps the end rows from being pulled towards zero.
  cv::GaussianBlur(step, smooth, cv::Size(), 0.1, marginPitch, cv::BORDER_REPLICATE);
  for (int y = 0; y < map.rows; ++y) {
    auto* row = map.ptr<cv::Point2f>(y);
    const cv::Point2d boundary = row[a], own = step.at<cv::Point2f>(y),
                      smoothed = smooth.at<cv::Point2f>(y);
    for (int k = 1, x = a + b; x >= 0 && x < w; ++k, x += b) {
      // At k = 1 the fade is 1, so the column next to the boundary keeps its position but for
      // rounding. With marginEm = 20 the fade at k = 21 is exp(-1), about 0.37, and further out
      // the smoothed step takes over.
      const double fade = std::exp(-std::pow((k - 1) / marginEm, 2));
      row[x] = cv::Point2f(boundary + k * (smoothed + fade * (own - smoothed)));
    }
  }
}

}  // namespace quendal::bookscan::native_spread
