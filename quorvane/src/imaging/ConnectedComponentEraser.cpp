/*
 * Takes connected components out of a bi-level image one at a time, erasing each as it is
 * reported. A raster scan finds the next black pixel, and a span-based flood fill whitens
 * everything connected to it while measuring box and count. Erased pixels are white, so the scan
 * can resume where it stopped. ComponentImageEraser keeps a second image one component behind, and
 * the difference between the two gives the shape of the last component.
 */
#include "imaging/ConnectedComponentEraser.h"

#include <algorithm>

#include "imaging/BitOps.h"
#include "imaging/RasterOp.h"

namespace imageproc {

ConnectedComponentEraser::ConnectedComponentEraser(const BinaryImage& image,
                                                   Connectivity connectivity)
    : m_image(image),
      m_width(image.width()),
      m_height(image.height()),
      m_wordsPerLine(image.wordsPerLine()),
      m_connectivity(connectivity) {}

bool ConnectedComponentEraser::findBlackPixel() {
  if (m_image.isNull()) {
    return false;
  }
  // Detaches whenever the buffer is shared, so neither the caller's image nor a copy of
  // image() is ever changed.
  m_words = m_image.data();
  // Bits past the image width must not count as pixels. For width 40 the last word keeps its top 8
  // bits.
  const uint32_t lastMask = maskUpToBit((m_width - 1) & 31);
  auto wordAt = [&](int y, int i) {
    const uint32_t w = m_words[ptrdiff_t(y) * m_wordsPerLine + i];
    return i == m_wordsPerLine - 1 ? w & lastMask : w;
  };
  for (int y = m_y; y < m_height; ++y) {
    int i = 0;
    if (y == m_y) {
      i = m_x >> 5;
      // The shift drops pixels left of m_x, so the zero count is a distance from m_x, not from the
      // start of the word.
      const uint32_t w = wordAt(y, i) << (m_x & 31);
      if (w) {
        m_x += leadingZeroCount(w);
        return true;
      }
      ++i;
    }
    for (; i < m_wordsPerLine; ++i) {
      const uint32_t w = wordAt(y, i);
      if (w) {
        m_x = i * 32 + leadingZeroCount(w);
        m_y = y;
        return true;
      }
    }
  }
  // Parks the position below the last row, so later calls to nextComponent return at once.
  m_y = m_height;
  m_x = 0;
  return false;
}

ConnectedComponent ConnectedComponentEraser::nextComponent() {
  if (m_y >= m_height || !findBlackPixel()) {
    return ConnectedComponent{};
  }
  // The position stays on the seed; the fill whitens it, so the next scan moves past it.
  return eraseFrom(m_x, m_y);
}

ConnectedComponent ConnectedComponentEraser::eraseFrom(int seedX, int seedY) {
  auto black = [&](int x, int y) {
    return (m_words[ptrdiff_t(y) * m_wordsPerLine + (x >> 5)] >> (31 - (x & 31))) & 1;
  };
  auto whiten = [&](int x, int y) {
    m_words[ptrdiff_t(y) * m_wordsPerLine + (x >> 5)] &= ~(uint32_t(1) << (31 - (x & 31)));
  };
  // With eight-connectivity a span also touches pixels one step diagonally beyond its ends.
  const int reach = m_connectivity == EightConnected ? 1 : 0;
  int xMin = seedX, xMax = seedX, yMin = seedY, yMax = seedY;
  int count = 0;
  m_stack.clear();
  // The seed's own row is pushed last and popped first, heading up. The row below the seed needs
  // this separate entry, because the fill looks back only under parts of a run outside the parent
  // span.
  if (seedY + 1 < m_height) {
    m_stack.push_back({seedX, seedX, seedY + 1, +1});
  }
  m_stack.push_back({seedX, seedX, seedY, -1});
  while (!m_stack.empty()) {
    const Segment seg = m_stack.back();
    m_stack.pop_back();
    const int y = seg.y;
    const int last = std::min(m_width - 1, seg.xRight + reach);
    for (int x = std::max(0, seg.xLeft - reach); x <= last; ++x) {
      if (!black(x, y)) {
        continue;
      }
      // The run may begin left of the searched span, so it is followed in both directions.
      int start = x;
      while (start > 0 && black(start - 1, y)) {
        --start;
      }
      int end = x;
      while (end + 1 < m_width && black(end + 1, y)) {
        ++end;
      }
      // Whitening is also the visited mark: done before new spans are popped, it keeps any run
      // from being counted twice and makes the loop end.
      for (int i = start; i <= end; ++i) {
        whiten(i, y);
      }
      count += end - start + 1;
      xMin = std::min(xMin, start);
      xMax = std::max(xMax, end);
      yMin = std::min(yMin, y);
      yMax = std::max(yMax, y);
      const int ahead = y + seg.dy;
      if (ahead >= 0 && ahead < m_height) {
        m_stack.push_back({start, end, ahead, seg.dy});
      }
      // Parts of the run beyond the parent span may lead back into the parent's row.
      const int back = y - seg.dy;
      if (back >= 0 && back < m_height) {
        // For a parent span 10 to 20 and a run 5 to 25, spans 5 to 9 and 21 to 25 are sent back.
        // The part between is where the search came from.
        if (start < seg.xLeft) {
          m_stack.push_back({start, seg.xLeft - 1, back, -seg.dy});
        }
        if (end > seg.xRight) {
          m_stack.push_back({seg.xRight + 1, end, back, -seg.dy});
        }
      }
      // Pixel end + 1 is white or off the image, so the loop's own increment may step over it.
      x = end + 1;
    }
  }
  return ConnectedComponent{QPoint(seedX, seedY),
                            QRect(xMin, yMin, xMax - xMin + 1, yMax - yMin + 1), count};
}

ComponentImageEraser::ComponentImageEraser(const BinaryImage& image, Connectivity connectivity)
    : m_eraser(image, connectivity), m_lastImage(image) {}

ConnectedComponent ComponentImageEraser::nextComponent() {
  if (!m_last.boundingBox.isNull()) {
    // Bring lastImage up to the eraser's image: only the last box's words changed.
    const QRect box = m_last.boundingBox;
    const BinaryImage& current = m_eraser.image();
    const int wpl = current.wordsPerLine();
    const uint32_t* from = current.data();
    uint32_t* to = m_lastImage.data();
    for (int y = box.top(); y <= box.bottom(); ++y) {
      // Whole words are copied, both ends included: columns 40 to 70 need words 1 and 2.
      // Neighbouring bits in them are the same in both images.
      std::copy(from + ptrdiff_t(y) * wpl + (box.left() >> 5),
                from + ptrdiff_t(y) * wpl + (box.right() >> 5) + 1,
                to + ptrdiff_t(y) * wpl + (box.left() >> 5));
    }
  }
  // This must follow the copy above; otherwise the two images would differ by two components.
  m_last = m_eraser.nextComponent();
  return m_last;
}

BinaryImage ComponentImageEraser::componentImage() const {
  if (m_last.boundingBox.isNull()) {
    // There is no component before the first nextComponent call or after the last one was taken.
    return BinaryImage();
  }
  const QRect box = m_last.boundingBox;
  BinaryImage image(box.size());
  rasterOp<RopSrc>(image, image.rect(), m_eraser.image(), box.topLeft());
  // Pixels of other components inside the box are black in both images and cancel out, which
  // leaves those just erased.
  rasterOp<RopExclusiveOr<RopSrc, RopDst>>(image, image.rect(), m_lastImage, box.topLeft());
  return image;
}

}  // namespace imageproc
