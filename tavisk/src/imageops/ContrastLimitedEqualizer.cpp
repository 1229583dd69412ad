#include "imageops/ContrastLimitedEqualizer.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>

namespace tavisk {

ContrastLimitedEqualizer::ContrastLimitedEqualizer(double clipLimit, cv::Size grid)
    : clipLimit_(clipLimit), grid_(grid) {}

void ContrastLimitedEqualizer::buildTables(const cv::Mat& src) {
  constexpr int kBins = 256;
  const int tileArea = tile_.area();
  int clip = 0;
  if (clipLimit_ > 0) clip = std::max(static_cast<int>(clipLimit_ * tileArea / kBins), 1);
  const float toLevel = static_cast<float>(kBins - 1) / tileArea;
  tables_.resize(static_cast<size_t>(grid_.area()) * kBins);
  for (int ty = 0; ty < grid_.height; ++ty) {
    for (int tx = 0; tx < grid_.width; ++tx) {
      int histogram[kBins] = {};
      for (int y = ty * tile_.height; y < (ty + 1) * tile_.height; ++y) {
        const uint8_t* row = src.ptr<uint8_t>(y) + tx * tile_.width;
        for (int x = 0; x < tile_.width; ++x) ++histogram[row[x]];
      }
      if (clip > 0) {
        int clipped = 0;
        for (int& count : histogram) {
          if (count > clip) {
            clipped += count - clip;
            count = clip;
          }
        }
        const int batch = clipped / kBins;
        int residual = clipped - batch * kBins;
        for (int& count : histogram) count += batch;
        if (residual != 0) {
          const int step = std::max(kBins / residual, 1);
          for (int i = 0; i < kBins && residual > 0; i += step, --residual) ++histogram[i];
        }
      }
      uint8_t* table = &tables_[static_cast<size_t>(ty * grid_.width + tx) * kBins];
      int sum = 0;
      for (int i = 0; i < kBins; ++i) {
        sum += histogram[i];
        table[i] = cv::saturate_cast<uint8_t>(sum * toLevel);
      }
    }
  }
}

void ContrastLimitedEqualizer::prepareColumns(int columns) {
  if (static_cast<int>(left_.size()) == columns) return;
  left_.resize(columns);
  right_.resize(columns);
  rightWeight_.resize(columns);
  leftWeight_.resize(columns);
  const float perTile = 1.0f / tile_.width;
  for (int x = 0; x < columns; ++x) {
    const float position = x * perTile - 0.5f;
    const int first = cvFloor(position);
    rightWeight_[x] = position - first;
    leftWeight_[x] = 1.0f - rightWeight_[x];
    left_[x] = std::max(first, 0) * 256;
    right_[x] = std::min(first + 1, grid_.width - 1) * 256;
  }
}

void ContrastLimitedEqualizer::apply(const cv::Mat& src, cv::Mat& dst) {
  CV_Assert(src.type() == CV_8UC1);
  if (src.cols % grid_.width != 0 || src.rows % grid_.height != 0 || src.empty()) {
    cv::createCLAHE(clipLimit_, grid_)->apply(src, dst);
    return;
  }
  const cv::Size tile(src.cols / grid_.width, src.rows / grid_.height);
  if (tile != tile_) left_.clear();
  tile_ = tile;
  buildTables(src);
  prepareColumns(src.cols);
  dst.create(src.size(), CV_8UC1);
  const float perTile = 1.0f / tile_.height;
  for (int y = 0; y < src.rows; ++y) {
    const float position = y * perTile - 0.5f;
    const int first = cvFloor(position);
    const float lowerWeight = position - first;
    const float upperWeight = 1.0f - lowerWeight;
    const uint8_t* upper = &tables_[static_cast<size_t>(std::max(first, 0)) * grid_.width * 256];
    const uint8_t* lower =
        &tables_[static_cast<size_t>(std::min(first + 1, grid_.height - 1)) * grid_.width * 256];
    const uint8_t* in = src.ptr<uint8_t>(y);
    uint8_t* out = dst.ptr<uint8_t>(y);
    for (int x = 0; x < src.cols; ++x) {
      const int left = left_[x] + in[x];
      const int right = right_[x] + in[x];
      const float value =
          (upper[left] * leftWeight_[x] + upper[right] * rightWeight_[x]) * upperWeight +
          (lower[left] * leftWeight_[x] + lower[right] * rightWeight_[x]) * lowerWeight;
      out[x] = cv::saturate_cast<uint8_t>(value);
    }
  }
}

}  // namespace tavisk
