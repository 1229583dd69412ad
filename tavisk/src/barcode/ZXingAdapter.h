#pragma once

// Every call into the zxing-cpp library goes through here, so the library's names and what its
// Debian version lacks are handled in one place. Debian ships zxing-cpp 1.4: reading inverted
// (light on dark) symbols is done here by a second read of the inverted luminance, the smaller
// copies of large images are made and merged here, and the rMQR format is not available.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tavisk {

enum class PixelLayout { Luminance, Rgb, Bgr, Rgba, Bgra };

// How pixels are handed to the library and to the engine's own image steps.
struct BarcodePixelView {
  const uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  int rowStride = 0;
  int bytesPerPixel = 0;
  PixelLayout layout = PixelLayout::Luminance;
};

// The formats as a bit set; names are the library's.
enum BarcodeFormatBit : uint32_t {
  kAztec = 1u << 0,
  kCodabar = 1u << 1,
  kCode39 = 1u << 2,
  kCode93 = 1u << 3,
  kCode128 = 1u << 4,
  kDataBar = 1u << 5,
  kDataBarExpanded = 1u << 6,
  kDataMatrix = 1u << 7,
  kEan8 = 1u << 8,
  kEan13 = 1u << 9,
  kItf = 1u << 10,
  kMaxiCode = 1u << 11,
  kPdf417 = 1u << 12,
  kQrCode = 1u << 13,
  kUpcA = 1u << 14,
  kUpcE = 1u << 15,
  kMicroQrCode = 1u << 16,
  kRmqrCode = 1u << 17,
};
inline constexpr uint32_t kLinearFormats = kCodabar | kCode39 | kCode93 | kCode128 | kDataBar |
                                           kDataBarExpanded | kEan8 | kEan13 | kItf | kUpcA | kUpcE;
inline constexpr uint32_t kAllFormats = (1u << 18) - 1;
// Codes without a check character (ITF, whose checksum is not validated, and Codabar): a single
// scan line through noise or through another code's bars can decode as one of them.
inline constexpr uint32_t kUncheckedFormats = kCodabar | kItf;

struct BarcodeReaderOptions {
  bool tryHarder = false;
  bool tryRotate = true;
  bool tryInvert = true;
  bool tryDownscale = true;
  int downscaleThreshold = 500;
  int downscaleFactor = 3;
  int minLineCount = 2;
  int maxNumberOfSymbols = 255;
  uint32_t formats = kAllFormats;
};

struct BarcodePoint {
  int x = 0;
  int y = 0;
};

struct LibraryRead {
  bool valid = false;
  std::string text;  // UTF-8
  uint32_t format = 0;
  std::array<BarcodePoint, 4> position{};  // top-left, top-right, bottom-right, bottom-left
  int lineCount = 0;
  bool inverted = false;
};

// While it lives, the reads of its thread return nothing once `stopped` holds: work whose result
// can no longer count gives up its remaining library calls.
class ScopedReadStop {
 public:
  explicit ScopedReadStop(std::function<bool()> stopped);
  ~ScopedReadStop();
  ScopedReadStop(const ScopedReadStop&) = delete;
  ScopedReadStop& operator=(const ScopedReadStop&) = delete;

 private:
  std::function<bool()> stopped_;
  const std::function<bool()>* outer_;
};

// Reads every symbol of the view with the options (the inverted pass included).
std::vector<LibraryRead> readBarcodes(const BarcodePixelView& view,
                                      const BarcodeReaderOptions& options);
// The library's name of one format ("QRCode", "EAN-13", ...).
const char* barcodeFormatName(uint32_t format);

}  // namespace tavisk
