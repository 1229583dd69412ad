#pragma once

// Synthetic desk scenes: white sheets with a little print on a dark, unevenly lit desk, plain or
// wooden.

#include <array>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

namespace tavisk::testing {

using Corners = std::array<cv::Point2f, 4>;  // top-left, top-right, bottom-right, bottom-left

// A sheet of `width` x `height` centred at `centre`, turned counterclockwise by `degrees`.
inline Corners sheetCorners(cv::Point2f centre, float width, float height, float degrees) {
  cv::Point2f points[4];
  // RotatedRect turns clockwise on screen for positive angles; a negative one turns it the other
  // way. Its points start at the bottom-left and go clockwise.
  cv::RotatedRect(centre, cv::Size2f(width, height), -degrees).points(points);
  return {points[1], points[2], points[3], points[0]};
}

inline void drawSheet(cv::Mat& scene, const Corners& corners, cv::Scalar paper) {
  std::vector<cv::Point> polygon;
  for (const cv::Point2f& p : corners) polygon.emplace_back(cvRound(p.x), cvRound(p.y));
  cv::fillConvexPoly(scene, polygon, paper, cv::LINE_AA);
  // A few lines of "print" well inside the sheet.
  const cv::Point2f across = (corners[1] - corners[0]);
  const cv::Point2f down = (corners[3] - corners[0]);
  for (int line = 0; line < 8; ++line) {
    const float v = 0.2f + 0.07f * line;
    const cv::Point2f from = corners[0] + across * 0.15f + down * v;
    const cv::Point2f to = corners[0] + across * 0.8f + down * v;
    cv::line(scene, from, to, cv::Scalar::all(60), std::max(1, cvRound(cv::norm(down) / 150)),
             cv::LINE_AA);
  }
}

// A dark desk, brighter towards one corner as under a lamp.
inline cv::Mat deskBackground(cv::Size size) {
  cv::Mat desk(size, CV_8UC3);
  for (int y = 0; y < size.height; ++y) {
    auto* row = desk.ptr<cv::Vec3b>(y);
    for (int x = 0; x < size.width; ++x) {
      const int shade = 45 + 25 * (x + y) / (size.width + size.height);
      row[x] = cv::Vec3b(static_cast<uint8_t>(shade + 6), static_cast<uint8_t>(shade + 3),
                         static_cast<uint8_t>(shade));
    }
  }
  return desk;
}

inline cv::Mat deskScene(cv::Size size, const std::vector<Corners>& sheets) {
  cv::Mat scene = deskBackground(size);
  for (const Corners& sheet : sheets) drawSheet(scene, sheet, cv::Scalar(232, 236, 238));
  return scene;
}

// A wooden desk as a camera sees it: grain along the boards, board seams, sensor noise, and a
// lamp off to one side whose light falls off across the frame, sheets included.
inline cv::Mat texturedDeskScene(cv::Size size, const std::vector<Corners>& sheets) {
  cv::Mat scene(size, CV_8UC3);
  const double unit = size.height / 1080.0;  // texture scales with the frame
  const float seam = static_cast<float>(180 * unit);
  for (int y = 0; y < size.height; ++y) {
    auto* row = scene.ptr<cv::Vec3b>(y);
    const double grain = 7 * std::sin(y / (3.1 * unit) + 2 * std::sin(y / (41 * unit)));
    const bool seamRow = std::fmod(static_cast<float>(y), seam) < 2 * unit;
    for (int x = 0; x < size.width; ++x) {
      const double wave = 5 * std::sin(x / (57 * unit) + y / (13 * unit));
      const double wood = seamRow ? 38 : 92 + grain + wave;
      row[x] = cv::Vec3b(cv::saturate_cast<uint8_t>(wood * 0.55),
                         cv::saturate_cast<uint8_t>(wood * 0.8), cv::saturate_cast<uint8_t>(wood));
    }
  }
  for (const Corners& sheet : sheets) drawSheet(scene, sheet, cv::Scalar(226, 232, 236));
  const cv::Point2d lamp(size.width * 0.15, -size.height * 0.2);
  const double reach = std::hypot(size.width, size.height);
  cv::Mat noise(size, CV_16SC3);
  cv::RNG(20240611).fill(noise, cv::RNG::NORMAL, 0, 4);
  for (int y = 0; y < size.height; ++y) {
    auto* row = scene.ptr<cv::Vec3b>(y);
    const auto* grains = noise.ptr<cv::Vec3s>(y);
    for (int x = 0; x < size.width; ++x) {
      const double light = 1.1 - 0.55 * std::hypot(x - lamp.x, y - lamp.y) / reach;
      for (int c = 0; c < 3; ++c)
        row[x][c] = cv::saturate_cast<uint8_t>(row[x][c] * light + grains[x][c]);
    }
  }
  return scene;
}

// The grey picture the analysis starts from.
inline cv::Mat greyOf(const cv::Mat& bgr) {
  cv::Mat grey;
  cv::cvtColor(bgr, grey, cv::COLOR_BGR2GRAY);
  return grey;
}

}  // namespace tavisk::testing
