#pragma once

#include <opencv2/core.hpp>
#include <vector>

namespace tavisk {

// cv::createCLAHE(clipLimit, grid)->apply(src, dst) for 8-bit one-channel images whose sides
// divide into the grid, pixel for pixel: the same clipped tile histograms and the same float
// interpolation between tiles, with the per-column weights worked out once per size and the
// tables kept between calls (one instance serves one thread). Other sizes go to OpenCV.
class ContrastLimitedEqualizer {
 public:
  ContrastLimitedEqualizer(double clipLimit, cv::Size grid);

  void apply(const cv::Mat& src, cv::Mat& dst);

 private:
  void buildTables(const cv::Mat& src);
  void prepareColumns(int columns);

  double clipLimit_;
  cv::Size grid_;
  cv::Size tile_;
  std::vector<uint8_t> tables_;  // 256 entries per tile, tiles row by row
  std::vector<int> left_;        // per column: offset of the left and right tile's table
  std::vector<int> right_;
  std::vector<float> rightWeight_;
  std::vector<float> leftWeight_;
};

}  // namespace tavisk
