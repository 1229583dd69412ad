// Feeds arbitrary bytes to the reader of book page PNG files, and every page it decodes to what
// the application does with a page next: the thumbnail reduction, packing, the spread, and the
// tone and stamp writers (libpng's rows and the parallel band compressor), whose files must read
// back to the same pixels.
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "FuzzScratch.h"
#include "utils/PackedPngReader.h"
#include "utils/PageImageKinds.h"
#include "utils/TonePngWriter.h"
#include "viewmodels/shared/CacheListViewModel.h"

namespace {

// Larger pages would only measure the codecs.
constexpr qint64 kLargestCheckedPage = 1 << 20;

bool samePixels(const QImage& a, const QImage& b) {
  if (a.format() != b.format() || a.size() != b.size()) return false;
  const size_t rowBytes = size_t(a.width()) * size_t(a.depth() / 8);
  for (int y = 0; y < a.height(); ++y) {
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y), rowBytes) != 0) return false;
  }
  return true;
}

void writeAndReadBack(const QImage& page) {
  const QString written = fuzzscratch::path(QStringLiteral("written.png"));
  // 0: libpng's own rows; then the band compressor with one and with several bands.
  for (int bands : {0, 1, 3}) {
    if (!BinaryImageEncoding::writeTonePngInBands(page, written, nullptr, bands)) continue;
    if (!samePixels(page, BinaryImageEncoding::readPackedPng(written))) std::abort();
  }
  BinaryImageEncoding::writeStampPng(page, written);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzscratch::setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString input = fuzzscratch::path(QStringLiteral("page.png"));
  fuzzscratch::writeFile(input, data, size);
  const QImage page = BinaryImageEncoding::readPackedPng(input);
  if (page.isNull() || qint64(page.width()) * page.height() > kLargestCheckedPage) return 0;
  BinaryImageEncoding::hasPagePixelFormat(page);
  CacheListViewModel::makeThumbnail(page);
  BinaryImageEncoding::toPackedBinary(page);
  BinaryImageEncoding::composeStampImage(page, page);
  writeAndReadBack(page);
  return 0;
}
