#define ZX_USE_UTF8 1  // Result::text() as UTF-8
#include "barcode/ZXingAdapter.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cstring>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <string_view>
#include <utility>

#include "barcode/OrderedStages.h"
#include "core/Log.h"
#include "process/IsolatedCall.h"

namespace tavisk {
namespace {

// The library's bits for Aztec .. MicroQRCode are ours; rMQR has none in this version.
constexpr uint32_t kLibraryFormats = (1u << 17) - 1;
// A child that has not answered by then is taken to hang (a lock another thread held at the
// fork): it is killed and the read done the safe way.
constexpr std::chrono::milliseconds kReadLimit{30000};

ZXing::DecodeHints libraryHints(const BarcodeReaderOptions& options, int maxSymbols) {
  ZXing::DecodeHints hints;
  hints.setFormats(static_cast<ZXing::BarcodeFormat>(options.formats & kLibraryFormats))
      .setTryHarder(options.tryHarder)
      .setTryRotate(options.tryRotate)
      .setTryDownscale(false)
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

thread_local const std::function<bool()>* readStopOnThisThread = nullptr;

bool readsStopped() { return readStopOnThisThread != nullptr && (*readStopOnThisThread)(); }

std::vector<LibraryRead> readInProcess(const ZXing::ImageView& image,
                                       const ZXing::DecodeHints& hints, bool inverted,
                                       double scale) {
  std::vector<LibraryRead> reads;
  if (readsStopped()) return reads;
  for (const ZXing::Result& result : ZXing::ReadBarcodes(image, hints)) {
    LibraryRead read;
    read.valid = result.isValid();
    read.text = result.text();
    read.format = static_cast<uint32_t>(result.format());
    const auto& position = result.position();
    for (int i = 0; i < 4; ++i) {
      read.position[i] = {static_cast<int>(position[i].x * scale),
                          static_cast<int>(position[i].y * scale)};
    }
    read.lineCount = result.lineCount();
    read.inverted = inverted;
    reads.push_back(std::move(read));
  }
  return reads;
}

template <typename T>
void putValue(std::string& bytes, T value) {
  bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
bool takeValue(std::string_view& bytes, T& value) {
  if (bytes.size() < sizeof value) return false;
  std::memcpy(&value, bytes.data(), sizeof value);
  bytes.remove_prefix(sizeof value);
  return true;
}

std::string encodeReads(const std::vector<LibraryRead>& reads) {
  std::string bytes;
  for (const LibraryRead& read : reads) {
    putValue<uint8_t>(bytes, read.valid);
    putValue(bytes, read.format);
    putValue<int32_t>(bytes, read.lineCount);
    for (const BarcodePoint& point : read.position) {
      putValue<int32_t>(bytes, point.x);
      putValue<int32_t>(bytes, point.y);
    }
    putValue<uint32_t>(bytes, static_cast<uint32_t>(read.text.size()));
    bytes += read.text;
  }
  return bytes;
}

std::optional<std::vector<LibraryRead>> decodeReads(std::string_view bytes, bool inverted) {
  std::vector<LibraryRead> reads;
  while (!bytes.empty()) {
    LibraryRead read;
    uint8_t valid = 0;
    int32_t lineCount = 0;
    uint32_t textSize = 0;
    bool complete =
        takeValue(bytes, valid) && takeValue(bytes, read.format) && takeValue(bytes, lineCount);
    for (BarcodePoint& point : read.position) {
      int32_t x = 0, y = 0;
      complete = complete && takeValue(bytes, x) && takeValue(bytes, y);
      point = {x, y};
    }
    complete = complete && takeValue(bytes, textSize) && bytes.size() >= textSize;
    if (!complete) return std::nullopt;
    read.valid = valid != 0;
    read.lineCount = lineCount;
    read.text.assign(bytes.substr(0, textSize));
    bytes.remove_prefix(textSize);
    read.inverted = inverted;
    reads.push_back(std::move(read));
  }
  return reads;
}

// The same code found again: same format and text, its centre inside the first one's box.
bool samePlace(const LibraryRead& a, const LibraryRead& b) {
  if (a.format != b.format || a.text != b.text) return false;
  int cx = 0, cy = 0, minX = a.position[0].x, maxX = minX, minY = a.position[0].y, maxY = minY;
  for (int i = 0; i < 4; ++i) {
    cx += b.position[i].x;
    cy += b.position[i].y;
    minX = std::min(minX, a.position[i].x);
    maxX = std::max(maxX, a.position[i].x);
    minY = std::min(minY, a.position[i].y);
    maxY = std::max(maxY, a.position[i].y);
  }
  cx /= 4;
  cy /= 4;
  return cx >= minX && cx <= maxX && cy >= minY && cy <= maxY;
}

int countValid(const std::vector<LibraryRead>& reads) {
  return static_cast<int>(
      std::count_if(reads.begin(), reads.end(), [](const LibraryRead& r) { return r.valid; }));
}

void appendNew(std::vector<LibraryRead>& reads, std::vector<LibraryRead>&& more) {
  for (LibraryRead& extra : more) {
    const bool known = std::any_of(reads.begin(), reads.end(),
                                   [&](const LibraryRead& r) { return samePlace(r, extra); });
    if (!known) reads.push_back(std::move(extra));
  }
}

// zxing-cpp 1.4 compares the linear codes of one read for repeats with an equality that
// asserts every earlier code was seen on one line only, and so aborts the process on a label
// whose lines its reader does not join (UPC-E 1987654, blurred). A read for one code returns at
// most one linear code and compares none. So the linear codes are first read for one code;
// when there is none, the matrix codes are read on their own. Only a read that has a linear
// code to find runs in a child process; if the child dies, the single code stands.
std::vector<LibraryRead> read(const ZXing::ImageView& image, BarcodeReaderOptions options,
                              int maxSymbols, bool inverted, double scale) {
  passReadPoint();
  const uint32_t formats = options.formats & kLibraryFormats;
  if (maxSymbols == 1 || (formats & kLinearFormats) == 0) {
    return readInProcess(image, libraryHints(options, maxSymbols), inverted, scale);
  }
  options.formats = formats & kLinearFormats;
  std::vector<LibraryRead> single = readInProcess(image, libraryHints(options, 1), inverted, scale);
  options.formats = formats & ~kLinearFormats;
  if (single.empty()) {
    if (options.formats == 0) return {};
    return readInProcess(image, libraryHints(options, maxSymbols), inverted, scale);
  }
  if (readsStopped()) return {};
  options.formats = formats;
  const ZXing::DecodeHints hints = libraryHints(options, maxSymbols);
  std::optional<std::string> bytes;
  runWithOtherWorkersHeld([&] {
    bytes = ::platform::process::runIsolated(
        [&] { return encodeReads(readInProcess(image, hints, inverted, scale)); }, kReadLimit);
  });
  if (bytes) {
    if (std::optional<std::vector<LibraryRead>> reads = decodeReads(*bytes, inverted)) {
      return std::move(*reads);
    }
  }
  writeLog(TAVISK_LOG_WARN, "barcode",
           "[library] read of %dx%d ended its child process; the single linear code stands",
           image.width(), image.height());
  options.formats = formats & ~kLinearFormats;
  if (options.formats != 0) {
    appendNew(single, readInProcess(image, libraryHints(options, maxSymbols - 1), inverted, scale));
  }
  return single;
}

// Reads one layer and, for large images, smaller copies of it. The library's own downscaling
// compares a multi-line linear read with its assertion-checked equality and aborts the
// process (Debian builds it with assertions), so the layers are made and merged here.
std::vector<LibraryRead> readLayers(const ZXing::ImageView& image, const cv::Mat& luminance,
                                    const BarcodeReaderOptions& options, int maxSymbols,
                                    bool inverted) {
  std::vector<LibraryRead> reads = read(image, options, maxSymbols, inverted, 1.0);
  if (!options.tryDownscale || options.downscaleFactor < 2) return reads;
  cv::Mat layer = luminance;
  while (countValid(reads) < maxSymbols &&
         std::max(layer.cols, layer.rows) > options.downscaleThreshold &&
         std::min(layer.cols, layer.rows) >= options.downscaleFactor) {
    cv::Mat smaller;
    cv::resize(layer, smaller,
               cv::Size(layer.cols / options.downscaleFactor, layer.rows / options.downscaleFactor),
               0, 0, cv::INTER_AREA);
    layer = smaller;
    const ZXing::ImageView view(layer.data, layer.cols, layer.rows, ZXing::ImageFormat::Lum,
                                static_cast<int>(layer.step[0]));
    const double scale = static_cast<double>(luminance.cols) / layer.cols;
    appendNew(reads, read(view, options, maxSymbols - countValid(reads), inverted, scale));
  }
  return reads;
}

cv::Mat luminanceOf(const BarcodePixelView& view) {
  if (view.layout == PixelLayout::Luminance && view.bytesPerPixel == 1) {
    return cv::Mat(view.height, view.width, CV_8UC1, const_cast<uint8_t*>(view.data),
                   static_cast<size_t>(view.rowStride));
  }
  cv::Mat gray(view.height, view.width, CV_8UC1);
  for (int y = 0; y < view.height; ++y) {
    const uint8_t* row = view.data + static_cast<ptrdiff_t>(y) * view.rowStride;
    uint8_t* target = gray.ptr<uint8_t>(y);
    for (int x = 0; x < view.width; ++x) {
      const uint8_t* p = row + x * view.bytesPerPixel;
      const bool rgbOrder = view.layout == PixelLayout::Rgb || view.layout == PixelLayout::Rgba;
      target[x] = rgbOrder ? ZXing::RGBToLum(p[0], p[1], p[2]) : ZXing::RGBToLum(p[2], p[1], p[0]);
    }
  }
  return gray;
}

}  // namespace

ScopedReadStop::ScopedReadStop(std::function<bool()> stopped)
    : stopped_(std::move(stopped)), outer_(readStopOnThisThread) {
  readStopOnThisThread = &stopped_;
}

ScopedReadStop::~ScopedReadStop() { readStopOnThisThread = outer_; }

std::vector<LibraryRead> readBarcodes(const BarcodePixelView& view,
                                      const BarcodeReaderOptions& options) {
  if (view.data == nullptr || view.width < 1 || view.height < 1) return {};
  // An empty format set means "every format" to the library: nothing it can read was asked for.
  if ((options.formats & kLibraryFormats) == 0) return {};
  const int maxSymbols = std::clamp(options.maxNumberOfSymbols, 1, 255);
  const cv::Mat luminance = luminanceOf(view);
  const ZXing::ImageView image(luminance.data, luminance.cols, luminance.rows,
                               ZXing::ImageFormat::Lum, static_cast<int>(luminance.step[0]));
  std::vector<LibraryRead> reads = readLayers(image, luminance, options, maxSymbols, false);
  const int found = countValid(reads);
  if (!options.tryInvert || found >= maxSymbols) return reads;
  // Light-on-dark symbols: the luminance turned over, read as a second pass.
  const cv::Mat inverted = 255 - luminance;
  const ZXing::ImageView invertedImage(inverted.data, inverted.cols, inverted.rows,
                                       ZXing::ImageFormat::Lum, static_cast<int>(inverted.step[0]));
  appendNew(reads, readLayers(invertedImage, inverted, options, maxSymbols - found, true));
  return reads;
}

const char* barcodeFormatName(uint32_t format) {
  if (format == kRmqrCode) return "rMQRCode";
  return ZXing::ToString(static_cast<ZXing::BarcodeFormat>(format));
}

}  // namespace tavisk
