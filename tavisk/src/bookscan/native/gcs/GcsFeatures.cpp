/*
 * Measures the evidence in a page image, with small list statistics beside it. extractFeatures
 * brings the image to working size and then runs the passes in a fixed order on one GcsFeatures,
 * which carries their results forward. findPageRegion separates pale, bright paper from its
 * surroundings and passes the filled region to findPaperSides, which cuts its contour at four
 * corners and has resampleSide space out the points. A page without a usable region or without
 * four clear sides is not an error: the matching fields just stay empty.
 */
#include "bookscan/native/gcs/GcsFeatures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

namespace quendal::bookscan::native_gcs {
namespace {

// NaN is dropped first: std::sort with NaN among the values is undefined.
double interpolatedQuantile(std::vector<double>& values, double q) {
  std::erase_if(values, [](double v) { return std::isnan(v); });
  if (values.empty()) throw std::runtime_error("Empty native statistic");
  std::sort(values.begin(), values.end());
  // The position falls between two sorted values and is interpolated. For 1, 2, 4, 8 and q = 0.5
  // it is 1.5, giving 2 + 0.5 * (4 - 2) = 3. At q = 1 both indices are the last one, so nothing is
  // read past the end.
  const double pos = static_cast<double>(values.size() - 1) * q;
  const auto lo = static_cast<size_t>(std::floor(pos));
  const auto hi = static_cast<size_t>(std::ceil(pos));
  return values[lo] + (pos - static_cast<double>(lo)) * (values[hi] - values[lo]);
}

}  // namespace

double quantile(std::vector<double> values, double q) { return interpolatedQuantile(values, q); }

double residualQuantile(std::vector<double> values, double q) {
  return interpolatedQuantile(values, q);
}

double standardDeviation(const std::vector<double>& values) {
  if (values.empty()) return 0;
  double sum = 0;
  for (double v : values) sum += v;
  const double mean = sum / static_cast<double>(values.size());
  double squares = 0;
  for (double v : values) squares += (v - mean) * (v - mean);
  return std::sqrt(squares / static_cast<double>(values.size()));
}

std::vector<double> pointCoordinates(const std::vector<cv::Point2d>& points, int which) {
  std::vector<double> values;
  values.reserve(points.size());
  for (const cv::Point2d& p : points) values.push_back(which == 0 ? p.x : p.y);
  return values;
}

double valueRange(const std::vector<double>& values) {
  if (values.empty()) return 0;
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  return *hi - *lo;
}

}  // namespace quendal::bookscan::native_gcs

