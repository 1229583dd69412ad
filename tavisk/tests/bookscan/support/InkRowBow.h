#pragma once

// How straight the text rows of a page image are, from its pixels alone: the rows are found by
// their ink, strip by strip across the page, a straight line is fitted to each, and its bow is
// the row's greatest distance from its line in line heights (the period of the ink profile).
// The same measure as scripts/lib/book_bow.py.

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

namespace quendal::bookscan::testing {

struct InkRows {
  int rows = 0;              // rows followed over at least half the strips
  double lineHeight = 0;     // pixels: the period of the rows' ink
  double medianBow = 1e9;    // line heights; 1e9 when fewer than three rows were found
  std::vector<double> bows;  // per row, top to bottom
};

namespace inkrows {

inline double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// The ink profile down one strip (ink per row of pixels), smoothed by a Gaussian of `sigma`.
inline std::vector<double> profile(const cv::Mat& ink, int x0, int x1, double sigma) {
  cv::Mat sums;
  cv::reduce(ink.colRange(x0, x1), sums, 1, cv::REDUCE_SUM, CV_64F);
  cv::GaussianBlur(sums, sums, cv::Size(1, 0), 0, sigma);
  return std::vector<double>(sums.begin<double>(), sums.end<double>());
}

// Local maxima above a tenth of the strongest, at least `apart` rows apart, at sub-row accuracy.
inline std::vector<double> peaks(const std::vector<double>& p, double apart) {
  const double strongest = p.empty() ? 0 : *std::max_element(p.begin(), p.end());
  std::vector<double> found;
  for (size_t y = 1; y + 1 < p.size(); ++y) {
    if (p[y] < 0.1 * strongest || p[y] < p[y - 1] || p[y] <= p[y + 1]) continue;
    const double curve = p[y - 1] - 2 * p[y] + p[y + 1];
    const double at = y + (curve < 0 ? 0.5 * (p[y - 1] - p[y + 1]) / curve : 0.0);
    if (!found.empty() && at - found.back() < apart) {
      if (p[y] > p[static_cast<size_t>(std::lround(found.back()))]) found.back() = at;
      continue;
    }
    found.push_back(at);
  }
  return found;
}

// The rows' period: the first strong peak of the ink profile's autocorrelation.
inline double lineHeight(const cv::Mat& ink) {
  std::vector<double> p = profile(ink, 0, ink.cols, 1.0);
  double mean = 0;
  for (const double v : p) mean += v / p.size();
  for (double& v : p) v -= mean;
  const int lags = static_cast<int>(p.size()) / 4;
  if (lags < 8) return 0;
  std::vector<double> ac(lags, 0.0);
  for (int k = 0; k < lags; ++k)
    for (size_t i = 0; i + k < p.size(); ++i) ac[k] += p[i] * p[i + k];
  if (ac[0] <= 0) return 0;
  const double strongest = *std::max_element(ac.begin() + 6, ac.end());
  for (int k = 6; k + 1 < lags; ++k)
    if (ac[k] >= ac[k - 1] && ac[k] > ac[k + 1] && ac[k] > 0.5 * strongest) {
      // Sub-lag: the parabola through the peak and its neighbours.
      const double curve = ac[k - 1] - 2 * ac[k] + ac[k + 1];
      return k + (curve < 0 ? 0.5 * (ac[k - 1] - ac[k + 1]) / curve : 0.0);
    }
  return 0;
}

}  // namespace inkrows

// page: BGR or grey. The outer 6 % of the width and 3 % of the height are left out: the paper's
// rim holds no text.
inline InkRows inkRowBow(const cv::Mat& page) {
  using namespace inkrows;
  InkRows result;
  cv::Mat grey;
  if (page.channels() == 3) {
    cv::cvtColor(page, grey, cv::COLOR_BGR2GRAY);
  } else {
    grey = page;
  }
  const cv::Rect area(page.cols * 6 / 100, page.rows * 3 / 100, page.cols * 88 / 100,
                      page.rows * 94 / 100);
  cv::Mat paper, ink;
  const int reach = std::max(15, page.cols / 40) | 1;
  cv::dilate(grey(area), paper, cv::getStructuringElement(cv::MORPH_RECT, {reach, reach}));
  cv::Mat greyF, paperF;
  grey(area).convertTo(greyF, CV_32F);
  paper.convertTo(paperF, CV_32F);
  ink = (greyF < paperF * 0.72) / 255;
  ink.convertTo(ink, CV_32F);

  const double line = lineHeight(ink);
  if (line < 6) return result;
  result.lineHeight = line;

  // Rows in each of 16 strips, at the x-height band's resolution.
  constexpr int kStrips = 16;
  std::vector<std::vector<double>> strips(kStrips);
  std::vector<double> stripX(kStrips);
  for (int k = 0; k < kStrips; ++k) {
    const int x0 = ink.cols * k / kStrips, x1 = ink.cols * (k + 1) / kStrips;
    strips[k] = peaks(profile(ink, x0, x1, 0.22 * line), 0.5 * line);
    stripX[k] = 0.5 * (x0 + x1);
  }
  // Each row of the middle strip followed to both sides: the nearest row within a third of a
  // line of the last place it was seen.
  const int seed = kStrips / 2;
  for (const double start : strips[seed]) {
    std::vector<cv::Point2d> points{{stripX[seed], start}};
    for (const int direction : {-1, 1}) {
      double last = start;
      int gaps = 0;
      for (int k = seed + direction; k >= 0 && k < kStrips && gaps < 2; k += direction) {
        double best = 1e9;
        for (const double y : strips[k])
          if (std::abs(y - last) < std::abs(best - last)) best = y;
        if (std::abs(best - last) > line / 3) {
          ++gaps;
          continue;
        }
        gaps = 0;
        points.emplace_back(stripX[k], best);
        last = best;
      }
    }
    if (points.size() < kStrips / 2) continue;
    cv::Vec4d fit;
    cv::fitLine(points, fit, cv::DIST_L2, 0, 0.01, 0.01);
    double greatest = 0;
    for (const cv::Point2d& p : points)
      greatest = std::max(greatest, std::abs((p.x - fit[2]) * fit[1] - (p.y - fit[3]) * fit[0]));
    result.bows.push_back(greatest / line);
  }
  result.rows = static_cast<int>(result.bows.size());
  if (result.rows >= 3) result.medianBow = median(result.bows);
  return result;
}

}  // namespace quendal::bookscan::testing
