#pragma once

// The synthetic text page photographed bowed: every column of the page is displaced vertically
// by a known field, as a page that curls away from a flat surface. The true baselines of the
// drawn lines are kept through the warp, so that a flattening can be scored against them.

#include <cmath>
#include <numbers>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "SyntheticTextPage.h"

namespace textpage {

// Content at (x, y) of the flat page appears at (x, y + displacement(x, y)): a bow across the
// text block whose height grows linearly from bowTop at the top row to bowBottom at the bottom.
struct TextPageWarp {
  double bowTop = 6;
  double bowBottom = 12;

  double displacement(double x, double y, const cv::Size& size) const {
    const double margin = std::max(20, size.width / 12);
    const double across = std::clamp((x - margin) / (size.width - 2 * margin), 0.0, 1.0);
    const double bow = bowTop + (bowBottom - bowTop) * y / (size.height - 1);
    return bow * std::sin(std::numbers::pi * across);
  }
};

struct WarpedTextPage {
  cv::Mat photo;                                    // BGR8, the bowed page
  cv::Mat inkMask;                                  // GRAY8, 255 where the bowed ink lies
  std::vector<std::vector<cv::Point2d>> baselines;  // per line, its baseline in the photo
};

// A flat page and its lines photographed bowed: `flatInk` (GRAY8, 255 for ink) may be empty,
// and the page then has no ink mask. Baselines are sampled every 20 columns over the columns
// each line spans.
inline WarpedTextPage warpTextPage(const TextPageWarp& warp, const cv::Mat& flatPhoto,
                                   const cv::Mat& flatInk, const std::vector<TextPageLine>& lines) {
  const cv::Size size = flatPhoto.size();
  cv::Mat mapX(size, CV_32F), mapY(size, CV_32F);
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) {
      // The flat row whose content lands on y: a fixed point, as the bow changes slowly in y.
      double source = y;
      for (int step = 0; step < 12; ++step) source = y - warp.displacement(x, source, size);
      mapX.at<float>(y, x) = static_cast<float>(x);
      mapY.at<float>(y, x) = static_cast<float>(source);
    }
  WarpedTextPage page;
  cv::remap(flatPhoto, page.photo, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
  if (!flatInk.empty()) {
    cv::remap(flatInk, page.inkMask, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    cv::threshold(page.inkMask, page.inkMask, 127, 255, cv::THRESH_BINARY);
  }
  for (const TextPageLine& line : lines) {
    std::vector<cv::Point2d> baseline;
    for (int x = line.left; x <= line.right; x += 20)
      baseline.emplace_back(x, line.baseline + warp.displacement(x, line.baseline, size));
    page.baselines.push_back(std::move(baseline));
  }
  return page;
}

// The synthetic text page of `options`, bowed.
inline WarpedTextPage drawWarpedTextPage(const TextPageWarp& warp,
                                         const TextPageOptions& options = {}) {
  std::vector<TextPageLine> lines;
  const TextPage flat = drawTextPage(options, &lines);
  return warpTextPage(warp, flat.photo, flat.inkMask, lines);
}

}  // namespace textpage
