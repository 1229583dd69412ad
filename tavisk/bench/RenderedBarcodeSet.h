#pragma once

// A barcode test set drawn by libzint, a writer that shares no code with the reader under test:
// EAN-13, Code 128 and QR codes on a grey desk, turned 0 to 90 degrees, blurred and noisy.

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

// One code drawn by libzint (a BARCODE_* symbology), black modules on white, `module` pixels
// a module, no text under it; empty when libzint refuses the text.
cv::Mat renderWithZint(int symbology, const std::string& text, int module);

// The code centred on a 640 x 480 desk of level 235, then turned by `angle` degrees, blurred
// by `blurSigma` (0: none) and given Gaussian noise of `noiseSigma` (0: none), seeded by `seed`.
cv::Mat placeOnDesk(const cv::Mat& code, double angle, double blurSigma, double noiseSigma,
                    int seed);

}  // namespace tavisk::bench
