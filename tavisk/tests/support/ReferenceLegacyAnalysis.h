/*
 * Turns one frame into grey, threshold, gradient and edge images plus the size limits that go with
 * them. The frame is first brought to BGR and shrunk if large, and everything later is measured in
 * those scaled pixels. Edges come from a copy with the lighting evened out, whereas the Otsu image
 * and both integral sums use the plain grey.
 */
#pragma once

// The classical detector's analysis written with OpenCV's own calls, step by step as the
// detector is meant to compute it, to tell faults of the project's fast kernels from limits of
// the steps themselves.

#include <algorithm>
#include <opencv2/imgproc.hpp>

#include "imageops/LegacyAnalysis.h"

namespace tavisk::testing {

inline LegacyAnalysis referenceLegacyAnalysis(const cv::Mat& frame,
                                              const tavisk_rect_detect_config& config) {
  LegacyAnalysis analysis;
  cv::Mat bgr;
  if (frame.channels() == 1) {
    cv::cvtColor(frame, bgr, cv::COLOR_GRAY2BGR);
  } else if (frame.channels() == 4) {
    cv::cvtColor(frame, bgr, cv::COLOR_BGRA2BGR);
  } else {
    // Cloned because `analysis.colour` may share these pixels, which must not be the caller's.
    bgr = frame.clone();
  }
  if (bgr.cols > 1280 || bgr.rows > 720) {
    // The smaller ratio makes both sides fit: 2000x3000 gives min(0.64, 0.24), so 480x720.
    analysis.scale = std::min(1280.0 / bgr.cols, 720.0 / bgr.rows);
    cv::resize(bgr, analysis.colour, cv::Size(), analysis.scale, analysis.scale, cv::INTER_AREA);
  } else {
    analysis.colour = bgr;
  }
  cv::cvtColor(analysis.colour, analysis.plain, cv::COLOR_BGR2GRAY);

  cv::Mat background;
  cv::GaussianBlur(analysis.plain, background, cv::Size(0, 0), 25);
  cv::Mat grey;
  cv::Mat backgroundFloat;
  analysis.plain.convertTo(grey, CV_32F);
  background.convertTo(backgroundFloat, CV_32F);
  // A pixel equal to its blurred surroundings becomes 128, whatever the light; grey 99 on
  // background 199 gives 64. Adding one avoids dividing by zero.
  cv::Mat quotient = 128.0 * (grey + 1.0) / (backgroundFloat + 1.0);
  cv::Mat flattened;
  quotient.convertTo(flattened, CV_8U);
  cv::normalize(flattened, flattened, 0, 255, cv::NORM_MINMAX);
  cv::createCLAHE(3.0, cv::Size(8, 8))->apply(flattened, flattened);

  cv::integral(analysis.plain, analysis.plainSum, CV_32S);
  cv::threshold(analysis.plain, analysis.otsu, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
  cv::integral(analysis.otsu, analysis.otsuSum, CV_32S);

  cv::Mat smooth;
  cv::GaussianBlur(flattened, smooth, cv::Size(5, 5), 0);
  cv::Mat dx;
  cv::Mat dy;
  cv::Sobel(smooth, dx, CV_32F, 1, 0, 3);
  cv::Sobel(smooth, dy, CV_32F, 0, 1, 3);
  cv::magnitude(dx, dy, analysis.gradient);
  int lower = static_cast<int>(cv::mean(analysis.gradient)[0] * 0.5);
  if (lower <= 5) lower = 5;
  // Applied after the floor of 5, so a smaller `canny_limit` wins.
  lower = std::min(lower, config.canny_limit);
  cv::Canny(smooth, analysis.edges, lower, 3.0 * lower, 3, false);

  cv::Mat hsv;
  cv::cvtColor(analysis.colour, hsv, cv::COLOR_BGR2HSV);
  cv::Mat saturated;
  cv::extractChannel(hsv, saturated, 1);
  saturated = saturated > 120;
  const cv::Mat square = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
  cv::dilate(saturated, saturated, square, cv::Point(-1, -1), 2);
  // Edges around strongly coloured areas go before the dilation and closing below, which would
  // otherwise spread them or join them to others.
  analysis.edges.setTo(0, saturated);
  cv::dilate(analysis.edges, analysis.edges, square);
  // Zero or a negative kernel becomes 1x1, which leaves the edges unchanged.
  const int side = std::max(config.close_kernel, 1);
  cv::morphologyEx(analysis.edges, analysis.edges, cv::MORPH_CLOSE,
                   cv::getStructuringElement(cv::MORPH_RECT, cv::Size(side, side)));

  const int rows = analysis.colour.rows;
  const int columns = analysis.colour.cols;
  analysis.area = static_cast<double>(rows) * columns;
  // For 1280x720 this is 9; short sides under 400 get 4.
  analysis.margin = std::max(std::min(rows, columns) / 80, 4);
  analysis.minArea = analysis.area * config.min_area_ratio;
  return analysis;
}

}  // namespace tavisk::testing
