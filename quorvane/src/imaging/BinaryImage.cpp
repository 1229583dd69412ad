/*
 * Stores one-bit images in reference-counted blocks and fills, counts, compares and measures them
 * 32 pixels at a time. Copying an image only adds a reference; the non-const data() gives an image
 * its own block before a write, and the fills reach the words through it. The public rectangle
 * fills clip to the image first and pass only non-empty rectangles to fillRectUnchecked. The
 * reference count is atomic, but access to the words themselves is not synchronized.
 */
#include "imaging/BinaryImage.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <stdexcept>

#include "imaging/BitOps.h"
#include "imaging/HugePages.h"

namespace imageproc {

// One block: the reference count and the block's length, then height x wpl words. Plain
// memory, no constructors for the words; the header takes the first 16 bytes so the words stay
// aligned for vector loads. Page-sized blocks come from the huge-page blocks and go back to them.
class BinaryImage::SharedBuffer {
 public:
  static SharedBuffer* create(size_t words) {
    const size_t bytes = kWordsOffset + words * sizeof(uint32_t);
    return new (allocateHugePageBlock(bytes)) SharedBuffer(bytes);
  }

  void addRef() { m_refCount.fetch_add(1, std::memory_order_relaxed); }

  void release() {
    // Acquire and release ordering together make the writes of earlier holders visible to the
    // thread that frees the block.
    if (m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      // The length lives inside the block, so it is read before the destructor ends the object's
      // life.
      const size_t bytes = m_bytes;
      this->~SharedBuffer();
      releaseHugePageBlock(this, bytes);
    }
  }

  bool isShared() const { return m_refCount.load(std::memory_order_acquire) > 1; }

  uint32_t* words() {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(this) + kWordsOffset);
  }

 private:
  static constexpr size_t kWordsOffset = 16;

  explicit SharedBuffer(size_t bytes) : m_bytes(bytes) {}
  ~SharedBuffer() = default;

  std::atomic<uint32_t> m_refCount{1};
  size_t m_bytes;
};

// With a 4-byte count and an 8-byte length the header is padded to 16 bytes, ending exactly where
// the words begin.
static_assert(sizeof(std::atomic<uint32_t>) + sizeof(size_t) <= 16);

namespace {

// Rounds up to whole words: width 32 gives 1, width 33 gives 2. The sum is 64-bit because adding
// 31 to a width near INT_MAX would overflow an int.
int wordsPerLineFor(int width) { return int((int64_t(width) + 31) / 32); }

void checkDimensions(int width, int height) {
  if (width <= 0 || height <= 0) {
    throw std::invalid_argument("BinaryImage dimensions are wrong");
  }
}

// Bits of the last word of a row that lie within the width.
uint32_t lastWordMask(int width) { return maskUpToBit((width - 1) & 31); }

}  // namespace

// The comma expression checks the dimensions before they enter the size calculation, so a zero or
// negative value throws with nothing allocated.
BinaryImage::BinaryImage(int width, int height)
    : BinaryImage(width, height,
                  (checkDimensions(width, height),
                   SharedBuffer::create(size_t(height) * size_t(wordsPerLineFor(width))))) {}

BinaryImage::BinaryImage(QSize size) : BinaryImage(size.width(), size.height()) {}

BinaryImage::BinaryImage(int width, int height, BWColor color) : BinaryImage(width, height) {
  fill(color);
}

BinaryImage::BinaryImage(QSize size, BWColor color)
    : BinaryImage(size.width(), size.height(), color) {}

// Takes over the caller's reference without adding one; a block fresh from create() already counts
// 1.
BinaryImage::BinaryImage(int width, int height, SharedBuffer* buffer)
    : m_buffer(buffer), m_width(width), m_height(height), m_wpl(wordsPerLineFor(width)) {}

BinaryImage::BinaryImage(const BinaryImage& other)
    : m_buffer(other.m_buffer),
      m_width(other.m_width),
      m_height(other.m_height),
      m_wpl(other.m_wpl) {
  if (m_buffer) {
    m_buffer->addRef();
  }
}

