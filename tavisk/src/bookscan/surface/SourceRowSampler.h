#pragma once

// The page sampler's kernel for whole output rows, in fixed point: the same decisions as
// sampleSourcePixel (masked bilinear base, Catmull-Rom only over a full 4 x 4 block whose 2 x 2
// neighbours differ by 12 or more, clamped to them), with the interior of the photograph served
// by integer arithmetic and every other position handed to sampleSourcePixel itself.

#include <opencv2/core.hpp>

namespace quendal::bookscan {

class SourceRowSampler {
 public:
  // source: BGR8; mask: empty or CV_8U (anything else is left to sampleSourcePixel's rules).
  SourceRowSampler(const cv::Mat& source, const cv::Mat& mask, bool detailBoost);

  // Samples `count` positions into BGR pixels and weights; returns how many weights are below
  // 0.999.
  int sampleRow(const float* xs, const float* ys, int count, cv::Vec3b* pixels,
                float* weights) const;

 private:
  const cv::Mat& source_;
  const cv::Mat& mask_;
  bool useMask_;
  bool maskMatches_;
  bool detailBoost_;
};

}  // namespace quendal::bookscan
