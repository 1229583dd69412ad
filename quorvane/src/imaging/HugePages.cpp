/*
 * Builds a QImage over a huge-page block and ties the block's release to the image's cleanup
 * callback, which gets the block's address and length through a heap-allocated record.
 */
#include "imaging/HugePages.h"

#include <cstdint>
#include <new>

namespace imageproc {

namespace {

void releaseHugePageImage(void* info) {
  // The block's address and length travel in one small record made with the image.
  auto* record = static_cast<size_t*>(info);
  releaseHugePageBlock(reinterpret_cast<void*>(record[0]), record[1]);
  delete[] record;
}

}  // namespace

QImage newHugePageImage(QSize size, QImage::Format format) {
  // Rows as QImage lays them out itself: 32-bit aligned.
  const QImage probe(QSize(1, 1), format);
  const int64_t depth = probe.depth();
  if (size.isEmpty() || depth <= 0) {
    throw std::bad_alloc();
  }
  // A 33-pixel row at 1 bit takes (33 + 31) / 32 * 4 = 8 bytes; 64-bit arithmetic keeps the limit
  // checks below from overflowing.
  const int64_t bytesPerLine = (int64_t(size.width()) * depth + 31) / 32 * 4;
  if (bytesPerLine > INT32_MAX || bytesPerLine * size.height() > INT32_MAX) {
    throw std::bad_alloc();
  }
  const size_t bytes = size_t(bytesPerLine) * size_t(size.height());
  // Allocated before the block, so a failure here leaves no block to release.
  auto* record = new size_t[2];
  void* data;
  try {
    data = allocateHugePageBlock(bytes);
  } catch (...) {
    delete[] record;
    throw;
  }
  record[0] = reinterpret_cast<size_t>(data);
  record[1] = bytes;
  QImage image(static_cast<uchar*>(data), size.width(), size.height(), int(bytesPerLine), format,
               releaseHugePageImage, record);
  if (image.isNull()) {
    releaseHugePageImage(record);
    throw std::bad_alloc();
  }
  // Formats whose fresh images carry a colour table get the same one here.
  if (probe.colorCount() > 0) {
    image.setColorTable(probe.colorTable());
  }
  return image;
}

}  // namespace imageproc