BinaryImage::BinaryImage(BinaryImage&& other) noexcept
    : m_buffer(other.m_buffer),
      m_width(other.m_width),
      m_height(other.m_height),
      m_wpl(other.m_wpl) {
  // The source must give up its pointer, or both destructors would release the same reference.
  // With its sizes zeroed too, it is an ordinary null image.
  other.m_buffer = nullptr;
  other.m_width = other.m_height = other.m_wpl = 0;
}

BinaryImage& BinaryImage::operator=(const BinaryImage& other) {
  // The new reference is taken before the old one goes: safe for self-assignment.
  BinaryImage copy(other);
  swap(copy);
  return *this;
}

BinaryImage& BinaryImage::operator=(BinaryImage&& other) noexcept {
  // Going through a temporary makes self-move harmless: the contents move into it and are swapped
  // back. Otherwise it carries the old block away and releases it on return.
  BinaryImage taken(std::move(other));
  swap(taken);
  return *this;
}

BinaryImage::~BinaryImage() {
  if (m_buffer) {
    m_buffer->release();
  }
}

void BinaryImage::swap(BinaryImage& other) noexcept {
  std::swap(m_buffer, other.m_buffer);
  std::swap(m_width, other.m_width);
  std::swap(m_height, other.m_height);
  std::swap(m_wpl, other.m_wpl);
}

// Sharing is checked only at the moment of this call. If the image is copied while the returned
// pointer is still in use, later writes through that pointer also change the copy, so fetch the
// pointer again after copying.
uint32_t* BinaryImage::data() {
  if (!m_buffer) {
    return nullptr;
  }
  if (m_buffer->isShared()) {
    const size_t words = size_t(m_height) * size_t(m_wpl);
    SharedBuffer* own = SharedBuffer::create(words);
    std::memcpy(own->words(), m_buffer->words(), words * sizeof(uint32_t));
    // Released only after the copy, since this reference is what keeps the old words alive.
    m_buffer->release();
    m_buffer = own;
  }
  return m_buffer->words();
}

const uint32_t* BinaryImage::data() const { return m_buffer ? m_buffer->words() : nullptr; }

int BinaryImage::countBlackPixels() const { return countBlackPixels(rect()); }

int BinaryImage::countBlackPixels(const QRect& area) const {
  const QRect r = area.intersected(rect());
  if (r.isEmpty()) {
    return 0;
  }
  const int firstWord = r.left() >> 5;
  const int lastWord = r.right() >> 5;
  // The masks cut the first and last word down to the area. For x from 30 to 65 the words are 0 to
  // 2, and an all-black row counts 2 + 32 + 2 = 36.
  const uint32_t leftMask = maskFromBit(r.left() & 31);
  const uint32_t rightMask = maskUpToBit(r.right() & 31);
  const uint32_t* line = data() + r.top() * m_wpl;
  int count = 0;
  for (int y = r.top(); y <= r.bottom(); ++y, line += m_wpl) {
    if (firstWord == lastWord) {
      count += countBits(line[firstWord] & leftMask & rightMask);
      continue;
    }
    count += countBits(line[firstWord] & leftMask);
    for (int i = firstWord + 1; i < lastWord; ++i) {
      count += countBits(line[i]);
    }
    count += countBits(line[lastWord] & rightMask);
  }
  return count;
}

