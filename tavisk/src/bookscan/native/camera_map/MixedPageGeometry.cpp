/*
 * Blends and audits camera maps for pages with both text and pictures. boundedIllustrationMap
 * applies a candidate map on and near the pictures, while protectedMixedTextMap applies a refined
 * map away from them; both go through cappedBlend, which limits how far a point moves, and both
 * hold the map's border fixed. auditMixedPageMap resamples a candidate and its base to one small
 * grid, measures folds, scale and displacement cell by cell, then draws the cells on a canvas to
 * see how much paper and picture they reach.
 */
#include "bookscan/native/camera_map/MixedPageGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "bookscan/pixels/FinishingBands.h"

namespace quendal::bookscan::native_spread {
namespace {

// Node counts, so the audit measures 64 x 96 cells whatever the map's size.
constexpr int kAuditColumns = 65;
constexpr int kAuditRows = 97;
constexpr double kCanvasSide = 768.0;

// Expects u from 0 to 1. Its slope is zero at both ends, so a blend starts and stops without a
// visible bend; 0.25 gives 0.15625 and 0.5 gives 0.5.
float mixedSmoothstep(float u) { return u * u * (3.0f - 2.0f * u); }

// Each pixel's distance to the nearest picture pixel, 0 on the pictures.
cv::Mat pictureDistance(const cv::Mat& pictureMask) {
  // distanceTransform measures to the nearest zero pixel, so the mask is inverted to make the
  // pictures zero.
  cv::Mat offPictures = pictureMask == 0, distance;
  cv::distanceTransform(offPictures, distance, cv::DIST_L2, 3, CV_32F);
  return distance;
}

// base + (candidate - base) * factor(x, y) * min(1, cap / |delta|), the factor and its product in
// float, over the base's rows in bands.
template <typename Factor>
cv::Mat cappedBlend(const cv::Mat& base, const cv::Mat& candidate, float cap,
                    const Factor& factor) {
  // Starting from a copy leaves points with factor 0 exactly at their base position.
  cv::Mat out = base.clone();
  finishing::forEachRowBand(base.rows, [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      const auto* from = base.ptr<cv::Point2f>(y);
      const auto* to = candidate.ptr<cv::Point2f>(y);
      auto* row = out.ptr<cv::Point2f>(y);
      for (int x = 0; x < base.cols; ++x) {
        const float f = factor(x, y);
        if (f == 0.0f) continue;
        const cv::Point2f delta = to[x] - from[x];
        // The shift is shortened, not turned: with a cap of 20, a delta 50 pixels long is scaled
        // by 0.4. The floor of 1 avoids dividing by zero when both maps agree.
        const float k = std::min(1.0f, cap / std::max(std::hypot(delta.x, delta.y), 1.0f));
        row[x] = from[x] + delta * (f * k);
      }
    }
  });
  return out;
}

// Distance to the nearest map border, in pixels.
float borderDistance(int x, int y, int cols, int rows) {
  return static_cast<float>(std::min({x, y, cols - 1 - x, rows - 1 - y}));
}

MixedPageMapAudit rejectedAudit(const char* reason) {
  MixedPageMapAudit audit;
  // No cell has been measured yet, so the minimum keeps its neutral start value.
  audit.minScale = std::numeric_limits<double>::infinity();
  audit.reason = reason;
  return audit;
}

// Singular values of J_A J_B^-1 for the two cells' edge vectors.
std::pair<double, double> relativeScales(const cv::Point2d& ax, const cv::Point2d& ay,
                                         const cv::Point2d& bx, const cv::Point2d& by) {
  // The base cell must have a nonzero area, because everything below divides by it; the audit
  // rejects folded cells before calling.
  const double det = bx.x * by.y - by.x * bx.y;
  // J_B = [[bx.x, by.x], [bx.y, by.y]]; its inverse over det.
  const double i00 = by.y / det, i01 = -by.x / det, i10 = -bx.y / det, i11 = bx.x / det;
  const double m00 = ax.x * i00 + ay.x * i10, m01 = ax.x * i01 + ay.x * i11;
  const double m10 = ax.y * i00 + ay.y * i10, m11 = ax.y * i01 + ay.y * i11;
  // f is the sum of the squared singular values and d their product up to sign, so the squares are
  // (f - q) / 2 and (f + q) / 2. A stretch of 2 by 0.5 gives f = 4.25, d = 1, q = 3.75, and
  // returns 0.5 and 2. The clamps at 0 absorb rounding.
  const double f = m00 * m00 + m01 * m01 + m10 * m10 + m11 * m11;
  const double d = m00 * m11 - m01 * m10;
  const double q = std::sqrt(std::max(f * f - 4 * d * d, 0.0));
  return {std::sqrt(std::max((f - q) / 2, 0.0)), std::sqrt(std::max((f + q) / 2, 0.0))};
}

}  // namespace

