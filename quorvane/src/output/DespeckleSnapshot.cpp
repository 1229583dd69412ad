#include "output/DespeckleSnapshot.h"

#include <algorithm>
#include <new>

#include "core/TaskStatus.h"
#include "imaging/Despeckle.h"
#include "imaging/RasterOp.h"
#include "imaging/SquaredDistanceMap.h"
#include "interaction/ImageViewBase.h"

namespace output {

using imageproc::BinaryImage;

namespace {

constexpr QRgb kBlack = 0xFF000000;

// Black where the 32-bit image is exactly opaque black.
BinaryImage pureBlackOf(const QImage& image) {
  BinaryImage mask(image.size(), imageproc::WHITE);
  const int width = image.width();
  const int wpl = mask.wordsPerLine();
  uint32_t* line = mask.data();
  for (int y = 0; y < image.height(); ++y, line += wpl) {
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      if (pixels[x] == kBlack) line[x >> 5] |= uint32_t(0x80000000) >> (x & 31);
    }
  }
  return mask;
}

bool isBlack(const BinaryImage& image, int x, int y) {
  const uint32_t word = image.data()[y * image.wordsPerLine() + (x >> 5)];
  return (word >> (31 - (x & 31))) & 1;
}

}  // namespace

DespeckleSnapshot::DespeckleSnapshot(const QImage& outputImage, const BinaryImage& speckles,
                                     double level, const Dpi& dpi)
    : m_image(outputImage.convertToFormat(QImage::Format_RGB32)),
      m_speckles(speckles),
      m_dpi(dpi),
      m_level(level) {
  if (m_image.isNull() && !outputImage.isNull()) throw std::bad_alloc();
  if (m_image.isNull()) return;
  if (!speckles.isNull()) {
    for (int y = 0; y < m_image.height(); ++y) {
      auto* pixels = reinterpret_cast<QRgb*>(m_image.scanLine(y));
      for (int x = 0; x < m_image.width(); ++x) {
        if (isBlack(speckles, x, y)) pixels[x] = kBlack;
      }
    }
  }
  m_allBlack = pureBlackOf(m_image);
}

DespeckleSnapshot DespeckleSnapshot::redespeckle(double level, const TaskStatus& status,
                                                 DebugImages* debugImages) const {
  DespeckleSnapshot copy(*this);
  if (level == m_level) return copy;
  copy.m_level = level;
  if (level == 0.0) {
    copy.m_speckles = BinaryImage();
    return copy;
  }
  const BinaryImage despeckled =
      imageproc::despeckle(m_allBlack, m_dpi, level, status, debugImages);
  status.throwIfCancelled();
  BinaryImage removed = m_allBlack;
  imageproc::rasterOp<
      imageproc::RopAnd<imageproc::RopDst, imageproc::RopComplement<imageproc::RopSrc>>>(
      removed, despeckled);
  copy.m_speckles = removed;
  return copy;
}

DespeckleVisualization DespeckleSnapshot::visualize() const {
  if (m_image.isNull()) return {};
  QImage preview = m_image.convertToFormat(QImage::Format_RGB32);
  if (!m_speckles.isNull()) colorizeSpeckles(preview, m_speckles, m_dpi);
  return {preview, ImageViewBase::createDownscaledImage(preview)};
}

void colorizeSpeckles(QImage& image, const BinaryImage& speckles, const Dpi& dpi) {
  const imageproc::SquaredDistanceMap distances(speckles,
                                                imageproc::SquaredDistanceMap::TargetBlack, 0);
  const auto radius = float(std::max(dpi.horizontal(), dpi.vertical()) * 45.0 / 600.0);
  const float radiusSq = radius * radius;
  const uint32_t* row = distances.data();
  for (int y = 0; y < image.height(); ++y, row += distances.stride()) {
    auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const uint32_t e = row[x];
      if (e == 0) {
        pixels[x] = 0xFFFF0000;
        continue;
      }
      const QRgb pixel = pixels[x];
      if ((pixel & 0x00FFFFFF) == 0) continue;
      const float w = e == imageproc::SquaredDistanceMap::INF_DISTANCE
                          ? 0.3f
                          : 0.7f - (0.7f / radiusSq) * float(e);
      if (!(w > 0)) continue;
      const float keep = 1.0f - w;
      pixels[x] = qRgb(int(float(qRed(pixel)) * keep + 255.0f * w),
                       int(float(qGreen(pixel)) * keep), int(float(qBlue(pixel)) * keep));
    }
  }
}

}  // namespace output