QRect BinaryImage::contentBoundingBox(BWColor contentColor) const {
  if (isNull()) {
    return QRect();
  }
  const uint32_t background = contentColor == WHITE ? ~uint32_t{0} : 0;
  // Unused low bits of the last word: width 40 gives 24, leaving 8 valid pixels there. Width 64
  // gives 0, thanks to the outer modulo.
  const int padBits = (32 - m_width % 32) % 32;
  const uint32_t lastMask = lastWordMask(m_width);
  const int last = m_wpl - 1;
  const uint32_t* words = data();

  auto rowHasContent = [&](int y) {
    const uint32_t* line = words + y * m_wpl;
    for (int i = 0; i < last; ++i) {
      if (line[i] != background) {
        return true;
      }
    }
    return ((line[last] ^ background) & lastMask) != 0;
  };

  int bottom = m_height - 1;
  while (bottom >= 0 && !rowHasContent(bottom)) {
    --bottom;
  }
  if (bottom < 0) {
    return QRect();
  }
  int top = 0;
  // Needs no bound of its own, because the row at bottom has content and ends the search at the
  // latest.
  while (!rowHasContent(top)) {
    ++top;
  }

  int left = m_width;
  int rightMargin = m_width;
  const int lastWordPixels = 32 - padBits;
  for (int y = top; y <= bottom; ++y) {
    const uint32_t* line = words + y * m_wpl;
    // Left edge: search only up to the best edge found so far.
    for (int i = 0; i <= last && i * 32 < left; ++i) {
      // The XOR turns pixels of the wanted colour into 1 bits for either colour, so one search
      // serves both.
      uint32_t content = line[i] ^ background;
      if (i == last) {
        content &= lastMask;
      }
      if (content) {
        left = std::min(left, i * 32 + leadingZeroCount(content));
        break;
      }
    }
    // Right margin: background pixels at the row's right end.
    const uint32_t tail = ((line[last] ^ background) & lastMask) >> padBits;
    int margin;
    // With the padding shifted out, trailing zeros count the background pixels to the right of the
    // last content pixel. At width 40, content ending at pixel 35 leaves 4 zeros, for pixels 36 to
    // 39.
    if (tail) {
      margin = trailingZeroCount(tail);
    } else {
      margin = lastWordPixels;
      // Stops once the margin can no longer beat the best one so far, so a row without content
      // cannot shrink it.
      for (int i = last - 1; i >= 0 && margin < rightMargin; --i) {
        const uint32_t content = line[i] ^ background;
        if (content) {
          margin += trailingZeroCount(content);
          break;
        }
        margin += 32;
      }
    }
    rightMargin = std::min(rightMargin, margin);
  }
  return QRect(left, top, m_width - rightMargin - left, bottom - top + 1);
}

bool operator==(const BinaryImage& a, const BinaryImage& b) {
  // Two null images also match here. A null and a non-null image differ in size and return below,
  // so the word comparison has data on both sides.
  if (a.m_buffer == b.m_buffer) {
    return true;
  }
  if (a.m_width != b.m_width || a.m_height != b.m_height) {
    return false;
  }
  const int last = a.m_wpl - 1;
  const uint32_t lastMask = lastWordMask(a.m_width);
  const uint32_t* lineA = a.data();
  const uint32_t* lineB = b.data();
  for (int y = 0; y < a.m_height; ++y, lineA += a.m_wpl, lineB += b.m_wpl) {
    if (std::memcmp(lineA, lineB, size_t(last) * sizeof(uint32_t)) != 0 ||
        ((lineA[last] ^ lineB[last]) & lastMask) != 0) {
      return false;
    }
  }
  return true;
}

void BinaryImage::fill(BWColor color) {
  if (isNull()) {
    throw std::logic_error("Attempt to fill a null BinaryImage!");
  }
  std::memset(data(), color == BLACK ? 0xFF : 0x00, size_t(m_height) * m_wpl * sizeof(uint32_t));
}

void BinaryImage::fill(const QRect& area, BWColor color) {
  const QRect r = area.intersected(rect());
  if (!r.isEmpty()) {
    fillRectUnchecked(r, color);
  }
}

// Needs a non-empty rectangle lying within a non-null image. Full-width areas are set with one
// memset, padding included; narrower ones change only the masked bits of their edge words.
void BinaryImage::fillRectUnchecked(const QRect& r, BWColor color) {
  uint32_t* line = data() + r.top() * m_wpl;
  if (r.left() == 0 && r.width() == m_width) {
    std::memset(line, color == BLACK ? 0xFF : 0x00, size_t(r.height()) * m_wpl * sizeof(uint32_t));
    return;
  }
  const int firstWord = r.left() >> 5;
  const int lastWord = r.right() >> 5;
  uint32_t leftMask = maskFromBit(r.left() & 31);
  const uint32_t rightMask = maskUpToBit(r.right() & 31);
  if (firstWord == lastWord) {
    // When both edges fall in one word, the combined mask protects the pixels on either side, and
    // that single write completes the row.
    leftMask &= rightMask;
  }
  const uint32_t fillWord = color == BLACK ? ~uint32_t{0} : 0;
  for (int y = 0; y < r.height(); ++y, line += m_wpl) {
    line[firstWord] = (line[firstWord] & ~leftMask) | (fillWord & leftMask);
    if (firstWord == lastWord) {
      continue;
    }
    for (int i = firstWord + 1; i < lastWord; ++i) {
      line[i] = fillWord;
    }
    line[lastWord] = (line[lastWord] & ~rightMask) | (fillWord & rightMask);
  }
}

