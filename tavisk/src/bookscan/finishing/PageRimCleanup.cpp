#include "bookscan/finishing/PageRimCleanup.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "bookscan/pixels/PixelStatistics.h"

namespace quendal::bookscan {
namespace {

// How far the rim may reach into the page: the detected edges sit within a few pixels of the
// paper's true border.
int rimDepth(const cv::Mat& image) {
  return std::max(4, static_cast<int>(std::lround(0.008 * std::min(image.rows, image.cols))));
}

// Levels against the blank paper just beyond the rim, which a lamp may light dimly.
constexpr int kPaperLevelFloor = 80;     // blank paper is at least this bright
constexpr double kDeskShare = 0.75;      // the edge pixel is darker than this share of the paper
constexpr double kRimEndShare = 0.9;     // the rim ends where the paper is nearly reached
constexpr double kPaperEvenShare = 0.8;  // nothing beyond the rim darker than this: no ink

// One side of the page walked inward: position i along the side, depth k from the edge.
struct RimSide {
  int side;  // 0 top, 1 right, 2 bottom, 3 left
  cv::Size size;

  int length() const { return side % 2 == 0 ? size.width : size.height; }
  cv::Point at(int i, int k) const {
    switch (side) {
      case 0:
        return {i, k};
      case 1:
        return {size.width - 1 - k, i};
      case 2:
        return {i, size.height - 1 - k};
      default:
        return {k, i};
    }
  }
};

// The depth of desk to clear at one position of a side; 0 when the profile is no desk rim.
int deskRunAt(const cv::Mat& grey, const RimSide& side, int i, int depth) {
  std::vector<int> beyond;
  beyond.reserve(2 * depth);
  for (int k = depth; k < 3 * depth; ++k) beyond.push_back(grey.at<uint8_t>(side.at(i, k)));
  std::nth_element(beyond.begin(), beyond.begin() + depth, beyond.end());
  const int paper = beyond[depth];
  if (paper < kPaperLevelFloor) return 0;
  if (*std::min_element(beyond.begin(), beyond.end()) < kPaperEvenShare * paper) return 0;
  if (grey.at<uint8_t>(side.at(i, 0)) >= kDeskShare * paper) return 0;
  for (int k = 1; k <= depth; ++k)
    if (grey.at<uint8_t>(side.at(i, k)) >= kRimEndShare * paper) return k;
  return 0;
}

int clearSide(cv::Mat& image, cv::Mat& grey, cv::Mat& coverage, const RimSide& side, int depth) {
  const int length = side.length();
  std::vector<int> run(length);
  for (int i = 0; i < length; ++i) run[i] = deskRunAt(grey, side, i, depth);
  // A desk strip runs along the edge; a short dark mark in mid-side is print that reaches it.
  // At the corners the strip may be short.
  const int stretch = 2 * depth;
  int cleared = 0;
  for (int start = 0; start < length;) {
    if (run[start] == 0) {
      ++start;
      continue;
    }
    int end = start;
    while (end < length && run[end] > 0) ++end;
    if (end - start >= stretch || start == 0 || end == length) {
      for (int i = start; i < end; ++i)
        for (int k = 0; k < run[i]; ++k) {
          const cv::Point p = side.at(i, k);
          image.at<cv::Vec3b>(p) = cv::Vec3b(255, 255, 255);
          grey.at<uint8_t>(p) = 255;
          coverage.at<float>(p) = 0.0f;
          ++cleared;
        }
    }
    start = end;
  }
  return cleared;
}

}  // namespace

int clearPageRimDesk(UVDocResult& page) {
  cv::Mat& image = page.image;
  if (image.type() != CV_8UC3 || page.coverage.type() != CV_32F ||
      page.coverage.size() != image.size())
    return 0;
  const int depth = rimDepth(image);
  if (std::min(image.rows, image.cols) < 4 * depth) return 0;
  cv::Mat grey;
  cv::cvtColor(image, grey, cv::COLOR_BGR2GRAY);
  int cleared = 0;
  // Each corner lies between a side and one walked before it, whose cleared strip is the even
  // paper beyond the corner's dark rim.
  for (int s = 0; s < 4; ++s)
    cleared += clearSide(image, grey, page.coverage, RimSide{s, image.size()}, depth);
  if (cleared > 0) {
    page.invalidFraction = weakCoverageFraction(page.coverage);
    page.message += "; page-rim-desk-cleared pixels=" + std::to_string(cleared);
  }
  return cleared;
}

}  // namespace quendal::bookscan
