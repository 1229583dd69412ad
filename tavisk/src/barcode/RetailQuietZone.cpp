#include "barcode/RetailQuietZone.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "barcode/BarDirection.h"

namespace tavisk {
namespace {

// The quiet zones' span checked, in modules from the symbol's ends: the first one and a half
// may still hold the blur of the outer guard bar.
constexpr double kQuietFrom = 1.5;
constexpr double kQuietTo = 6.0;
constexpr double kQuietStep = 0.25;
constexpr int kQuietLeastContrast = 24;

int retailModulesOf(uint32_t format) {
  switch (format) {
    case kUpcE:
      return 51;
    case kEan8:
      return 67;
    default:
      return 95;  // EAN-13, UPC-A
  }
}

}  // namespace

bool hasQuietZones(const cv::Mat& gray, const LibraryRead& read) {
  const auto point = [&](int i) { return cv::Point2d(read.position[i].x, read.position[i].y); };
  const cv::Point2d start = (point(0) + point(3)) * 0.5, end = (point(1) + point(2)) * 0.5;
  if (std::hypot(end.x - start.x, end.y - start.y) < 2) return true;
  const cv::Point2d axis = acrossTheBars(gray, start, end);
  const cv::Point2d bars(-axis.y, axis.x);
  const cv::Point2d centre = (start + end) * 0.5;
  // The read's extent along the axis, and its module there.
  const double half = std::abs((end - start).dot(axis)) / 2;
  const double module = 2 * half / retailModulesOf(read.format);
  if (module < 0.5) return true;
  // The mean level `u` pixels along the axis from the centre, over three lines a module apart
  // along the bars; dark bars low, as they print, also for an inverted read.
  const auto levelAt = [&](double u) -> std::optional<double> {
    double sum = 0;
    int count = 0;
    for (int k = -1; k <= 1; ++k) {
      const cv::Point2d p = centre + axis * u + bars * (k * module);
      const int x = static_cast<int>(std::lround(p.x)), y = static_cast<int>(std::lround(p.y));
      if (x < 0 || y < 0 || x >= gray.cols || y >= gray.rows) continue;
      const int value = gray.at<uint8_t>(y, x);
      sum += read.inverted ? 255 - value : value;
      ++count;
    }
    if (count == 0) return std::nullopt;
    return sum / count;
  };
  double low = 255, high = 0;
  for (double u = -half; u <= half; u += kQuietStep * module) {
    if (const auto level = levelAt(u)) {
      low = std::min(low, *level);
      high = std::max(high, *level);
    }
  }
  if (high - low < kQuietLeastContrast) return true;
  const double bar = (low + high) / 2;
  for (double u = kQuietFrom; u <= kQuietTo; u += kQuietStep) {
    for (const double at : {half + u * module, -half - u * module}) {
      const auto level = levelAt(at);
      if (level && *level < bar) return false;
    }
  }
  return true;
}

}  // namespace tavisk
