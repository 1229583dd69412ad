#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>

#include "dewarping/CylindricalMapper.h"

namespace dewarping {

// Renders the dewarped page: every output pixel is the area average of the source area the
// mapping takes onto it, in 1/32-pixel fixed point, with the background for whatever lies
// outside the source. Stateless; runs on the caller's thread.
class RasterDewarper {
 public:
  // Grey sources give a grey image, sources with alpha ARGB32, others RGB32; a null source a
  // null image. Throws std::invalid_argument for an empty domain.
  static QImage dewarp(const QImage& source, const QSize& outputSize,
                       const CylindricalMapper& mapper, const QRectF& modelDomain,
                       const QColor& background);

 private:
  static QImage dewarpArgb32(const QImage& source, const QSize& outputSize,
                             const CylindricalMapper& mapper, const QRectF& modelDomain,
                             const QColor& background);
  static QImage dewarpRgb32(const QImage& source, const QSize& outputSize,
                            const CylindricalMapper& mapper, const QRectF& modelDomain,
                            const QColor& background);
  static QImage dewarpGray(const QImage& source, const QSize& outputSize,
                           const CylindricalMapper& mapper, const QRectF& modelDomain,
                           const QColor& background);
};

}  // namespace dewarping
