#define ZX_USE_UTF8 1  // Result::text() as UTF-8
#include "barcode/ZXingAdapter.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>

namespace tavisk {
namespace {

// The library's bits for Aztec .. MicroQRCode are ours; rMQR has none in this version.
constexpr uint32_t kLibraryFormats = (1u << 17) - 1;

ZXing::ImageFormat libraryFormat(PixelLayout layout) {
  switch (layout) {
    case PixelLayout::Luminance:
      return ZXing::ImageFormat::Lum;
    case PixelLayout::Rgb:
      return ZXing::ImageFormat::RGB;
    case PixelLayout::Bgr:
      return ZXing::ImageFormat::BGR;
    case PixelLayout::Rgba:
      return ZXing::ImageFormat::RGBX;
    case PixelLayout::Bgra:
      return ZXing::ImageFormat::BGRX;
  }
  return ZXing::ImageFormat::Lum;
}

ZXing::DecodeHints libraryHints(const BarcodeReaderOptions& options, int maxSymbols) {
  ZXing::DecodeHints hints;
  hints.setFormats(static_cast<ZXing::BarcodeFormat>(options.formats & kLibraryFormats))
      .setTryHarder(options.tryHarder)
      .setTryRotate(options.tryRotate)
      .setTryDownscale(options.tryDownscale)
      .setDownscaleThreshold(static_cast<uint16_t>(options.downscaleThreshold))
      .setDownscaleFactor(static_cast<uint8_t>(options.downscaleFactor))
      .setIsPure(false)
      .setTryCode39ExtendedMode(false)
      .setValidateCode39CheckSum(false)
      .setValidateITFCheckSum(false)
      .setReturnCodabarStartEnd(false)
      .setReturnErrors(false)
      .setEanAddOnSymbol(ZXing::EanAddOnSymbol::Ignore)
      .setBinarizer(ZXing::Binarizer::LocalAverage)
      .setMinLineCount(static_cast<uint8_t>(options.minLineCount))
      .setMaxNumberOfSymbols(static_cast<uint8_t>(maxSymbols));
  return hints;
}

std::vector<LibraryRead> read(const ZXing::ImageView& image, const ZXing::DecodeHints& hints,
                              bool inverted) {
  std::vector<LibraryRead> reads;
  for (const ZXing::Result& result : ZXing::ReadBarcodes(image, hints)) {
    LibraryRead read;
    read.valid = result.isValid();
    read.text = result.text();
    read.format = static_cast<uint32_t>(result.format());
    const auto& position = result.position();
    for (int i = 0; i < 4; ++i) read.position[i] = {position[i].x, position[i].y};
    read.lineCount = result.lineCount();
    read.inverted = inverted;
    reads.push_back(std::move(read));
  }
  return reads;
}

// Light-on-dark symbols: the view's luminance turned over.
std::vector<uint8_t> invertedLuminance(const BarcodePixelView& view) {
  std::vector<uint8_t> out(static_cast<size_t>(view.width) * view.height);
  for (int y = 0; y < view.height; ++y) {
    const uint8_t* row = view.data + static_cast<ptrdiff_t>(y) * view.rowStride;
    uint8_t* target = out.data() + static_cast<size_t>(y) * view.width;
    for (int x = 0; x < view.width; ++x) {
      const uint8_t* p = row + x * view.bytesPerPixel;
      unsigned r = p[0], g = p[0], b = p[0];
      switch (view.layout) {
        case PixelLayout::Rgb:
        case PixelLayout::Rgba:
          r = p[0], g = p[1], b = p[2];
          break;
        case PixelLayout::Bgr:
        case PixelLayout::Bgra:
          b = p[0], g = p[1], r = p[2];
          break;
        case PixelLayout::Luminance:
          break;
      }
      target[x] = static_cast<uint8_t>(255 - ZXing::RGBToLum(r, g, b));
    }
  }
  return out;
}

bool samePlace(const LibraryRead& a, const LibraryRead& b) {
  return a.format == b.format && a.text == b.text && a.position[0].x == b.position[0].x &&
         a.position[0].y == b.position[0].y && a.position[2].x == b.position[2].x &&
         a.position[2].y == b.position[2].y;
}

}  // namespace

std::vector<LibraryRead> readBarcodes(const BarcodePixelView& view,
                                      const BarcodeReaderOptions& options) {
  if (view.data == nullptr || view.width < 1 || view.height < 1) return {};
  // An empty format set means "every format" to the library: nothing it can read was asked for.
  if ((options.formats & kLibraryFormats) == 0) return {};
  const int maxSymbols = std::clamp(options.maxNumberOfSymbols, 1, 255);
  const ZXing::ImageView image(view.data, view.width, view.height, libraryFormat(view.layout),
                               view.rowStride, view.bytesPerPixel);
  std::vector<LibraryRead> reads = read(image, libraryHints(options, maxSymbols), false);
  if (!options.tryInvert) return reads;
  const int found = static_cast<int>(
      std::count_if(reads.begin(), reads.end(), [](const LibraryRead& r) { return r.valid; }));
  if (found >= maxSymbols) return reads;
  const std::vector<uint8_t> inverted = invertedLuminance(view);
  const ZXing::ImageView invertedImage(inverted.data(), view.width, view.height,
                                       ZXing::ImageFormat::Lum);
  for (LibraryRead& extra : read(invertedImage, libraryHints(options, maxSymbols - found), true)) {
    const bool known = std::any_of(reads.begin(), reads.end(),
                                   [&](const LibraryRead& r) { return samePlace(r, extra); });
    if (!known) reads.push_back(std::move(extra));
  }
  return reads;
}

const char* barcodeFormatName(uint32_t format) {
  if (format == kRmqrCode) return "rMQRCode";
  return ZXing::ToString(static_cast<ZXing::BarcodeFormat>(format));
}

}  // namespace tavisk