// Bilinear resampling with the corners aligned: the first and last samples of both maps coincide,
// so the page's outline keeps its corner positions. Both sizes need at least two samples a side,
// since the step divides by size - 1 and reads a neighbour.
cv::Mat resizeCameraMap(const cv::Mat& source, cv::Size size) {
  if (!(source.type() == CV_32FC2 && source.cols > 1 && source.rows > 1 && size.width > 1 &&
        size.height > 1))
    cv::error(cv::Error::StsAssert,
              "source.type()==CV_32FC2 && source.cols>1 && source.rows>1 && size.width>1 && "
              "size.height>1",
              "quendal::bookscan::native_spread::resizeCameraMap", __FILE__, __LINE__);
  // Column positions and weights are the same for each output row, so they are computed once and
  // only read by the row bands.
  std::vector<int> c0(size.width);
  std::vector<float> fx(size.width);
  for (int j = 0; j < size.width; ++j) {
    const double sx = (source.cols - 1) * static_cast<double>(j) / (size.width - 1);
    // At the last column sx equals source.cols - 1; stepping back one gives a weight of 1 and
    // keeps c + 1 inside the row.
    c0[j] = std::min(static_cast<int>(std::floor(sx)), source.cols - 2);
    fx[j] = static_cast<float>(sx - c0[j]);
  }
  cv::Mat out(size, CV_32FC2);
  finishing::forEachRowBand(size.height, [&](int begin, int end) {
    for (int i = begin; i < end; ++i) {
      const double sy = (source.rows - 1) * static_cast<double>(i) / (size.height - 1);
      const int r0 = std::min(static_cast<int>(std::floor(sy)), source.rows - 2);
      const float fy = static_cast<float>(sy - r0);
      const auto* top = source.ptr<cv::Point2f>(r0);
      const auto* bottom = source.ptr<cv::Point2f>(r0 + 1);
      auto* row = out.ptr<cv::Point2f>(i);
      for (int j = 0; j < size.width; ++j) {
        const int c = c0[j];
        const float f = fx[j];
        row[j] = (1 - fy) * ((1 - f) * top[c] + f * top[c + 1]) +
                 fy * ((1 - f) * bottom[c] + f * bottom[c + 1]);
      }
    }
  });
  return out;
}

// Full weight applies on the pictures and falls to nothing at reach pixels from them, so nearby
// text bends gradually and distant text keeps the base map.
cv::Mat boundedIllustrationMap(const cv::Mat& base, const cv::Mat& candidate,
                               const cv::Mat& outputPictureMask, double weight) {
  if (!(base.type() == CV_32FC2 && base.size() == candidate.size() &&
        base.size() == outputPictureMask.size() && outputPictureMask.type() == CV_8U))
    cv::error(cv::Error::StsAssert,
              "base.type()==CV_32FC2&&base.size()==candidate.size()&&base.size()==pictureMask."
              "size()&&pictureMask.type()==CV_8U",
              "quendal::bookscan::native_spread::boundedIllustrationMap", __FILE__, __LINE__);
  if (cv::countNonZero(outputPictureMask) == 0) return base.clone();
  const cv::Mat distance = pictureDistance(outputPictureMask);
  // For a 1000 x 1400 map the reach is 80 pixels and the cap 42; 24 is the least reach for small
  // maps.
  const float reach = std::max(24.0f, 0.08f * std::min(base.rows, base.cols));
  const float cap = 0.03f * std::max(base.rows, base.cols);
  const float w = static_cast<float>(weight);
  return cappedBlend(base, candidate, cap, [&](int x, int y) {
    const float e = std::clamp(1.0f - distance.at<float>(y, x) / reach, 0.0f, 1.0f);
    // The factor is 0 on the border, so the blend cannot move the page's outline.
    const float g = std::clamp(borderDistance(x, y, base.cols, base.rows) / reach, 0.0f, 1.0f);
    return mixedSmoothstep(e) * mixedSmoothstep(g) * w;
  });
}

