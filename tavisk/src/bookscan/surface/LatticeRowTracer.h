#pragma once

// Source positions of whole output rows of a page: the lattice read bilinearly at
// (c / (W - 1), v), as sampleGridBilinear reads it, carried through the homography, as
// mapFramePoint carries it. Every row reads the lattice at the same columns, so each column's
// cell and fraction are found once; a row is then traced four columns at a time with the same
// float and double operations in the same order, so the positions are bit for bit those of one
// column at a time.

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <opencv2/core.hpp>
#include <stdexcept>
#include <vector>

#include "bookscan/surface/SurfaceGridChecks.h"

namespace quendal::bookscan {

class LatticeRowTracer {
 public:
  // columnStep: the normalised distance between output columns. The lattice is kept by
  // reference.
  LatticeRowTracer(const cv::Mat& lattice, const cv::Matx33d& h, cv::Size frame, float columnStep,
                   int width)
      : lattice_(lattice),
        h_(h),
        halfWidth_(static_cast<float>(frame.width - 1) * 0.5f),
        halfHeight_(static_cast<float>(frame.height - 1) * 0.5f),
        affine_(h(2, 0) == 0 && h(2, 1) == 0 && h(2, 2) == 1),
        width_(std::max(width, 0)) {
    c0_.resize(width_);
    c1_.resize(width_);
    fx_.resize(width_);
    gx_.resize(width_);
    for (int c = 0; c < width_; ++c) {
      const float u = std::clamp(c * columnStep, 0.0f, 1.0f);
      const float x = u * static_cast<float>(lattice.cols - 1);
      c0_[c] = static_cast<int>(x);
      c1_[c] = std::min(lattice.cols - 1, c0_[c] + 1);
      fx_[c] = x - static_cast<float>(c0_[c]);
      gx_[c] = 1 - fx_[c];
      if (c == 0 || c0_[c] != c0_[c - 1]) runs_.push_back(c);
    }
    runs_.push_back(width_);
  }

  // The row at normalised height v (clamped to 0..1) into xs and ys, `width` values each.
  // Throws "Invalid surface grid schema" for a lattice that is not CV_32FC2, and
  // "Singular page surface transform" where the homography has no finite image.
  void trace(float v, float* xs, float* ys) const {
    if (lattice_.type() != CV_32FC2 || lattice_.empty())
      throw std::runtime_error("Invalid surface grid schema");
    v = std::clamp(v, 0.0f, 1.0f);
    const float y = v * static_cast<float>(lattice_.rows - 1);
    const int r0 = static_cast<int>(y), r1 = std::min(lattice_.rows - 1, r0 + 1);
    const float fy = y - static_cast<float>(r0);
    const cv::Point2f* top = lattice_.ptr<cv::Point2f>(r0);
    const cv::Point2f* bottom = lattice_.ptr<cv::Point2f>(r1);
    for (size_t k = 0; k + 1 < runs_.size(); ++k) {
      const int from = runs_[k], to = runs_[k + 1];
      const int c0 = c0_[from], c1 = c1_[from];
      int c = from;
      for (; c + 4 <= to; c += 4)
        if (!traceFour(c, top[c0], top[c1], bottom[c0], bottom[c1], fy, xs, ys))
          for (int i = c; i < c + 4; ++i) traceOne(i, top, bottom, fy, xs, ys);
      for (; c < to; ++c) traceOne(c, top, bottom, fy, xs, ys);
    }
  }

 private:
  // The frame point of column c, in the lattice's float arithmetic.
  cv::Point2f framePoint(int c, const cv::Point2f* top, const cv::Point2f* bottom, float fy) const {
    const int c0 = c0_[c], c1 = c1_[c];
    const float fx = fx_[c];
    const cv::Point2f n = (1 - fy) * ((1 - fx) * top[c0] + fx * top[c1]) +
                          fy * ((1 - fx) * bottom[c0] + fx * bottom[c1]);
    return {halfWidth_ * (n.x + 1), halfHeight_ * (n.y + 1)};
  }

  void traceOne(int c, const cv::Point2f* top, const cv::Point2f* bottom, float fy, float* xs,
                float* ys) const {
    const cv::Point2f p = framePoint(c, top, bottom, fy);
    const double px = p.x, py = p.y;
    const cv::Matx33d& h = h_;
    // Without a perspective row the division by 1 changes nothing and is left out.
    if (affine_ && std::isfinite(px) && std::isfinite(py)) {
      xs[c] = static_cast<float>(h(0, 0) * px + h(0, 1) * py + h(0, 2));
      ys[c] = static_cast<float>(h(1, 0) * px + h(1, 1) * py + h(1, 2));
      return;
    }
    const cv::Point2f mapped = mapFramePoint(h, p);  // throws where the point has no image
    xs[c] = mapped.x;
    ys[c] = mapped.y;
  }

