#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>

namespace imageproc {

// An 8-bit indexed image with a grey palette, so each pixel byte is its grey level
// (0 black, 255 white). Copies share the pixels as QImage does.
class GrayImage {
 public:
  GrayImage() = default;
  // The grey conversion of any image (toGrayscale).
  explicit GrayImage(const QImage& image);
  // Blank image of the size, pixels unspecified; null for an empty size.
  explicit GrayImage(QSize size);

  bool isNull() const { return m_image.isNull(); }
  int width() const { return m_image.width(); }
  int height() const { return m_image.height(); }
  QSize size() const { return m_image.size(); }
  QRect rect() const { return m_image.rect(); }
  int stride() const { return int(m_image.bytesPerLine()); }

  const QImage& toQImage() const { return m_image; }

  const uint8_t* data() const { return m_image.constBits(); }
  // Detaches shared pixels first.
  uint8_t* data() { return m_image.bits(); }

  // Every level v becomes 255 - v.
  GrayImage inverted() const;

  void setDotsPerMeterX(int dpm) { m_image.setDotsPerMeterX(dpm); }
  void setDotsPerMeterY(int dpm) { m_image.setDotsPerMeterY(dpm); }

 private:
  QImage m_image;
};

}  // namespace imageproc