namespace quendal::bookscan::native_gcs {
namespace {

// The index of the contour of largest area, the earlier on equal areas; -1 for none.
int largestContour(const std::vector<std::vector<cv::Point>>& contours, double* area) {
  int best = -1;
  double bestArea = 0;
  for (int i = 0; i < static_cast<int>(contours.size()); ++i) {
    const double a = cv::contourArea(contours[i]);
    // The first contour is taken even when its area is 0, so a list that is not empty always
    // yields a valid index.
    if (best < 0 || a > bestArea) {
      best = i;
      bestArea = a;
    }
  }
  if (area != nullptr) *area = bestArea;
  return best;
}

std::vector<cv::Point2d> toDouble(const std::vector<cv::Point>& points) {
  return {points.begin(), points.end()};
}

}  // namespace

GcsFeatures extractFeatures(const cv::Mat& image, const cv::Mat& pictureMask) {
  if (!(image.type() == CV_8UC3 && image.cols > 1 && image.rows > 1))
    cv::error(cv::Error::StsAssert, "image.type() == CV_8UC3 && image.cols > 1 && image.rows > 1",
              "native_gcs::extractFeatures", __FILE__, __LINE__);
  GcsFeatures features;
  // The longer side becomes 1600 pixels, but enlarging stops at three times. A 4000 x 3000 image
  // gets 0.4 and becomes 1600 x 1200; a 400 x 300 image would need 4, gets 3 and becomes 1200 x
  // 900.
  features.scale = std::min(1600.0 / std::max(image.cols, image.rows), 3.0);
  if (std::abs(features.scale - 1) > 0.001) {
    const cv::Size size(cvRound(image.cols * features.scale), cvRound(image.rows * features.scale));
    cv::resize(image, features.image, size, 0, 0,
               features.scale < 1 ? cv::INTER_AREA : cv::INTER_CUBIC);
  } else {
    // This shares the pixels with the caller's image instead of copying them, so writing to either
    // one changes both.
    features.image = image;
  }
  cv::cvtColor(features.image, features.gray, cv::COLOR_BGR2GRAY);
  if (!pictureMask.empty()) {
    if (pictureMask.size() != image.size() || pictureMask.type() != CV_8UC1)
      throw std::invalid_argument("Invalid GCS picture mask");
    // Nearest neighbour keeps the mask's own values without blending. The growth comes after the
    // scaling, so it is two working pixels on each side whatever the input size.
    cv::resize(pictureMask, features.pictureMask, features.gray.size(), 0, 0, cv::INTER_NEAREST);
    cv::dilate(features.pictureMask, features.pictureMask, cv::Mat::ones(5, 5, CV_8U));
  }
  findPageRegion(features);
  findTextLines(features);
  findStrokeSegments(features);
  return features;
}

void findPageRegion(GcsFeatures& features) {
  cv::Mat hsv;
  cv::cvtColor(features.image, hsv, cv::COLOR_BGR2HSV);
  std::vector<cv::Mat> channels;
  cv::split(hsv, channels);
  cv::Mat bright;
  // Otsu's method picks the brightness limit from the image itself; the 0 passed as threshold is
  // ignored.
  cv::threshold(channels[2], bright, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
  const cv::Mat paper = (channels[1] < 60) & (bright > 0);

  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(paper, labels, stats, centroids, 8, CV_32S);
  // Label 0 is the background, so a count of 1 means no paper pixel was found.
  if (count <= 1) return;
  int label = 1;
  for (int i = 2; i < count; ++i)
    if (stats.at<int>(i, cv::CC_STAT_AREA) > stats.at<int>(label, cv::CC_STAT_AREA)) label = i;
  // Returning here leaves outline, boundary and page mask all empty. In a 1600 x 1200 image the
  // region needs 288,000 pixels.
  if (stats.at<int>(label, cv::CC_STAT_AREA) < 0.15 * static_cast<double>(paper.total())) return;

  std::vector<std::vector<cv::Point>> contours;
  // Only outer contours are taken, so drawing them filled closes the holes that ink and pictures
  // leave in the paper.
  cv::findContours(labels == label, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  if (contours.empty()) return;
  cv::Mat filled = cv::Mat::zeros(paper.size(), CV_8U);
  cv::drawContours(filled, contours, -1, cv::Scalar(1), cv::FILLED, cv::LINE_8);
  features.outline = toDouble(contours[largestContour(contours, nullptr)]);
  // The sides are taken before the region is grown, since the 9 x 9 growth would push every edge
  // out by four pixels.
  features.boundary = findPaperSides(filled);
  cv::dilate(filled, features.pageMask, cv::Mat::ones(9, 9, CV_8U));
}

// Accepts only a nearly convex four-sided region clear of the image border; any failed test
// returns four empty sides, never some of them.
std::array<std::vector<cv::Point2d>, 4> findPaperSides(const cv::Mat& mask) {
  const std::array<std::vector<cv::Point2d>, 4> none;
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(mask, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
  if (contours.empty()) return none;
  double area = 0;
  const std::vector<cv::Point>& contour = contours[largestContour(contours, &area)];
  if (area < 0.15 * static_cast<double>(mask.total())) return none;
  const cv::Rect box = cv::boundingRect(contour);
  // Where the paper touches the image border, the contour follows the border and not the paper's
  // edge.
  if (!(box.x > 0 && box.y > 0 && box.x + box.width < mask.cols && box.y + box.height < mask.rows))
    return none;
  std::vector<cv::Point> hull;
  cv::convexHull(contour, hull);
  if (cv::contourArea(hull) / area > 1.15) return none;
  std::vector<cv::Point> polygon;
  // Vertices that deviate by less than 1 % of the perimeter are merged, 40 pixels for a perimeter
  // of 4000, so a slightly curved edge still counts as one side.
  cv::approxPolyDP(hull, polygon, 0.01 * cv::arcLength(hull, true), true);
  if (polygon.size() != 4) return none;
  const double polygonShare = cv::contourArea(polygon) / area;
  if (polygonShare < 0.85 || polygonShare > 1.15) return none;

  std::vector<int> corners;
  for (const cv::Point& vertex : polygon) {
    int nearest = 0;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < static_cast<int>(contour.size()); ++i) {
      const double d = cv::norm(cv::Point2d(contour[i] - vertex));
      if (d < best) {
        best = d;
        nearest = i;
      }
    }
    corners.push_back(nearest);
  }
  // In contour order, neighbouring indices enclose exactly one side. Two vertices that landed on
  // the same contour point leave fewer than four corners.
  std::sort(corners.begin(), corners.end());
  corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
  if (corners.size() < 4) return none;

  struct Side {
    std::vector<cv::Point2d> points;
    double key;
  };
  std::vector<Side> horizontal, vertical;
  const int n = static_cast<int>(contour.size());
  for (int k = 0; k < 4; ++k) {
    Side side;
    // Walks from one corner to the next, both included, and wraps at the contour's end. With 100
    // points and corners 10, 30, 60 and 90, the last side runs 90 to 99 and then 0 to 10.
    for (int i = corners[k];; i = (i + 1) % n) {
      side.points.emplace_back(contour[i]);
      if (i == corners[(k + 1) % 4]) break;
    }
    const cv::Point2d chord = side.points.back() - side.points.front();
    const double length = cv::norm(chord);
    // The absolute values fold the direction into 0 to 90 degrees, so it does not matter which way
    // the contour runs. A chord of (200, -50) gives 14 degrees and counts as horizontal; between
    // 30 and 60 the side is ambiguous and the page is refused.
    const double angle = std::atan2(std::abs(chord.y), std::abs(chord.x)) * 180 / CV_PI;
    double sum = 0;
    if (angle <= 30) {
      if (length < 0.25 * box.width) return none;
      for (const cv::Point2d& p : side.points) sum += p.y;
      side.key = sum / static_cast<double>(side.points.size());
      horizontal.push_back(std::move(side));
    } else if (angle >= 60) {
      if (length < 0.25 * box.height) return none;
      for (const cv::Point2d& p : side.points) sum += p.x;
      side.key = sum / static_cast<double>(side.points.size());
      vertical.push_back(std::move(side));
    } else {
      return none;
    }
  }
  if (horizontal.size() != 2 || vertical.size() != 2) return none;
  // The key is the mean y or x of a side. As y grows downwards, ascending order gives top before
  // bottom and left before right, the order in which `boundary` is indexed.
  const auto byKey = [](const Side& a, const Side& b) { return a.key < b.key; };
  std::stable_sort(horizontal.begin(), horizontal.end(), byKey);
  std::stable_sort(vertical.begin(), vertical.end(), byKey);
  std::array<std::vector<cv::Point2d>, 4> sides = {
      resampleSide(horizontal[0].points), resampleSide(horizontal[1].points),
      resampleSide(vertical[0].points), resampleSide(vertical[1].points)};
  for (const auto& side : sides)
    if (side.empty()) return none;
  return sides;
}

// Places 50 points at equal steps along the side's length, from 3 % to 97 %, which keeps them off
// the corners. A side 1000 long is sampled from 30 to 970 in steps of about 19.2. The input's
// direction is kept.
std::vector<cv::Point2d> resampleSide(const std::vector<cv::Point2d>& points) {
  if (points.size() < 2) return {};
  std::vector<double> lengths(points.size(), 0.0);
  for (size_t k = 1; k < points.size(); ++k)
    lengths[k] = lengths[k - 1] + cv::norm(points[k] - points[k - 1]);
  const double total = lengths.back();
  if (total < 1) return {};
  std::vector<cv::Point2d> result;
  result.reserve(50);
  const size_t last = points.size() - 1;
  for (int j = 0; j < 50; ++j) {
    const double t = 0.03 * total + j * (0.97 * total - 0.03 * total) / 49;
    // Finds the first point lying beyond t. As t stays below the total, such a point exists and
    // the one before it is at or below t, so the divisor is above zero.
    size_t n = 1;
    while (n < last && !(lengths[n] > t)) ++n;
    const double f = (t - lengths[n - 1]) / (lengths[n] - lengths[n - 1]);
    result.push_back(points[n - 1] + f * (points[n] - points[n - 1]));
  }
  return result;
}

}  // namespace quendal::bookscan::native_gcs
