#pragma once

// Barcodes drawn by libzint, a writer that shares no code with the reader under test, placed on
// a grey desk the way a camera sees them: turned, blurred and noisy.

#include <zint.h>

#include <memory>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>

namespace tavisk::testing {

// One code of a BARCODE_* symbology, black modules on white, `module` pixels a module; empty
// when libzint refuses the text. Without `printed` there is no text under it and a linear code
// is 40 modules high; a printed one has libzint's own height and its digits under the bars.
inline cv::Mat drawWithZint(int symbology, const std::string& text, int module,
                            bool printed = false) {
  const auto release = [](zint_symbol* symbol) { ZBarcode_Delete(symbol); };
  const std::unique_ptr<zint_symbol, decltype(release)> symbol(ZBarcode_Create(), release);
  symbol->symbology = symbology;
  symbol->show_hrt = printed ? 1 : 0;
  symbol->scale = 0.5f * module;  // libzint's scale 0.5 draws one pixel a module
  if (symbology != BARCODE_QRCODE && !printed) symbol->height = 40;
  if (ZBarcode_Encode_and_Buffer(symbol.get(), reinterpret_cast<const unsigned char*>(text.data()),
                                 static_cast<int>(text.size()), 0) >= ZINT_ERROR) {
    return {};
  }
  // The bitmap is RGB, black on white: one channel is the grey image.
  const cv::Mat rgb(symbol->bitmap_height, symbol->bitmap_width, CV_8UC3, symbol->bitmap);
  cv::Mat gray;
  cv::extractChannel(rgb, gray, 0);
  return gray;
}

// The code centred on a 640 x 480 desk of level 235, turned by `angle` degrees, blurred by
// `blurSigma` (0: none), then given Gaussian noise of `noiseSigma` (0: none) seeded by `seed`.
inline cv::Mat placeOnDesk(const cv::Mat& code, double angle, double blurSigma, double noiseSigma,
                           int seed) {
  cv::Mat page(480, 640, CV_8UC1, cv::Scalar(235));
  code.copyTo(page(cv::Rect((640 - code.cols) / 2, (480 - code.rows) / 2, code.cols, code.rows)));
  if (angle != 0) {
    const cv::Mat turn = cv::getRotationMatrix2D({320, 240}, angle, 1.0);
    cv::warpAffine(page, page, turn, page.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, 235);
  }
  if (blurSigma > 0) cv::GaussianBlur(page, page, {0, 0}, blurSigma);
  if (noiseSigma > 0) {
    cv::RNG random(static_cast<uint64_t>(seed));
    cv::Mat noise(page.size(), CV_16SC1);
    random.fill(noise, cv::RNG::NORMAL, 0, noiseSigma);
    cv::Mat wide;
    page.convertTo(wide, CV_16SC1);
    wide += noise;
    wide.convertTo(page, CV_8UC1);
  }
  return page;
}

// The image turned by `angle` degrees on white, the canvas grown to hold all of it, with
// OpenCV's `interpolation`.
inline cv::Mat turnedOnWhite(const cv::Mat& image, double angle, int interpolation) {
  const cv::Point2f centre(image.cols / 2.0f, image.rows / 2.0f);
  cv::Mat turn = cv::getRotationMatrix2D(centre, angle, 1.0);
  const cv::Rect2f box =
      cv::RotatedRect(centre, image.size(), static_cast<float>(angle)).boundingRect2f();
  turn.at<double>(0, 2) += box.width / 2.0 - centre.x;
  turn.at<double>(1, 2) += box.height / 2.0 - centre.y;
  cv::Mat turned;
  cv::warpAffine(image, turned, turn, box.size(), interpolation, cv::BORDER_CONSTANT, 255);
  return turned;
}

}  // namespace tavisk::testing
