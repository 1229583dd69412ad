#pragma once

// A barcode set drawn by libzint (ZintCodes.h): EAN-13, Code 128 and QR codes on a grey desk,
// turned, blurred and noisy.

#include <opencv2/core.hpp>
#include <string>
#include <vector>

namespace tavisk::bench {

struct RenderedCode {
  cv::Mat gray;       // 640 x 480, 8-bit
  std::string text;   // what a true read returns
  std::string label;  // symbology and variant, for reports
};

// The 60 images (20 variants of each symbology), made once and kept for the process.
const std::vector<RenderedCode>& renderedBarcodeSet();
// 60 more, turned no further than 35 degrees either way, as a hand-held camera sees a label.
const std::vector<RenderedCode>& tiltedBarcodeSet();

}  // namespace tavisk::bench
