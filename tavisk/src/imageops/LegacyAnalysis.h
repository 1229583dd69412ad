#pragma once

#include <opencv2/core.hpp>

#include "tavisk/tavisk_imageops.h"

namespace tavisk {

// What one classical detection run measures its candidates against, all in analysed pixels
// (the frame reduced to at most 1280 x 720).
struct LegacyAnalysis {
  double scale = 1.0;  // analysed / source
  cv::Mat colour;      // analysed BGR frame
  cv::Mat plain;       // its grey, before illumination flattening
  cv::Mat plainSum;    // integral of `plain` (32-bit: at most 255 x 1280 x 720)
  cv::Mat otsu;        // 255 where `plain` is above its Otsu threshold
  cv::Mat otsuSum;     // integral of `otsu` (32-bit)
  cv::Mat gradient;    // gradient magnitude of the flattened grey (float)
  cv::Mat edges;       // the closed edge map, colour-suppressed
  double area = 0;     // rows x columns
  int margin = 4;      // distance that counts as touching a border
  double minArea = 0;

  // Sum of an integral image over a rectangle inside the image (exact, as a double).
  static double boxSum(const cv::Mat& integral, const cv::Rect& box);
};

// Reduces, flattens and measures a 1-, 3- or 4-channel frame.
LegacyAnalysis prepareLegacyAnalysis(const cv::Mat& frame, const tavisk_rect_detect_config& config);

}  // namespace tavisk
