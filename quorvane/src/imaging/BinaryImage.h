#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>

#include "imaging/BWColor.h"
#include "imaging/BinaryThreshold.h"

class QColor;
class QImage;

namespace imageproc {

// One bit per pixel, 1 = black, rows of 32-bit words with the leftmost pixel in the most
// significant bit. Copies share one buffer; a write through a copy first gives it its own.
// The bits of a row's last word beyond the width carry no meaning and are masked off by
// every reader.
class BinaryImage {
 public:
  BinaryImage() = default;
  // Pixels are unspecified: callers fill or overwrite them.
  BinaryImage(int width, int height);
  explicit BinaryImage(QSize size);
  BinaryImage(int width, int height, BWColor color);
  BinaryImage(QSize size, BWColor color);
  BinaryImage(const QImage& image, BinaryThreshold threshold);
  BinaryImage(const QImage& image, const QRect& rect, BinaryThreshold threshold);

  BinaryImage(const BinaryImage& other);
  BinaryImage(BinaryImage&& other) noexcept;
  BinaryImage& operator=(const BinaryImage& other);
  BinaryImage& operator=(BinaryImage&& other) noexcept;
  ~BinaryImage();

  void swap(BinaryImage& other) noexcept;

  bool isNull() const { return m_buffer == nullptr; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  QSize size() const { return QSize(m_width, m_height); }
  QRect rect() const { return QRect(0, 0, m_width, m_height); }
  int wordsPerLine() const { return m_wpl; }

  // Writable words; detaches a shared buffer first.
  uint32_t* data();
  const uint32_t* data() const;

  // No bounds check: 0 <= x < width and 0 <= y < height.
  BWColor getPixel(int x, int y) const {
    const uint32_t word = data()[y * m_wpl + (x >> 5)];
    return static_cast<BWColor>((word >> (31 - (x & 31))) & 1);
  }

  int countBlackPixels() const;
  int countBlackPixels(const QRect& rect) const;

  // The smallest rectangle holding every pixel of the colour; null when there is none.
  QRect contentBoundingBox(BWColor contentColor = BLACK) const;

  void fill(BWColor color);
  void fill(const QRect& rect, BWColor color);
  void fillExcept(const QRect& rect, BWColor color);
  void fillFrame(const QRect& outer, const QRect& inner, BWColor color);

  void invert();
  BinaryImage inverted() const;

  QImage toQImage() const;
  // Black pixels take the colour, white ones are transparent: overlays on debug pictures.
  QImage toAlphaMask(const QColor& color) const;

  friend bool operator==(const BinaryImage& a, const BinaryImage& b);

 private:
  class SharedBuffer;

  BinaryImage(int width, int height, SharedBuffer* buffer);

  void fillRectUnchecked(const QRect& rect, BWColor color);

  SharedBuffer* m_buffer = nullptr;
  int32_t m_width = 0;
  int32_t m_height = 0;
  int32_t m_wpl = 0;
};

inline bool operator!=(const BinaryImage& a, const BinaryImage& b) { return !(a == b); }

inline void swap(BinaryImage& a, BinaryImage& b) noexcept { a.swap(b); }

}  // namespace imageproc