// The counterpart for text: the factor is 0 on the pictures and rises with distance, so
// illustrations keep their base geometry.
cv::Mat protectedMixedTextMap(const cv::Mat& base, const cv::Mat& refined,
                              const cv::Mat& outputPictureMask, double weight) {
  if (!(base.type() == CV_32FC2 && base.size() == refined.size() &&
        base.size() == outputPictureMask.size() && outputPictureMask.type() == CV_8U))
    cv::error(cv::Error::StsAssert,
              "base.type()==CV_32FC2&&base.size()==refined.size()&&base.size()==pictureMask."
              "size()&&pictureMask.type()==CV_8U",
              "quendal::bookscan::native_spread::protectedMixedTextMap", __FILE__, __LINE__);
  const cv::Mat distance = pictureDistance(outputPictureMask);
  // Tighter than for illustrations: a 1000 x 1400 map gets a reach of 35 pixels and a cap of 25.2.
  const float reach = std::max(12.0f, 0.035f * std::min(base.rows, base.cols));
  const float cap = 0.018f * std::max(base.rows, base.cols);
  const float w = static_cast<float>(weight);
  return cappedBlend(base, refined, cap, [&](int x, int y) {
    const float e = std::clamp(distance.at<float>(y, x) / reach, 0.0f, 1.0f);
    const float g = std::clamp(borderDistance(x, y, base.cols, base.rows) / reach, 0.0f, 1.0f);
    // The border ramp is linear here; only the picture ramp is smoothed.
    return mixedSmoothstep(e) * w * g;
  });
}

double maskCoverageFraction(const cv::Mat& canvas, const cv::Mat& mask) {
  const int members = cv::countNonZero(mask);
  // An empty mask counts as fully covered, so a page without pictures is not rejected for losing
  // them.
  if (members == 0) return 1.0;
  return cv::countNonZero(mask & canvas) / static_cast<double>(members);
}

