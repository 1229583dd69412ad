/*
 * Prepares the page image and proposes quads that may be tables. The pixel buffer is validated and
 * turned into grayscale; the search then shrinks it, binarizes it and looks for large outer
 * contours that reduce to four corners. The quads are returned largest first in full-size
 * coordinates, and callers rely on that order to meet the largest table first. binarizeTable is
 * shared with the grid detection, so ink is 255 in both.
 */
#include "ocr/TableImage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

namespace tavisk {
namespace {

constexpr int kMinimumSide = 60;
constexpr double kSearchSide = 1800.0;
constexpr size_t kMaxCandidates = 16;

}  // namespace

// With format 0 the image's own channel count decides; otherwise the format does and `channels` is
// ignored. Unusable input gives -1.
int analysableChannels(const tavisk_image& image) {
  if (image.format == 0) {
    const bool known = image.channels == 4 || image.channels == 3 || image.channels == 1;
    return known ? image.channels : -1;
  }
  const int channels = channelsOfFormat(image.format);
  return channels > 0 ? channels : -1;
}

cv::Mat toTableGray(const tavisk_image& image) {
  if (image.data == nullptr || image.width < kMinimumSide || image.height < kMinimumSide) {
    throw std::runtime_error("invalid_table_image");
  }
  const int channels = analysableChannels(image);
  if (channels < 0) throw std::runtime_error("invalid_table_pixel_format");
  // Computed in 64 bits, since width times channels, and the stride times the height below, can
  // exceed an int.
  const int64_t rowBytes = static_cast<int64_t>(image.width) * channels;
  const int64_t stride = image.stride == 0 ? rowBytes : image.stride;
  // The last row need not be padded to the stride: 100 x 60 pixels with 3 channels and stride 320
  // need 300 + 320 * 59 = 19180 bytes. A size of 0 skips the length test, and the caller must then
  // provide a buffer that is large enough.
  if (stride < rowBytes || stride > INT_MAX || image.size < 0 ||
      (image.size != 0 && image.size < rowBytes + stride * (image.height - 1))) {
    throw std::runtime_error("invalid_table_image_buffer");
  }
  // Wraps the caller's buffer without copying. A one-channel image is returned like this, so its
  // data must outlive the result and the result must not be written to.
  const cv::Mat pixels(image.height, image.width, CV_8UC(channels), image.data,
                       static_cast<size_t>(stride));
  if (channels == 1) return pixels;
  cv::Mat gray;
  const int code = channels == 4                      ? cv::COLOR_BGRA2GRAY
                   : image.format == TAVISK_IMAGE_RGB ? cv::COLOR_RGB2GRAY
                                                      : cv::COLOR_BGR2GRAY;
  cv::cvtColor(pixels, gray, code);
  return gray;
}

cv::Mat binarizeTable(const cv::Mat& gray) {
  cv::Mat binary;
  // Compares each pixel with the weighted mean of its 31 x 31 surroundings, so uneven lighting
  // matters little. Pixels at least 10 levels darker become ink.
  cv::adaptiveThreshold(gray, binary, 255, cv::ADAPTIVE_THRESH_GAUSSIAN_C, cv::THRESH_BINARY_INV,
                        31, 10);
  return binary;
}

QuadF orderQuad(const std::vector<cv::Point>& points, double scale) {
  cv::Point2d centre(0, 0);
  for (const cv::Point& point : points) centre += cv::Point2d(point);
  centre *= 1.0 / static_cast<double>(points.size());
  std::array<cv::Point, 4> sorted{points[0], points[1], points[2], points[3]};
  // With y pointing down, rising angles run clockwise on the page. The start is then moved to the
  // corner with the smallest x + y: (10,10), (90,10), (90,60), (10,60) have sums 20, 100, 150 and
  // 70, so the order begins at the top left. At least four points are required.
  std::stable_sort(sorted.begin(), sorted.end(), [&](const cv::Point& a, const cv::Point& b) {
    return std::atan2(a.y - centre.y, a.x - centre.x) < std::atan2(b.y - centre.y, b.x - centre.x);
  });
  size_t first = 0;
  for (size_t i = 1; i < 4; ++i) {
    if (sorted[i].x + sorted[i].y < sorted[first].x + sorted[first].y) first = i;
  }
  QuadF quad;
  for (size_t i = 0; i < 4; ++i) {
    const cv::Point& point = sorted[(first + i) % 4];
    quad[i] = cv::Point2f(static_cast<float>(point.x / scale), static_cast<float>(point.y / scale));
  }
  return quad;
}

std::vector<QuadF> findTableCandidates(const cv::Mat& gray) {
  const double scale = std::min(1.0, kSearchSide / std::max(gray.cols, gray.rows));
  cv::Mat small = gray;
  if (scale < 1.0) {
    cv::resize(gray, small,
               cv::Size(static_cast<int>(std::lround(gray.cols * scale)),
                        static_cast<int>(std::lround(gray.rows * scale))),
               0, 0, cv::INTER_AREA);
  }
  cv::Mat binary = binarizeTable(small);
  // Thickens the ink by a pixel on each side, which closes small gaps so that a slightly broken
  // frame still gives one contour.
  cv::dilate(binary, binary, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3)));
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(binary, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  std::vector<std::pair<double, size_t>> byArea;
  for (size_t i = 0; i < contours.size(); ++i) byArea.emplace_back(cv::contourArea(contours[i]), i);
  std::sort(byArea.begin(), byArea.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });

  // For a search image of 1800 x 1200 the limit is 54000 pixels; the fixed 3600 takes over for
  // small images. Since the list is sorted, the first contour below it ends the search.
  const double minimumArea = std::max(3600.0, 0.025 * static_cast<double>(small.total()));
  std::vector<QuadF> candidates;
  for (const auto& [area, index] : byArea) {
    if (area < minimumArea) break;
    std::vector<cv::Point> hull;
    cv::convexHull(contours[index], hull);
    const double perimeter = cv::arcLength(hull, true);
    std::vector<cv::Point> corners;
    bool four = false;
    // The tolerance is a share of the hull's perimeter, 20 pixels for a perimeter of 1000 at 0.02.
    // Too fine a value leaves extra corners and too coarse a one loses real ones, so three are
    // tried and the first with four corners is used.
    for (const double epsilon : {0.02, 0.01, 0.03}) {
      cv::approxPolyDP(hull, corners, epsilon * perimeter, true);
      if (corners.size() == 4) {
        four = true;
        break;
      }
    }
    if (!four || !cv::isContourConvex(corners)) continue;
    candidates.push_back(orderQuad(corners, scale));
    if (candidates.size() == kMaxCandidates) break;
  }
  return candidates;
}

}  // namespace tavisk
