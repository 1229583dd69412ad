/*
 * Keeps what the engine made of a photo and renders its pages on request. assignSpreadResult fills
 * the object; outputMode and standardBinary then decide whether buildPageImage gives the colour
 * page, the tone page, a bi-level page or a bi-level page with coloured stamps. The native
 * bi-level plane packs eight pixels to a byte at eight times the page's size, while the standard
 * one has a byte a pixel at scale 1. Either is expanded to BGR only when coloured stamp pixels
 * exist.
 */
#include "bookscan/pipeline/SpreadResultObject.h"

#include <cstring>
#include <limits>
#include <new>
#include <opencv2/core/utility.hpp>
#include <stdexcept>

#include "bookscan/tone/PaperNormalization.h"
#include "bookscan/tone/StampPreservation.h"
#include "core/ImageMat.h"

using quendal::bookscan::native_spread::SpreadPage;
using quendal::bookscan::native_spread::SpreadResult;

namespace quendal::bookscan {
namespace {

// Eight pixels of three channels for each byte of a packed row.
struct PackedByteExpansion {
  PackedByteExpansion() {
    for (int value = 0; value < 256; ++value)
      for (int bit = 0; bit < 8; ++bit) {
        // The highest bit is the leftmost pixel: 0xA0 gives white at pixels 0 and 2 and black at
        // the other six.
        const uint8_t pixel = (value & (0x80 >> bit)) != 0 ? 255 : 0;
        std::memset(&pixels[value][bit * 3], pixel, 3);
      }
  }
  uint8_t pixels[256][24];
};

// A function-local static is initialised once even when several row workers get here together.
const PackedByteExpansion& packedByteExpansion() {
  static const PackedByteExpansion table;
  return table;
}

// The page's stamp pixels in colour: where the composite's channels differ.
std::vector<cv::Point> stampColourPixels(const cv::Mat& composite) {
  // A grey stamp pixel such as (90, 90, 90) is not collected and stays as the bi-level page shows
  // it.
  std::vector<cv::Point> pixels;
  for (int y = 0; y < composite.rows; ++y) {
    const cv::Vec3b* row = composite.ptr<cv::Vec3b>(y);
    for (int x = 0; x < composite.cols; ++x)
      if (row[x][0] != row[x][1] || row[x][1] != row[x][2]) pixels.emplace_back(x, y);
  }
  return pixels;
}

// The width is passed along because the plane's cols count bytes, not pixels.
tavisk_image* packedBilevelImage(const SpreadPage& page) {
  return tavisk::imageFromMat(page.bilevel, TAVISK_IMAGE_BITONAL, bilevelPixelWidth(page));
}

// The packed plane must hold `scale` times the colour page in each direction.
void requireBilevelOfScale(const SpreadPage& page, int scale) {
  const cv::Mat& bilevel = page.bilevel;
  if (bilevel.type() != CV_8UC1 || bilevel.rows != page.pageImage.rows * scale ||
      static_cast<int64_t>(bilevel.cols) * 8 < static_cast<int64_t>(page.pageImage.cols) * scale)
    throw std::invalid_argument("Bi-level page does not match the colour page");
}

}  // namespace

int32_t bilevelPixelWidth(const SpreadPage& page) {
  if (page.bilevel.empty() || page.tone.empty()) return 0;
  // Multiplied before dividing, to stay exact: a tone page of 1000 by 1400 with a plane of 11200
  // rows gives 1000 * 11200 / 1400 = 8000. A width past int32 counts as 0.
  const int64_t width = static_cast<int64_t>(page.tone.cols) * page.bilevel.rows / page.tone.rows;
  return width > std::numeric_limits<int32_t>::max() ? 0 : static_cast<int32_t>(width);
}

// The caller must have allocated `expanded` and checked that the source covers it; nothing is
// checked here. Each worker writes its own rows only.
void expandBinary(const cv::Mat& bilevel, int scale, cv::Mat& expanded) {
  const int width = expanded.cols;
  cv::parallel_for_(cv::Range(0, expanded.rows), [&](const cv::Range& rows) {
    const PackedByteExpansion& table = packedByteExpansion();
    for (int y = rows.start; y < rows.end; ++y) {
      const uint8_t* source = bilevel.ptr<uint8_t>(y);
      uint8_t* target = expanded.ptr<uint8_t>(y);
      if (scale == 1) {
        for (int x = 0; x < width; ++x) std::memset(target + 3 * x, source[x], 3);
        continue;
      }
      // Whole bytes go through the table and the rest bit by bit: a width of 20 takes two bytes,
      // then four pixels from the top bits of the third.
      const int wholeBytes = width / 8;
      for (int b = 0; b < wholeBytes; ++b)
        std::memcpy(target + 24 * b, table.pixels[source[b]], 24);
      for (int x = wholeBytes * 8; x < width; ++x)
        std::memset(target + 3 * x, (source[x / 8] & (0x80 >> (x % 8))) != 0 ? 255 : 0, 3);
    }
  });
}

}  // namespace quendal::bookscan