// Tests run from cheap to costly and stop at the first failure: input types, finite values, then
// folds, then source range and coverage. An early return keeps the measurements made so far, so on
// rejection the figures may describe only part of the map.
MixedPageMapAudit auditMixedPageMap(const cv::Mat& candidate, const cv::Mat& base,
                                    const cv::Mat& paperMask, const cv::Mat& sourcePictureMask) {
  if (candidate.empty() || candidate.type() != CV_32FC2 || base.size() != candidate.size() ||
      paperMask.type() != CV_8UC1 || sourcePictureMask.type() != CV_8UC1 ||
      paperMask.size() != sourcePictureMask.size())
    return rejectedAudit("invalid mixed-page map");
  const cv::Size grid(kAuditColumns, kAuditRows);
  const cv::Mat a = resizeCameraMap(candidate, grid), b = resizeCameraMap(base, grid);
  if (!cv::checkRange(a)) return rejectedAudit("nonfinite mixed-page map");

  MixedPageMapAudit audit;
  const auto node = [](const cv::Mat& m, int r, int c) {
    return cv::Point2d(m.at<cv::Point2f>(r, c));
  };
  // Displacement is measured against the base map's diagonal, so the limit holds at any
  // resolution: a shift of 85 pixels on a diagonal of 1000 is 0.085. The floor of 1 guards the
  // division.
  const double diagonal =
      std::max(1.0, cv::norm(node(b, 0, 0) - node(b, kAuditRows - 1, kAuditColumns - 1)));
  audit.minScale = std::numeric_limits<double>::infinity();
  for (int r = 0; r + 1 < kAuditRows; ++r) {
    for (int c = 0; c + 1 < kAuditColumns; ++c) {
      audit.maxDisplacement =
          std::max(audit.maxDisplacement, cv::norm(node(a, r, c) - node(b, r, c)) / diagonal);
      const cv::Point2d ax = node(a, r, c + 1) - node(a, r, c),
                        ay = node(a, r + 1, c) - node(a, r, c);
      const cv::Point2d bx = node(b, r, c + 1) - node(b, r, c),
                        by = node(b, r + 1, c) - node(b, r, c);
      // This must precede relativeScales, which divides by the base cell's determinant.
      if (ax.cross(ay) <= 0 || bx.cross(by) <= 0) {
        audit.reason = "folded mixed-page map";
        return audit;
      }
      const auto [low, high] = relativeScales(ax, ay, bx, by);
      audit.minScale = std::min(audit.minScale, low);
      audit.maxScale = std::max(audit.maxScale, high);
    }
  }

  const int rows = paperMask.rows, cols = paperMask.cols;
  // Masks of 2048 x 3072 pixels give s = 0.25 and a canvas of 512 x 768; smaller sources are never
  // enlarged, apart from the minimum of two pixels a side.
  const double s = std::min(1.0, kCanvasSide / std::max(rows, cols));
  cv::Mat canvas = cv::Mat::zeros(std::max(2, static_cast<int>(std::ceil(rows * s))),
                                  std::max(2, static_cast<int>(std::ceil(cols * s))), CV_8U);
  for (int r = 0; r + 1 < kAuditRows; ++r) {
    for (int c = 0; c + 1 < kAuditColumns; ++c) {
      const std::array<cv::Point2f, 4> corners = {
          a.at<cv::Point2f>(r, c), a.at<cv::Point2f>(r, c + 1), a.at<cv::Point2f>(r + 1, c + 1),
          a.at<cv::Point2f>(r + 1, c)};
      std::array<cv::Point, 4> points;
      for (int k = 0; k < 4; ++k) {
        const double x = corners[k].x, y = corners[k].y;
        // Checked before the conversion to int, so that a runaway position is rejected rather than
        // rounded and drawn.
        if (std::abs(x) > 4.0 * cols || std::abs(y) > 4.0 * rows) {
          audit.reason = "mixed map leaves source";
          return audit;
        }
        // The default rounding mode: ties to even.
        points[k] = cv::Point(static_cast<int>(std::nearbyint(x * s)),
                              static_cast<int>(std::nearbyint(y * s)));
      }
      // Neighbouring cells share their rounded corners and edges, so the filled cells join without
      // gaps.
      cv::fillConvexPoly(canvas, points.data(), 4, cv::Scalar(255), cv::LINE_8, 0);
    }
  }

  cv::Mat paper, pictures, erodedPaper;
  cv::resize(paperMask, paper, canvas.size(), 0, 0, cv::INTER_NEAREST);
  cv::resize(sourcePictureMask, pictures, canvas.size(), 0, 0, cv::INTER_NEAREST);
  // The default border value of erosion is the largest value: the border never erodes.
  cv::erode(paper, erodedPaper, cv::getStructuringElement(cv::MORPH_RECT, {3, 3}));
  // Picture pixels on the paper's eroded rim are left out, so that rounding there does not count
  // as a cropped picture.
  pictures &= erodedPaper;
  audit.paperCoverage = maskCoverageFraction(canvas, erodedPaper);
  audit.pictureCoverage = maskCoverageFraction(canvas, pictures);

  // Cropping is tested first, so its reason is reported even if scale or displacement is also out
  // of bounds. A coverage of exactly 0.985 for paper or 0.995 for pictures still passes.
  if (audit.paperCoverage < 0.985 || audit.pictureCoverage < 0.995) {
    audit.reason = "source paper or picture cropped";
  } else if (audit.minScale < 0.65 || audit.maxScale > 1.55 || audit.maxDisplacement > 0.085) {
    audit.reason = "unstable mixed-page scale or displacement";
  } else {
    audit.accepted = true;
    audit.reason = "complete pictures and bounded page scale";
  }
  return audit;
}

}  // namespace quendal::bookscan::native_spread
