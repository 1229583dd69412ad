#pragma once

// Codes drawn for the barcode tests: the library's own writer makes the modules, OpenCV places
// them on a page.

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>

namespace tavisk::testing {

// The code's modules as black on white, each module `scale` pixels, no quiet zone of its own.
inline cv::Mat drawCode(ZXing::BarcodeFormat format, const std::string& text, int width,
                        int height) {
  const ZXing::BitMatrix bits =
      ZXing::MultiFormatWriter(format).setMargin(0).encode(text, width, height);
  cv::Mat code(bits.height(), bits.width(), CV_8UC1);
  for (int y = 0; y < bits.height(); ++y)
    for (int x = 0; x < bits.width(); ++x) code.at<uint8_t>(y, x) = bits.get(x, y) ? 0 : 255;
  return code;
}

// A white BGR page with the code pasted at (x, y).
inline cv::Mat pageWith(const cv::Mat& code, cv::Size size, cv::Point at, cv::Mat page = {}) {
  if (page.empty()) page = cv::Mat(size, CV_8UC3, cv::Scalar(255, 255, 255));
  cv::Mat bgr;
  cv::cvtColor(code, bgr, cv::COLOR_GRAY2BGR);
  bgr.copyTo(page(cv::Rect(at, code.size())));
  return page;
}

}  // namespace tavisk::testing
