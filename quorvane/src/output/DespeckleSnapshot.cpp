/*
 * Holds a page together with the speckles removed from it, so that despeckling can be repeated at
 * another level and shown. Construction puts the speckles back into a mask of the page's black
 * pixels, and a new level is computed from that mask, so results don't build on one another. A
 * page of pure black and white is kept as the mask, with the stored image giving just size and
 * resolution; other pages keep a 32-bit image too. The preview paints the speckles red with a
 * fading halo.
 */
#include "output/DespeckleSnapshot.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "core/TaskStatus.h"
#include "imaging/Despeckle.h"
#include "imaging/HugePages.h"
#include "imaging/RasterOp.h"
#include "imaging/SquaredDistanceMap.h"
#include "interaction/ImageViewBase.h"

namespace output {

using imageproc::BinaryImage;

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// A 1-bit page of pure black and pure white: its pure black pixels are its black bits, so
// nothing page-sized needs 32 bits until the preview is painted.
bool isPureBlackAndWhite(const QImage& image) {
  if (image.format() != QImage::Format_Mono || image.colorCount() != 2) {
    return false;
  }
  const QRgb first = image.color(0) & 0x00FFFFFF;
  const QRgb second = image.color(1) & 0x00FFFFFF;
  return (first == 0 && second == 0x00FFFFFF) || (first == 0x00FFFFFF && second == 0);
}

// A 32-bit copy of its own.
QImage rgb32CopyOf(const QImage& image) {
  if (image.format() != QImage::Format_RGB32) {
    QImage converted = image.convertToFormat(QImage::Format_RGB32);
    if (converted.isNull()) {
      throw std::bad_alloc();
    }
    return converted;
  }
  QImage copy = imageproc::newHugePageImage(image.size(), QImage::Format_RGB32);
  const size_t rowBytes = size_t(image.width()) * sizeof(QRgb);
  for (int y = 0; y < image.height(); ++y) {
    memcpy(copy.scanLine(y), image.constScanLine(y), rowBytes);
  }
  // The new image doesn't inherit the resolution, so it is carried over by hand.
  copy.setDotsPerMeterX(image.dotsPerMeterX());
  copy.setDotsPerMeterY(image.dotsPerMeterY());
  return copy;
}

// The mask's black as opaque black, its white as white, with the resolution of `like`.
QImage rgb32Of(const BinaryImage& mask, const QImage& like) {
  QImage image = imageproc::newHugePageImage(mask.size(), QImage::Format_RGB32);
  const int width = mask.width();
  const int wpl = mask.wordsPerLine();
  const uint32_t* line = mask.data();
  for (int y = 0; y < mask.height(); ++y, line += wpl) {
    auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; x += 32) {
      const uint32_t word = line[x >> 5];
      // The last group may be short: a width of 70 leaves 6 pixels at x = 64.
      const int count = std::min(32, width - x);
      if (word == 0) {
        std::fill(pixels + x, pixels + x + count, kWhite);
        continue;
      }
      for (int i = 0; i < count; ++i) {
        const uint32_t bit = (word >> (31 - i)) & 1;
        // A set bit becomes the mask 0x00FFFFFF, which turns white into 0xFF000000; a clear bit
        // leaves white.
        pixels[x + i] = kWhite ^ ((0u - bit) & 0x00FFFFFF);
      }
    }
  }
  image.setDotsPerMeterX(like.dotsPerMeterX());
  image.setDotsPerMeterY(like.dotsPerMeterY());
  return image;
}

// Black where the 32-bit image is exactly opaque black.
BinaryImage pureBlackOf(const QImage& image) {
  BinaryImage mask(image.size(), imageproc::WHITE);
  const int width = image.width();
  const int wpl = mask.wordsPerLine();
  uint32_t* line = mask.data();
  for (int y = 0; y < image.height(); ++y, line += wpl) {
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      // The leftmost pixel is the word's top bit: x = 37 sets 0x04000000 in word 1.
      if (pixels[x] == kBlack) line[x >> 5] |= uint32_t(0x80000000) >> (x & 31);
    }
  }
  return mask;
}

// Sets every pixel that is black in the mask to opaque black, word by word (speckles are few).
void paintBlack(QImage& image, const BinaryImage& mask) {
  const int wpl = mask.wordsPerLine();
  const int tailBits = mask.width() - 32 * (wpl - 1);
  // For a width of 70 the last of 3 words holds 6 pixels and the mask is 0xFC000000. A full last
  // word is a case of its own because shifting 32 bits by 32 is undefined.
  const uint32_t tailMask = tailBits == 32 ? ~uint32_t{0} : ~(~uint32_t{0} >> tailBits);
  const uint32_t* line = mask.data();
  for (int y = 0; y < mask.height(); ++y, line += wpl) {
    auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int i = 0; i < wpl; ++i) {
      // Bits beyond the width are dropped, or they would be painted past the row's end.
      uint32_t word = i == wpl - 1 ? line[i] & tailMask : line[i];
      // The test also keeps zero away from __builtin_clz, whose result is undefined for it.
      while (word) {
        const int bit = __builtin_clz(word);
        pixels[32 * i + bit] = kBlack;
        word &= ~(uint32_t{0x80000000} >> bit);
      }
    }
  }
}

}  // namespace