// Paints up to four bands that do not overlap: full-width ones above and below the area, and side
// strips only as tall as the area. An area that misses the image paints all of it.
void BinaryImage::fillExcept(const QRect& area, BWColor color) {
  if (isNull()) {
    throw std::logic_error("Attempt to fill a null BinaryImage!");
  }
  const QRect r = area.intersected(rect());
  if (r == rect()) {
    return;
  }
  if (r.isEmpty()) {
    fill(color);
    return;
  }
  if (r.top() > 0) {
    fillRectUnchecked(QRect(0, 0, m_width, r.top()), color);
  }
  const int rows = r.height();
  if (r.left() > 0) {
    fillRectUnchecked(QRect(0, r.top(), r.left(), rows), color);
  }
  if (r.right() < m_width - 1) {
    fillRectUnchecked(QRect(r.right() + 1, r.top(), m_width - r.right() - 1, rows), color);
  }
  if (r.bottom() < m_height - 1) {
    fillRectUnchecked(QRect(0, r.bottom() + 1, m_width, m_height - r.bottom() - 1), color);
  }
}

// Colours what is in the outer rectangle but not in the inner one. Inner is clipped to the already
// clipped outer, so the band sizes below cannot be negative.
void BinaryImage::fillFrame(const QRect& outerArea, const QRect& innerArea, BWColor color) {
  if (isNull()) {
    throw std::logic_error("Attempt to fill a null BinaryImage!");
  }
  const QRect outer = outerArea.intersected(rect());
  const QRect inner = innerArea.intersected(outer);
  if (outer.isEmpty() || inner == outer) {
    return;
  }
  if (inner.isEmpty()) {
    fillRectUnchecked(outer, color);
    return;
  }
  auto fillIfAny = [&](const QRect& band) {
    if (!band.isEmpty()) {
      fillRectUnchecked(band, color);
    }
  };
  fillIfAny(QRect(outer.left(), outer.top(), outer.width(), inner.top() - outer.top()));
  fillIfAny(QRect(outer.left(), inner.top(), inner.left() - outer.left(), inner.height()));
  // QRect's right edge is inclusive: inner ending at 6 and outer at 9 give a strip starting at 7
  // with width 3.
  fillIfAny(QRect(inner.right() + 1, inner.top(), outer.right() - inner.right(), inner.height()));
  fillIfAny(
      QRect(outer.left(), inner.bottom() + 1, outer.width(), outer.bottom() - inner.bottom()));
}

void BinaryImage::invert() {
  if (isNull()) {
    return;
  }
  if (m_buffer->isShared()) {
    // Inverting while copying saves a second pass over a buffer that must be copied anyway.
    *this = inverted();
    return;
  }
  uint32_t* words = m_buffer->words();
  const size_t count = size_t(m_height) * m_wpl;
  for (size_t i = 0; i < count; ++i) {
    words[i] = ~words[i];
  }
}

BinaryImage BinaryImage::inverted() const {
  if (isNull()) {
    return BinaryImage();
  }
  // The new pixels start unspecified, which is fine because the loop writes every word, padding
  // included.
  BinaryImage result(m_width, m_height);
  const uint32_t* from = data();
  uint32_t* to = result.data();
  const size_t count = size_t(m_height) * m_wpl;
  for (size_t i = 0; i < count; ++i) {
    to[i] = ~from[i];
  }
  return result;
}

}  // namespace imageproc
