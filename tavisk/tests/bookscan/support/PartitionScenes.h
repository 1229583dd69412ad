#pragma once

// Detector maps on the model's 384 x 384 grid for the paper and spine partition: two pages of
// paper (page class 1 on the left), a spine that is confident over some rows, and a grey canvas
// with an optional fold line and fold notch.

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace quendal::bookscan::testing {

struct PartitionScene {
  cv::Rect letterbox{0, 48, 384, 288};
  cv::Rect paper{72, 80, 240, 240};
  int gutter = 192;              // first column of page class 2
  cv::Range spineRows{80, 320};  // rows where the model's spine is confident
  bool classOneLeft = true;
  bool crease = false;  // a dark fold line down the whole gutter of the canvas
  bool notch = false;   // the paper's top edge dips at the gutter
};

struct GridMaps {
  cv::Mat classes;  // CV_32FC3
  cv::Mat spine;    // CV_32F
  cv::Mat grey;     // CV_8U
  cv::Mat canvas;   // CV_8UC3, R, G, B
  cv::Rect letterbox;
};

inline bool inNotch(const PartitionScene& scene, int x, int y) {
  const int depth = y - scene.paper.y;
  return scene.notch && depth >= 0 && depth < 4 &&
         std::abs(2 * x + 1 - 2 * scene.gutter) <= 12 - 2 * depth;
}

inline GridMaps renderGrid(const PartitionScene& scene) {
  GridMaps maps;
  maps.letterbox = scene.letterbox;
  maps.classes.create(384, 384, CV_32FC3);
  maps.spine.create(384, 384, CV_32F);
  maps.grey.create(384, 384, CV_8U);
  for (int y = 0; y < 384; ++y)
    for (int x = 0; x < 384; ++x) {
      const bool paper = scene.paper.contains({x, y}) && !inNotch(scene, x, y);
      const bool left = (x < scene.gutter) == scene.classOneLeft;
      maps.classes.at<cv::Vec3f>(y, x) = !paper ? cv::Vec3f(0.96f, 0.02f, 0.02f)
                                         : left ? cv::Vec3f(0.05f, 0.9f, 0.05f)
                                                : cv::Vec3f(0.05f, 0.05f, 0.9f);
      const bool spine = paper && std::abs(2 * x + 1 - 2 * scene.gutter) <= 4 &&
                         y >= scene.spineRows.start && y < scene.spineRows.end;
      maps.spine.at<float>(y, x) = spine ? 0.95f : 0.02f;
      uint8_t grey = scene.letterbox.contains({x, y}) ? 30 : 114;
      if (paper) grey = scene.crease && (x == scene.gutter - 1 || x == scene.gutter) ? 70 : 200;
      maps.grey.at<uint8_t>(y, x) = grey;
    }
  cv::cvtColor(maps.grey, maps.canvas, cv::COLOR_GRAY2RGB);
  return maps;
}

}  // namespace quendal::bookscan::testing
