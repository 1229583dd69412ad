#include "imageops/LegacyAnalysis.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

#include "imageops/AreaReduction.h"
#include "imageops/WideGaussianBlur.h"

namespace tavisk {
namespace {

// Converting after the reduction gives the same pixels (every channel is reduced on its own)
// without a full-size copy of a large frame.
cv::Mat reducedBgr(const cv::Mat& frame, double& scale) {
  cv::Mat reduced = frame;
  if (frame.cols > 1280 || frame.rows > 720) {
    scale = std::min(1280.0 / frame.cols, 720.0 / frame.rows);
    if (frame.channels() == 1) {
      cv::resize(frame, reduced, cv::Size(), scale, scale, cv::INTER_AREA);
    } else {
      cv::Mat bgr;
      reduceByArea(frame, scale, bgr);
      return bgr;
    }
  }
  cv::Mat bgr;
  if (reduced.channels() == 1) {
    cv::cvtColor(reduced, bgr, cv::COLOR_GRAY2BGR);
  } else if (reduced.channels() == 4) {
    cv::cvtColor(reduced, bgr, cv::COLOR_BGRA2BGR);
  } else {
    bgr = reduced;  // only read, so the caller's pixels serve when no reduction was needed
  }
  return bgr;
}

// Divides out the slow shading of desk lamps so paper edges have the same contrast everywhere.
cv::Mat flattenIllumination(const cv::Mat& grey) {
  thread_local WideGaussianBlur lampLight(25);
  cv::Mat background;
  lampLight.apply(grey, background);
  // One pass instead of float images: large temporaries cost more than the arithmetic.
  cv::Mat flattened(grey.size(), CV_8U);
  for (int y = 0; y < grey.rows; ++y) {
    const uint8_t* g = grey.ptr<uint8_t>(y);
    const uint8_t* b = background.ptr<uint8_t>(y);
    uint8_t* out = flattened.ptr<uint8_t>(y);
    for (int x = 0; x < grey.cols; ++x) {
      out[x] = cv::saturate_cast<uint8_t>(128.0f * (g[x] + 1.0f) / (b[x] + 1.0f));
    }
  }
  cv::normalize(flattened, flattened, 0, 255, cv::NORM_MINMAX);
  cv::createCLAHE(3.0, cv::Size(8, 8))->apply(flattened, flattened);
  return flattened;
}

cv::Mat edgeMap(const cv::Mat& flattened, const cv::Mat& colour,
                const tavisk_rect_detect_config& config, cv::Mat& gradient) {
  cv::Mat smooth;
  cv::GaussianBlur(flattened, smooth, cv::Size(5, 5), 0);
  // 3 x 3 derivatives of bytes are exact in 16 bits; the magnitude is taken in floats.
  cv::Mat dx;
  cv::Mat dy;
  cv::Sobel(smooth, dx, CV_16S, 1, 0, 3);
  cv::Sobel(smooth, dy, CV_16S, 0, 1, 3);
  gradient.create(smooth.size(), CV_32F);
  for (int y = 0; y < smooth.rows; ++y) {
    const int16_t* gx = dx.ptr<int16_t>(y);
    const int16_t* gy = dy.ptr<int16_t>(y);
    float* out = gradient.ptr<float>(y);
    for (int x = 0; x < smooth.cols; ++x) {
      out[x] = std::sqrt(static_cast<float>(gx[x]) * gx[x] + static_cast<float>(gy[x]) * gy[x]);
    }
  }
  int lower = static_cast<int>(cv::mean(gradient)[0] * 0.5);
  if (lower <= 5) lower = 5;
  lower = std::min(lower, config.canny_limit);
  cv::Mat edges;
  cv::Canny(smooth, edges, lower, 3.0 * lower, 3, false);

  // Strongly coloured regions (posters, photos) give no edges.
  cv::Mat hsv;
  cv::cvtColor(colour, hsv, cv::COLOR_BGR2HSV);
  cv::Mat saturated;
  cv::extractChannel(hsv, saturated, 1);
  saturated = saturated > 120;
  const cv::Mat square = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
  cv::dilate(saturated, saturated, square, cv::Point(-1, -1), 2);
  edges.setTo(0, saturated);

  cv::dilate(edges, edges, square);
  // A square whose half side spans the whole reduced image closes it completely; a larger one
  // changes nothing and only costs time and memory.
  const int side = std::clamp(config.close_kernel, 1, 2 * std::max(edges.cols, edges.rows) + 1);
  cv::morphologyEx(edges, edges, cv::MORPH_CLOSE,
                   cv::getStructuringElement(cv::MORPH_RECT, cv::Size(side, side)));
  return edges;
}

}  // namespace

double LegacyAnalysis::boxSum(const cv::Mat& integral, const cv::Rect& box) {
  const int x0 = box.x;
  const int y0 = box.y;
  const int x1 = box.x + box.width;
  const int y1 = box.y + box.height;
  return integral.at<double>(y1, x1) - integral.at<double>(y0, x1) - integral.at<double>(y1, x0) +
         integral.at<double>(y0, x0);
}

LegacyAnalysis prepareLegacyAnalysis(const cv::Mat& frame,
                                     const tavisk_rect_detect_config& config) {
  LegacyAnalysis analysis;
  analysis.colour = reducedBgr(frame, analysis.scale);
  cv::cvtColor(analysis.colour, analysis.plain, cv::COLOR_BGR2GRAY);
  const cv::Mat flattened = flattenIllumination(analysis.plain);

  cv::integral(analysis.plain, analysis.plainSum, CV_64F);
  cv::threshold(analysis.plain, analysis.otsu, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
  cv::integral(analysis.otsu, analysis.otsuSum, CV_64F);

  analysis.edges = edgeMap(flattened, analysis.colour, config, analysis.gradient);

  const int rows = analysis.colour.rows;
  const int columns = analysis.colour.cols;
  analysis.area = static_cast<double>(rows) * columns;
  analysis.margin = std::max(std::min(rows, columns) / 80, 4);
  analysis.minArea = analysis.area * config.min_area_ratio;
  return analysis;
}

}  // namespace tavisk
