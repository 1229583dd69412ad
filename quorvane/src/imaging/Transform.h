#pragma once

#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QTransform>
#include <cstdint>

#include "imaging/GrayImage.h"

namespace imageproc {

// What a destination pixel whose footprint leaves the source counts.
class OutsideFill {
 public:
  enum Flags : uint32_t {
    // Wholly outside: the fill colour.
    Color = 1,
    // Wholly outside: the nearest source pixel (taken whenever Color is clear).
    Nearest = 2,
    // The outside part of a footprint is left out of the mean instead of counting as fill.
    ExcludeOutside = 4
  };

  OutsideFill(uint32_t flags, QRgb color) : m_flags(flags), m_color(color) {}

  uint32_t flags() const { return m_flags; }
  QRgb color() const { return m_color; }

 private:
  uint32_t m_flags;
  QRgb m_color;
};

// Resamples `src` through the affine `xform` (source pixels to destination coordinates) into
// `dstRect`. Every result pixel is the area-weighted mean of the source under its footprint,
// which is never smaller than `minMappingArea` source pixels.
QImage transform(const QImage& src, const QTransform& xform, const QRect& dstRect,
                 OutsideFill outsideFill, const QSizeF& minMappingArea = QSizeF(0.9, 0.9));

GrayImage transformToGray(const QImage& src, const QTransform& xform, const QRect& dstRect,
                          OutsideFill outsideFill, const QSizeF& minMappingArea = QSizeF(0.9, 0.9));

}  // namespace imageproc
