#pragma once

// Spread photos with fingers for the finger-removal tests: a light page with rows of dark
// glyphs on a dark neutral table, and skin-coloured fingers (red well above blue) that the test
// detector (tools/make_finger_models.py) reads as fingers.

#include <filesystem>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>

#include "tavisk/tavisk_bookscan_pipeline.hpp"

namespace quendal::bookscan::testing {

inline std::string fingerModelFolder(const std::string& name) {
  return (std::filesystem::path(TAVISK_TEST_MODEL_DIR) / name).string();
}

inline const cv::Scalar kSkinBgr(120, 160, 215);

struct FingerScene {
  cv::Mat photo;    // BGR8
  cv::Mat fingers;  // GRAY8, the drawn fingers
  cv::Mat ink;      // GRAY8, the drawn glyphs
  cv::Rect page;
  DetectionResult detection;
};

// A 1000 x 700 photo with one page at (100, 60) .. (900, 640) and rows of glyphs inside
// (200 .. 800, 120 .. 580); no finger yet.
inline FingerScene fingerFreeScene() {
  FingerScene scene;
  scene.photo = cv::Mat(700, 1000, CV_8UC3, cv::Scalar(50, 50, 50));
  scene.page = cv::Rect(100, 60, 800, 580);
  cv::Mat grain(scene.photo.size(), CV_8UC3);
  cv::setRNGSeed(7);
  cv::randu(grain, cv::Scalar(0, 0, 0), cv::Scalar(5, 5, 5));
  cv::Mat paper(scene.page.size(), CV_8UC3, cv::Scalar(224, 228, 230));
  cv::add(paper, grain(scene.page), scene.photo(scene.page));
  scene.ink = cv::Mat::zeros(scene.photo.size(), CV_8UC1);
  for (int y = 120; y + 12 <= 580; y += 28)
    for (int x = 200; x + 8 <= 800; x += 14) {
      const cv::Rect glyph(x, y, 8, 12);
      scene.photo(glyph).setTo(cv::Scalar(30, 30, 30));
      scene.ink(glyph).setTo(255);
    }
  scene.fingers = cv::Mat::zeros(scene.photo.size(), CV_8UC1);
  scene.detection.valid = true;
  scene.detection.sourceWidth = scene.photo.cols;
  scene.detection.sourceHeight = scene.photo.rows;
  PageGeometry page;
  const cv::Rect& r = scene.page;
  page.outline = {{float(r.x), float(r.y)},
                  {float(r.br().x - 1), float(r.y)},
                  {float(r.br().x - 1), float(r.br().y - 1)},
                  {float(r.x), float(r.br().y - 1)}};
  scene.detection.pages.push_back(page);
  return scene;
}

inline void drawFinger(FingerScene& scene, cv::Point centre, cv::Size halfAxes) {
  cv::ellipse(scene.photo, centre, halfAxes, 0, 0, 360, kSkinBgr, cv::FILLED, cv::LINE_8);
  cv::ellipse(scene.fingers, centre, halfAxes, 0, 0, 360, cv::Scalar(255), cv::FILLED, cv::LINE_8);
}

// One thumb over the left page edge: from 60 pixels outside the page to 70 inside.
inline FingerScene marginFingerScene() {
  FingerScene scene = fingerFreeScene();
  drawFinger(scene, {105, 320}, {65, 20});
  return scene;
}

}  // namespace quendal::bookscan::testing
