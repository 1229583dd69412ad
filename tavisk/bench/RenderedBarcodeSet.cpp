/*
 * Builds each text first and then renders it through Zint, so the expected read of every image is
 * known. Both public sets run the same generator with their own angles and first serial. Serials
 * run 0 to 59 and 100 to 159, so no text occurs in both sets.
 */
#include "RenderedBarcodeSet.h"

#include "ZintCodes.h"

namespace tavisk::bench {
namespace {

// Twelve digits and their EAN check digit.
std::string withEanCheckDigit(const std::string& twelve) {
  // Weights alternate 1 and 3 from the left: 400638133000 sums to 11 + 3 * 17 = 62, giving check
  // digit 8. The outer % 10 turns a 10 into 0 when the sum ends in 0.
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (twelve[i] - '0') * (i % 2 ? 3 : 1);
  return twelve + std::to_string((10 - sum % 10) % 10);
}

// 20 variants of each symbology: the ten angles, each with two of the four effects.
std::vector<RenderedCode> drawBarcodeSet(const double (&angles)[10], int firstSerial) {
  struct Kind {
    int symbology;
    const char* name;
    int module;
  } const kinds[] = {
      {BARCODE_EANX, "EAN-13", 3}, {BARCODE_CODE128, "Code128", 2}, {BARCODE_QRCODE, "QRCode", 6}};
  struct Effect {
    double blur, noise;
    const char* name;
  } const effects[] = {
      {0, 0, "clean"}, {1.5, 0, "blur"}, {0, 20, "noise"}, {1.0, 10, "blur+noise"}};
  std::vector<RenderedCode> codes;
  int serial = firstSerial;
  for (const Kind& kind : kinds) {
    for (int v = 0; v < 20; ++v, ++serial) {
      const std::string text =
          kind.symbology == BARCODE_EANX
              ? withEanCheckDigit(std::to_string(400638133000LL + serial * 7919LL))
              : "FOLIVOX-" + std::to_string(serial) + "-DOC";
      const double angle = angles[v % 10];
      // The second pass over the angles starts at v = 10, two effects further on: angles at even
      // indices get clean and noise, those at odd indices blur and blur+noise.
      const Effect& effect = effects[v % 4];
      codes.push_back(
          {testing::placeOnDesk(testing::drawWithZint(kind.symbology, text, kind.module), angle,
                                effect.blur, effect.noise, serial),
           text,
           std::string(kind.name) + " " + std::to_string(static_cast<int>(angle)) + "deg " +
               effect.name});
    }
  }
  return codes;
}

}  // namespace

const std::vector<RenderedCode>& renderedBarcodeSet() {
  static const std::vector<RenderedCode> set =
      drawBarcodeSet({0, 3, 8, 15, 22, 30, 45, 60, 75, 90}, 0);
  return set;
}

const std::vector<RenderedCode>& tiltedBarcodeSet() {
  static const std::vector<RenderedCode> set =
      drawBarcodeSet({0, 4, -7, 11, -15, 19, -24, 28, -31, 35}, 100);
  return set;
}

}  // namespace tavisk::bench
