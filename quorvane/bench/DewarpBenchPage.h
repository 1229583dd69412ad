// The 600 dpi page the dewarping benchmarks share: a page bent like an open book under a
// camera, its sources and its dewarp.
#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <cmath>
#include <vector>

#include "dewarping/CylindricalMapper.h"
#include "dewarping/RasterDewarper.h"
#include "imaging/GrayImage.h"

namespace bench {

constexpr int kDewarpPageWidth = 4960;
constexpr int kDewarpPageHeight = 7016;
inline const QRectF kDewarpDomain(200, 200, kDewarpPageWidth - 400, kDewarpPageHeight - 400);

// A page edge bulging like an open book under a camera.
inline std::vector<QPointF> dewarpBenchEdge(double y0, double bulge) {
  std::vector<QPointF> line;
  for (int i = 0; i <= 100; ++i) {
    const double x = 200 + (kDewarpPageWidth - 400) * i / 100.0;
    line.emplace_back(x, y0 + bulge * std::sin(M_PI * i / 100.0));
  }
  return line;
}

inline const dewarping::CylindricalMapper& dewarpBenchMapper() {
  static const dewarping::CylindricalMapper mapper(
      dewarpBenchEdge(300, -150), dewarpBenchEdge(kDewarpPageHeight - 300, 150), 2.0);
  return mapper;
}

// The RGB32 page, or its grey copy with the grey palette (whose bytes are its levels).
inline QImage makeDewarpBenchSource(bool rgb) {
  QImage page(kDewarpPageWidth, kDewarpPageHeight, QImage::Format_RGB32);
  for (int y = 0; y < kDewarpPageHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
    for (int x = 0; x < kDewarpPageWidth; ++x) {
      const int v = ((x / 7 + y / 13) % 5 == 0) ? 20 : 235;
      line[x] = qRgb(v, (v + x) & 255, v);
    }
  }
  return rgb ? page : imageproc::GrayImage(page).toQImage();
}

inline const QImage& dewarpBenchSource(bool rgb) {
  static const QImage grey = makeDewarpBenchSource(false);
  static const QImage colour = makeDewarpBenchSource(true);
  return rgb ? colour : grey;
}

inline QImage dewarpBenchPage(const QImage& source) {
  return dewarping::RasterDewarper::dewarp(source, QSize(kDewarpPageWidth, kDewarpPageHeight),
                                           dewarpBenchMapper(), kDewarpDomain, Qt::white);
}

}  // namespace bench
