#pragma once

#include <opencv2/core.hpp>
#include <vector>

namespace tavisk {

// cv::GaussianBlur(src, dst, cv::Size(), sigma) of an 8-bit one-channel image, bit for bit, in
// time that hardly grows with sigma. OpenCV blurs bytes with integer taps in 256ths and rounds
// once at the end, so the exact result is integer arithmetic: the taps take few distinct values
// and change at few places, and a sum over taps becomes a short signed sum of prefix sums,
// pixels and pair sums (across) and of rolling row sums (down), on OpenCV's threads. The row plane
// is kept between calls, so one instance serves one thread.
class WideGaussianBlur {
 public:
  explicit WideGaussianBlur(double sigma);

  void apply(const cv::Mat& src, cv::Mat& dst);

  // OpenCV's taps for this sigma: 2 r + 1 integers that sum to 256.
  const std::vector<int>& taps() const { return taps_; }

 private:
  void blurRows(const cv::Mat& src);
  void blurColumns(cv::Mat& dst) const;

  // Across a row, a sum over taps is a short signed sum of three bases taken at offsets 0 to
  // 2 r + 1 from the first pixel under the kernel: running sums (of all pixels before), the
  // pixels themselves, and sums of a pixel and the next.
  enum class Base { running, value, pair };
  struct Term {
    Base base;
    int offset;
  };

  double sigma_;
  int radius_ = 0;
  std::vector<int> taps_;
  std::vector<Term> adds_;
  std::vector<Term> subs_;
  // Offsets (0 to 2 r + 1) where the taps step up or down, listed once per unit of the step.
  std::vector<int> rises_;
  std::vector<int> falls_;
  cv::Mat across_;  // the rows blurred across (16-bit, exact), a strip of columns to a row
};

}  // namespace tavisk