  // Columns c .. c + 3, all in one lattice cell; false, with nothing written, where a point is
  // not finite or the homography is near singular there (the single columns decide).
  bool traceFour(int c, cv::Point2f t0, cv::Point2f t1, cv::Point2f b0, cv::Point2f b1, float fy,
                 float* xs, float* ys) const {
    const __m128 fx = _mm_loadu_ps(fx_.data() + c), gx = _mm_loadu_ps(gx_.data() + c);
    const __m128 up = _mm_set1_ps(1 - fy), down = _mm_set1_ps(fy), one = _mm_set1_ps(1.0f);
    const auto blend = [&](float a, float b, float p, float q) {
      const __m128 upper =
          _mm_add_ps(_mm_mul_ps(gx, _mm_set1_ps(a)), _mm_mul_ps(fx, _mm_set1_ps(b)));
      const __m128 lower =
          _mm_add_ps(_mm_mul_ps(gx, _mm_set1_ps(p)), _mm_mul_ps(fx, _mm_set1_ps(q)));
      return _mm_add_ps(_mm_mul_ps(up, upper), _mm_mul_ps(down, lower));
    };
    const __m128 px =
        _mm_mul_ps(_mm_set1_ps(halfWidth_), _mm_add_ps(blend(t0.x, t1.x, b0.x, b1.x), one));
    const __m128 py =
        _mm_mul_ps(_mm_set1_ps(halfHeight_), _mm_add_ps(blend(t0.y, t1.y, b0.y, b1.y), one));
    // Finite values are those whose difference with themselves is zero.
    const __m128 zero = _mm_setzero_ps();
    if (_mm_movemask_ps(_mm_and_ps(_mm_cmpeq_ps(_mm_sub_ps(px, px), zero),
                                   _mm_cmpeq_ps(_mm_sub_ps(py, py), zero))) != 0xF)
      return false;
    const __m128d x[2] = {_mm_cvtps_pd(px), _mm_cvtps_pd(_mm_movehl_ps(px, px))};
    const __m128d y[2] = {_mm_cvtps_pd(py), _mm_cvtps_pd(_mm_movehl_ps(py, py))};
    const auto row = [&](int i, const __m128d& a, const __m128d& b) {
      return _mm_add_pd(
          _mm_add_pd(_mm_mul_pd(_mm_set1_pd(h_(i, 0)), a), _mm_mul_pd(_mm_set1_pd(h_(i, 1)), b)),
          _mm_set1_pd(h_(i, 2)));
    };
    __m128d outX[2], outY[2];
    for (int half = 0; half < 2; ++half) {
      outX[half] = row(0, x[half], y[half]);
      outY[half] = row(1, x[half], y[half]);
      if (affine_) continue;
      const __m128d d = row(2, x[half], y[half]);
      // |d| >= 1e-10 and finite, as mapFramePoint asks.
      const __m128d size = _mm_andnot_pd(_mm_set1_pd(-0.0), d);
      if (_mm_movemask_pd(_mm_and_pd(_mm_cmpge_pd(size, _mm_set1_pd(1e-10)),
                                     _mm_cmplt_pd(size, _mm_set1_pd(HUGE_VAL)))) != 0x3)
        return false;
      outX[half] = _mm_div_pd(outX[half], d);
      outY[half] = _mm_div_pd(outY[half], d);
    }
    _mm_storeu_ps(xs + c, _mm_movelh_ps(_mm_cvtpd_ps(outX[0]), _mm_cvtpd_ps(outX[1])));
    _mm_storeu_ps(ys + c, _mm_movelh_ps(_mm_cvtpd_ps(outY[0]), _mm_cvtpd_ps(outY[1])));
    return true;
  }

  const cv::Mat& lattice_;
  cv::Matx33d h_;
  float halfWidth_, halfHeight_;
  bool affine_;
  int width_;
  std::vector<int> c0_, c1_, runs_;  // runs_: where each run of columns in one cell starts
  std::vector<float> fx_, gx_;
};

}  // namespace quendal::bookscan
