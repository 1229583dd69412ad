#pragma once

// Camera maps and documents the spread engine's map tests build by hand.

#include <functional>
#include <opencv2/core.hpp>
#include <string>

namespace quendal::bookscan::native_spread::scenes {

// map(y, x) = position(x, y), CV_32FC2.
inline cv::Mat cameraMap(cv::Size size, const std::function<cv::Point2f(int, int)>& position) {
  cv::Mat map(size, CV_32FC2);
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) map.at<cv::Point2f>(y, x) = position(x, y);
  return map;
}

// Every output pixel samples the source pixel of its own position, scaled and shifted.
inline cv::Mat affineMap(cv::Size size, float scale = 1, cv::Point2f shift = {}) {
  return cameraMap(size, [&](int x, int y) { return cv::Point2f(x, y) * scale + shift; });
}

// A document read back from JSON text, as the surface solver's documents are.
inline cv::FileStorage jsonDocument(const std::string& text) {
  return cv::FileStorage(
      text, cv::FileStorage::READ | cv::FileStorage::MEMORY | cv::FileStorage::FORMAT_JSON);
}

// The message of the OpenCV assertion a call raises, with the function it names; empty when
// it raises none.
inline std::string assertionOf(const std::function<void()>& call, std::string* function = nullptr) {
  try {
    call();
  } catch (const cv::Exception& error) {
    if (function) *function = error.func;
    return error.code == cv::Error::StsAssert ? error.err : "code " + std::to_string(error.code);
  }
  return "";
}

}  // namespace quendal::bookscan::native_spread::scenes
