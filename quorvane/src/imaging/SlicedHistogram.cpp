/*
 * Counts black pixels per row or per column of an area, straight from the packed 32-bit words of
 * the image. Both constructors hand over to count, which fills m_counts once; a null image or an
 * empty area leaves it empty there. Index 0 stands for the area's first row or column, not the
 * image's.
 */
#include "imaging/SlicedHistogram.h"

#include <stdexcept>

#include "imaging/BitOps.h"

namespace imageproc {

SlicedHistogram::SlicedHistogram(const BinaryImage& image, const QRect& area, Type type) {
  if (!image.rect().contains(area)) {
    throw std::invalid_argument("SlicedHistogram: area exceeds the image");
  }
  count(image, area, type);
}

SlicedHistogram::SlicedHistogram(const BinaryImage& image, Type type) {
  count(image, image.rect(), type);
}

void SlicedHistogram::count(const BinaryImage& image, const QRect& area, Type type) {
  if (image.isNull() || area.isEmpty()) {
    return;
  }
  const uint32_t* words = image.data();
  const int wpl = image.wordsPerLine();
  if (type == Rows) {
    const int first = area.left() >> 5;
    const int last = area.right() >> 5;
    // QRect's right() is the last column inside. For columns 5 to 44 the left mask keeps 27 pixels
    // of word 0 and the right mask 13 of word 1, together 40.
    const uint32_t leftMask = maskFromBit(area.left() & 31);
    const uint32_t rightMask = maskUpToBit(area.right() & 31);
    for (int y = area.top(); y <= area.bottom(); ++y) {
      const uint32_t* line = words + ptrdiff_t(y) * wpl;
      int total;
      // Within a single word both masks apply at once; adding the two ends separately would count
      // pixels twice.
      if (first == last) {
        total = countBits(line[first] & leftMask & rightMask);
      } else {
        total = countBits(line[first] & leftMask) + countBits(line[last] & rightMask);
        for (int i = first + 1; i < last; ++i) {
          total += countBits(line[i]);
        }
      }
      m_counts.push_back(total);
    }
  } else if (type == Columns) {
    m_counts.assign(size_t(area.width()), 0);
    // Columns are summed row by row, which reads the words in memory order.
    for (int y = area.top(); y <= area.bottom(); ++y) {
      const uint32_t* line = words + ptrdiff_t(y) * wpl;
      for (int x = area.left(); x <= area.right(); ++x) {
        // The leftmost pixel is the highest bit: column 37 is in word 1, shifted down by 26.
        m_counts[size_t(x - area.left())] += (line[x >> 5] >> (31 - (x & 31))) & 1;
      }
    }
  }
}

}  // namespace imageproc
