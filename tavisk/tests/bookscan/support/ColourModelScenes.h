#pragma once

// Photos for the colour-coded book detector model (tools/make_book_detector_models.py): red
// paints page class 1, green page class 2 and blue the spine, on a black background.

#include <filesystem>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>

namespace quendal::bookscan::testing {

inline std::string detectorModel(const std::string& name) {
  return (std::filesystem::path(TAVISK_TEST_MODEL_DIR) / (name + ".onnx")).string();
}

inline const cv::Scalar kClassOne(0, 0, 255);  // BGR
inline const cv::Scalar kClassTwo(0, 255, 0);
inline const cv::Scalar kSpine(255, 0, 0);

inline cv::Mat blackPhoto(cv::Size size) { return cv::Mat(size, CV_8UC3, cv::Scalar::all(0)); }

// A 960 x 720 spread: class 1 on the left, class 2 on the right, a blue spine between them.
inline cv::Mat colourSpread() {
  cv::Mat photo = blackPhoto({960, 720});
  cv::rectangle(photo, cv::Rect(100, 100, 368, 520), kClassOne, cv::FILLED);
  cv::rectangle(photo, cv::Rect(492, 100, 368, 520), kClassTwo, cv::FILLED);
  cv::rectangle(photo, cv::Rect(468, 100, 24, 520), kSpine, cv::FILLED);
  return photo;
}

}  // namespace quendal::bookscan::testing
