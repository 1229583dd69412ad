#include "imageops/HeatmapDecoding.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/Log.h"
#include "imageops/OtsuThreshold.h"

namespace tavisk {
namespace {

constexpr int kChannelValues = kHeatmapSide * kHeatmapSide;
constexpr float kMaskFloor = 0.3f;

// The channel's values clamped to [0, 1]; raises on anything that is not a probability.
cv::Mat checkedChannel(const float* values, int channel, float& peak) {
  cv::Mat map(kHeatmapSide, kHeatmapSide, CV_32F);
  float* out = map.ptr<float>();
  peak = 0.0f;
  for (int i = 0; i < kChannelValues; ++i) {
    const float value = values[i];
    if (!std::isfinite(value) || value < -1e-6f || value > 1.000001f) {
      writeLog(TAVISK_LOG_WARN, "DocAligner", "invalid_heatmap channel=%d index=%d value=%.9g",
               channel, i, static_cast<double>(value));
      throw std::runtime_error("nonfinite-or-nonprobability-heatmap");
    }
    out[i] = std::clamp(value, 0.0f, 1.0f);
    peak = std::max(peak, out[i]);
  }
  return map;
}

// The source pixels whose bilinear value can reach the mask floor: those that sample a map
// pixel at or above it. Two pixels of zero mask around it keep every blob's outline whole.
std::optional<cv::Rect> sourceWindow(const cv::Mat& map, cv::Size source) {
  cv::Mat above = map >= kMaskFloor;
  if (cv::countNonZero(above) == 0) return std::nullopt;
  const cv::Rect cells = cv::boundingRect(above);
  auto span = [](int first, int last, int sourceLength) {
    const double scale = static_cast<double>(sourceLength) / kHeatmapSide;
    const int from = static_cast<int>(std::floor((first - 1 + 0.5) * scale - 0.5)) - 2;
    const int to = static_cast<int>(std::ceil((last + 1 + 0.5) * scale - 0.5)) + 2;
    return std::pair(std::max(from, 0), std::min(to, sourceLength - 1));
  };
  const auto [x0, x1] = span(cells.x, cells.x + cells.width - 1, source.width);
  const auto [y0, y1] = span(cells.y, cells.y + cells.height - 1, source.height);
  return cv::Rect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

// Sample position and weight of a bilinear resize along one axis, as cv::resize places them.
struct Tap {
  int index;
  float weight;  // of index + 1
};

Tap tapOf(int position, double scale) {
  float f = static_cast<float>((position + 0.5) * scale - 0.5);
  int index = static_cast<int>(std::floor(f));
  f -= static_cast<float>(index);
  if (index < 0) return {0, 0.0f};
  if (index >= kHeatmapSide - 1) return {kHeatmapSide - 1, 0.0f};
  return {index, f};
}

// The mask of the map resized to the source, over the window only: below the floor 0, else
// the value x 255 truncated.
cv::Mat windowMask(const cv::Mat& map, cv::Size source, const cv::Rect& window) {
  const double scaleX = static_cast<double>(kHeatmapSide) / source.width;
  const double scaleY = static_cast<double>(kHeatmapSide) / source.height;
  std::vector<Tap> columns(window.width);
  for (int x = 0; x < window.width; ++x) columns[x] = tapOf(window.x + x, scaleX);
  cv::Mat mask(window.size(), CV_8U);
  for (int y = 0; y < window.height; ++y) {
    const Tap row = tapOf(window.y + y, scaleY);
    const float* top = map.ptr<float>(row.index);
    const float* bottom = map.ptr<float>(std::min(row.index + 1, kHeatmapSide - 1));
    uint8_t* out = mask.ptr<uint8_t>(y);
    for (int x = 0; x < window.width; ++x) {
      const Tap c = columns[x];
      const int next = std::min(c.index + 1, kHeatmapSide - 1);
      const float upper = top[c.index] * (1.0f - c.weight) + top[next] * c.weight;
      const float lower = bottom[c.index] * (1.0f - c.weight) + bottom[next] * c.weight;
      const float value = upper * (1.0f - row.weight) + lower * row.weight;
      out[x] = value < kMaskFloor ? 0 : static_cast<uint8_t>(value * 255.0f);
    }
  }
  return mask;
}

// Otsu's threshold over the whole mask: the window's histogram plus the zeros outside it.
int maskThreshold(const cv::Mat& windowMask, cv::Size source) {
  GreyHistogram histogram{};
  for (int y = 0; y < windowMask.rows; ++y) {
    const uint8_t* row = windowMask.ptr<uint8_t>(y);
    for (int x = 0; x < windowMask.cols; ++x) ++histogram[row[x]];
  }
  histogram[0] += source.area() - static_cast<int>(windowMask.total());
  return static_cast<int>(otsuThreshold(histogram));
}

// The centroid of the single largest blob of the map resized to the source, or nothing for no
// blob or a tie. Only the window that can hold a blob is resized.
std::optional<cv::Point2f> uniqueBlobCentre(const cv::Mat& map, cv::Size source) {
  const std::optional<cv::Rect> window = sourceWindow(map, source);
  if (!window) return std::nullopt;
  cv::Mat mask = windowMask(map, source, *window);
  const int threshold = maskThreshold(mask, source);
  cv::threshold(mask, mask, threshold, 255, cv::THRESH_BINARY);
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(mask, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE, window->tl());
  std::optional<cv::Moments> best;
  int bestCount = 0;
  for (const std::vector<cv::Point>& contour : contours) {
    if (contour.size() < 3) continue;
    const cv::Moments moments = cv::moments(contour);
    if (!best || moments.m00 > best->m00) {
      best = moments;
      bestCount = 1;
    } else if (moments.m00 == best->m00) {
      ++bestCount;
    }
  }
  if (!best || bestCount != 1) return std::nullopt;
  return cv::Point2f(static_cast<float>(best->m10 / (best->m00 + 1e-5)),
                     static_cast<float>(best->m01 / (best->m00 + 1e-5)));
}

}  // namespace

void decodeCornerHeatmaps(const float* maps, cv::Size source, DocumentCornerAttempt& attempt) {
  for (int channel = 0; channel < 4; ++channel) {
    const cv::Mat map =
        checkedChannel(maps + channel * kChannelValues, channel, attempt.peaks[channel]);
    if (const std::optional<cv::Point2f> corner = uniqueBlobCentre(map, source)) {
      attempt.heatmapCorners[channel] = *corner;
    } else {
      attempt.missingChannels |= 1u << channel;
    }
  }
}

}  // namespace tavisk