void qd_bookscan_result::assignSpreadResult(SpreadResult&& result) {
  spread.detection = std::move(result.detection);
  spread.pictureRegions = std::move(result.pictureRegions);
  spread.outputPages = std::move(result.outputPages);
  spread.fingerSource = std::move(result.fingerSource);
}

int32_t qd_bookscan_result::selectedPage(const qd_bookscan_result* result, int32_t position) {
  if (result == nullptr || position < 0) return -1;
  const auto index = static_cast<size_t>(position);
  // With a pageOrder of {1}, position 0 gives page 1 and position 1 gives -1.
  if (!result->pageOrder.empty())
    return index < result->pageOrder.size() ? result->pageOrder[index] : -1;
  return position < result->pageCount() ? position : -1;
}

int32_t qd_bookscan_result::pageCount() const {
  return static_cast<int32_t>(std::min<size_t>(spread.detection.pages.size(), 2));
}

bool qd_bookscan_result::hasPage(int32_t page) const { return page >= 0 && page < pageCount(); }

int32_t qd_bookscan_result::pageImageScale() const {
  return (outputMode == 2 || outputMode == 3) && standardBinary == 0 ? 8 : 1;
}

tavisk_image* qd_bookscan_result::buildPageImage(int32_t page) const {
  if (!spread.detection.valid || !hasPage(page)) return nullptr;
  const SpreadPage& output = spread.outputPages[static_cast<size_t>(page)];
  if (output.pageImage.empty()) return nullptr;
  if (outputMode == 0) return tavisk::imageFromMat(output.pageImage, TAVISK_IMAGE_BGR);
  if (outputMode == 1) return tavisk::imageFromMat(output.tone, TAVISK_IMAGE_GRAY8);

  const int scale = pageImageScale();
  cv::Mat binary;
  if (standardBinary != 0) binary = quendal::bookscan::standardBinary(output.tone);
  // Serves mode 2 and also a stamp page without coloured pixels, so both give the same image.
  auto bilevelImage = [&] {
    return standardBinary != 0 ? tavisk::imageFromMat(binary, TAVISK_IMAGE_GRAY8)
                               : quendal::bookscan::packedBilevelImage(output);
  };
  if (outputMode == 2) return bilevelImage();

  // The composite is painted block by block over the bi-level page: their sizes must agree.
  if (standardBinary != 0 && binary.size() != output.pageImage.size())
    throw std::invalid_argument("Tone page does not match the colour page");
  if (standardBinary == 0) quendal::bookscan::requireBilevelOfScale(output, scale);

  // Stamps are laid on a white sheet at page size, so any colour found in the composite comes from
  // them and not from the text.
  const cv::Mat white(output.pageImage.size(), CV_8UC1, cv::Scalar(255));
  const cv::Mat composite = quendal::bookscan::preserveStamps(output.pageImage, white,
                                                              output.coverage, output.stamps.mask);
  const std::vector<cv::Point> stampPixels = quendal::bookscan::stampColourPixels(composite);
  if (stampPixels.empty()) return bilevelImage();

  const int64_t rows = static_cast<int64_t>(output.pageImage.rows) * scale;
  const int64_t cols = static_cast<int64_t>(output.pageImage.cols) * scale;
  // At scale 8 a page of 3000 by 4000 would need 24000 * 32000 * 3 = 2304000000 bytes, past the
  // int32 limit, and is refused before allocating.
  if (rows * cols * 3 > std::numeric_limits<int32_t>::max()) throw std::bad_alloc();
  cv::Mat expanded(static_cast<int>(rows), static_cast<int>(cols), CV_8UC3);
  quendal::bookscan::expandBinary(standardBinary != 0 ? binary : output.bilevel, scale, expanded);
  for (const cv::Point& pixel : stampPixels) {
    // One page pixel covers a whole block: at scale 8, pixel (5, 2) fills columns 40 to 47 and
    // rows 16 to 23.
    expanded(cv::Rect(pixel.x * scale, pixel.y * scale, scale, scale))
        .setTo(composite.at<cv::Vec3b>(pixel));
  }
  return tavisk::imageFromMat(expanded, TAVISK_IMAGE_BGR);
}

// Null is allowed, since delete ignores it.
extern "C" void tavisk_bookscan_release(qd_bookscan_result* result) { delete result; }
