#pragma once

#include <cstdint>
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
  std::vector<uint8_t> tables_;    // 256 entries per tile, tiles row by row
  std::vector<uint32_t> corners_;  // per span between tile centres: four tiles' entries a word
  std::vector<int> span_;          // per column: offset of its span's entries in a span row
  std::vector<float> rightWeight_;
  std::vector<float> leftWeight_;
};

}  // namespace tavisk
