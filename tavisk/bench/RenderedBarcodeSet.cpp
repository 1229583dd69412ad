#include "RenderedBarcodeSet.h"

#include <zint.h>

#include <memory>
#include <opencv2/imgproc.hpp>

namespace tavisk::bench {
namespace {

struct ZintRelease {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// Twelve digits and their EAN check digit.
std::string withEanCheckDigit(const std::string& twelve) {
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (twelve[i] - '0') * (i % 2 ? 3 : 1);
  return twelve + std::to_string((10 - sum % 10) % 10);
}

}  // namespace

cv::Mat renderWithZint(int symbology, const std::string& text, int module) {
  const std::unique_ptr<zint_symbol, ZintRelease> symbol(ZBarcode_Create());
  symbol->symbology = symbology;
  symbol->show_hrt = 0;
  symbol->scale = 0.5f * module;  // libzint's scale 0.5 draws one pixel a module
  if (symbology != BARCODE_QRCODE) symbol->height = 40;
  if (ZBarcode_Encode_and_Buffer(symbol.get(), reinterpret_cast<const unsigned char*>(text.data()),
                                 static_cast<int>(text.size()), 0) >= ZINT_ERROR) {
    return {};
  }
  // The bitmap is RGB; black on white, so one channel is enough.
  const cv::Mat rgb(symbol->bitmap_height, symbol->bitmap_width, CV_8UC3, symbol->bitmap);
  cv::Mat gray;
  cv::extractChannel(rgb, gray, 0);
  return gray;
}

cv::Mat placeOnDesk(const cv::Mat& code, double angle, double blurSigma, double noiseSigma,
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

const std::vector<RenderedCode>& renderedBarcodeSet() {
  static const std::vector<RenderedCode> set = [] {
    struct Kind {
      int symbology;
      const char* name;
      int module;
    } const kinds[] = {{BARCODE_EANX, "EAN-13", 3},
                       {BARCODE_CODE128, "Code128", 2},
                       {BARCODE_QRCODE, "QRCode", 6}};
    const double angles[] = {0, 3, 8, 15, 22, 30, 45, 60, 75, 90};
    struct Effect {
      double blur, noise;
      const char* name;
    } const effects[] = {
        {0, 0, "clean"}, {1.5, 0, "blur"}, {0, 20, "noise"}, {1.0, 10, "blur+noise"}};
    std::vector<RenderedCode> codes;
    int serial = 0;
    for (const Kind& kind : kinds) {
      for (int v = 0; v < 20; ++v, ++serial) {
        const std::string text =
            kind.symbology == BARCODE_EANX
                ? withEanCheckDigit(std::to_string(400638133000LL + serial * 7919LL))
                : "FOLIVOX-" + std::to_string(serial) + "-DOC";
        const double angle = angles[v % 10];
        const Effect& effect = effects[v % 4];
        codes.push_back({placeOnDesk(renderWithZint(kind.symbology, text, kind.module), angle,
                                     effect.blur, effect.noise, serial),
                         text,
                         std::string(kind.name) + " " + std::to_string(static_cast<int>(angle)) +
                             "deg " + effect.name});
      }
    }
    return codes;
  }();
  return set;
}

}  // namespace tavisk::bench