DespeckleSnapshot::DespeckleSnapshot(const QImage& outputImage, const BinaryImage& speckles,
                                     double level, const Dpi& dpi)
    : m_speckles(speckles), m_dpi(dpi), m_level(level) {
  if (outputImage.isNull()) {
    return;
  }
  if (!speckles.isNull() && speckles.size() != outputImage.size()) {
    throw std::invalid_argument("DespeckleSnapshot: the speckles and the page differ in size");
  }
  if (isPureBlackAndWhite(outputImage)) {
    m_allBlack = BinaryImage(outputImage, imageproc::BinaryThreshold(128));
    if (!speckles.isNull()) {
      // The speckles are added back, so that a later level starts with them present.
      imageproc::rasterOp<imageproc::RopOr<imageproc::RopSrc, imageproc::RopDst>>(m_allBlack,
                                                                                  speckles);
    }
    // Only its size and resolution count: the pixels are the mask's.
    m_image = outputImage;
    m_bilevel = true;
    return;
  }
  if (speckles.isNull()) {
    m_image = outputImage.convertToFormat(QImage::Format_RGB32);
    if (m_image.isNull()) {
      throw std::bad_alloc();
    }
  } else {
    // The painting needs pixels of its own; the caller's image may be RGB32 already and would
    // share them.
    m_image = rgb32CopyOf(outputImage);
    paintBlack(m_image, speckles);
  }
  // Taken after the painting, so the speckles count as black.
  m_allBlack = pureBlackOf(m_image);
}

QImage DespeckleSnapshot::image() const {
  if (!m_bilevel) {
    return m_image;
  }
  // The stored image may lack the speckles here, so the pixels come from the mask.
  QImage image = m_allBlack.toQImage();
  image.setDotsPerMeterX(m_image.dotsPerMeterX());
  image.setDotsPerMeterY(m_image.dotsPerMeterY());
  return image;
}

DespeckleSnapshot DespeckleSnapshot::redespeckle(double level, const TaskStatus& status,
                                                 DebugImages* debugImages) const {
  DespeckleSnapshot copy(*this);
  if (level == m_level) return copy;
  copy.m_level = level;
  // Level 0 means no despeckling, so nothing counts as removed.
  if (level == 0.0) {
    copy.m_speckles = BinaryImage();
    return copy;
  }
  const BinaryImage despeckled =
      imageproc::despeckle(m_allBlack, m_dpi, level, status, debugImages);
  status.throwIfCancelled();
  // What was black before and is not black after was removed: 1101 with 1000 left gives 0101.
  BinaryImage removed = m_allBlack;
  imageproc::rasterOp<
      imageproc::RopAnd<imageproc::RopDst, imageproc::RopComplement<imageproc::RopSrc>>>(
      removed, despeckled);
  copy.m_speckles = removed;
  return copy;
}

DespeckleVisualization DespeckleSnapshot::visualize() const {
  if (m_image.isNull()) return {};
  // A two-tone page is expanded from the mask. Other pages are copied when speckles will be
  // painted on them and shared when not.
  QImage preview = m_bilevel             ? rgb32Of(m_allBlack, m_image)
                   : m_speckles.isNull() ? m_image
                                         : rgb32CopyOf(m_image);
  if (!m_speckles.isNull()) colorizeSpeckles(preview, m_speckles, m_dpi);
  return {preview, ImageViewBase::createDownscaledImage(preview)};
}

void colorizeSpeckles(QImage& image, const BinaryImage& speckles, const Dpi& dpi) {
  const imageproc::SquaredDistanceMap distances(speckles,
                                                imageproc::SquaredDistanceMap::TargetBlack, 0);
  const auto radius = float(std::max(dpi.horizontal(), dpi.vertical()) * 45.0 / 600.0);
  const float radiusSq = radius * radius;
  // The weight is 0.7 at distance 0 and reaches 0 at the radius, which is 45 pixels at 600 dpi. At
  // 300 dpi the radius is 22.5 and its square 506.25, so a squared distance of 253 weighs about
  // 0.35.
  const auto weightAt = [radiusSq](uint32_t e) { return 0.7f - (0.7f / radiusSq) * float(e); };
  // The weight falls with the distance: from `beyond` on it is no longer above 0, and the
  // pixels out there are passed over without a look.
  uint32_t beyond = uint32_t(std::min(double(radiusSq), 4e9));
  while (beyond > 0 && !(weightAt(beyond - 1) > 0)) --beyond;
  while (beyond < imageproc::SquaredDistanceMap::INF_DISTANCE && weightAt(beyond) > 0) ++beyond;
  const uint32_t* row = distances.data();
  for (int y = 0; y < image.height(); ++y, row += distances.stride()) {
    auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const uint32_t e = row[x];
      if (e == 0) {
        pixels[x] = 0xFFFF0000;
        continue;
      }
      // INF_DISTANCE is let through because it gets a fixed weight of 0.3 below.
      if (e >= beyond && e != imageproc::SquaredDistanceMap::INF_DISTANCE) continue;
      const QRgb pixel = pixels[x];
      // Black content keeps its colour, so text inside a halo isn't reddened.
      if ((pixel & 0x00FFFFFF) == 0) continue;
      const float w = e == imageproc::SquaredDistanceMap::INF_DISTANCE ? 0.3f : weightAt(e);
      if (!(w > 0)) continue;
      const float keep = 1.0f - w;
      // Blends towards red: at a weight of 0.35 the green and blue of a white pixel fall to 165.
      pixels[x] = qRgb(int(float(qRed(pixel)) * keep + 255.0f * w),
                       int(float(qGreen(pixel)) * keep), int(float(qBlue(pixel)) * keep));
    }
  }
}

}  // namespace output
