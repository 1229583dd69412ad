// The raster dewarper on a 600 dpi page beside cv::remap over maps from the same mapping.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <cmath>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "dewarping/CylindricalMapper.h"
#include "dewarping/RasterDewarper.h"
#include "imaging/GrayImage.h"

namespace {

constexpr int kPageWidth = 4960;
constexpr int kPageHeight = 7016;

// A page bulging like an open book under a camera.
std::vector<QPointF> bentEdge(double y0, double bulge) {
  std::vector<QPointF> line;
  for (int i = 0; i <= 100; ++i) {
    const double x = 200 + (kPageWidth - 400) * i / 100.0;
    line.emplace_back(x, y0 + bulge * std::sin(M_PI * i / 100.0));
  }
  return line;
}

const dewarping::CylindricalMapper& pageMapper() {
  static const dewarping::CylindricalMapper mapper(bentEdge(300, -150),
                                                   bentEdge(kPageHeight - 300, 150), 2.0);
  return mapper;
}

QImage sourcePage(QImage::Format format) {
  QImage page(kPageWidth, kPageHeight, QImage::Format_RGB32);
  for (int y = 0; y < kPageHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
    for (int x = 0; x < kPageWidth; ++x) {
      const int v = ((x / 7 + y / 13) % 5 == 0) ? 20 : 235;
      line[x] = qRgb(v, (v + x) & 255, v);
    }
  }
  if (format == QImage::Format_Indexed8) {
    return imageproc::GrayImage(page).toQImage();  // with the grey palette
  }
  return format == QImage::Format_RGB32 ? page : page.convertToFormat(format);
}

const QRectF kDomain(200, 200, kPageWidth - 400, kPageHeight - 400);

void BM_RasterDewarper(benchmark::State& state) {
  const QImage source = sourcePage(state.range(0) ? QImage::Format_RGB32 : QImage::Format_Indexed8);
  for (auto _ : state) {
    const QImage out = dewarping::RasterDewarper::dewarp(source, QSize(kPageWidth, kPageHeight),
                                                         pageMapper(), kDomain, Qt::white);
    benchmark::DoNotOptimize(out.constBits());
  }
}
BENCHMARK(BM_RasterDewarper)->Arg(0)->Arg(1)->ArgName("rgb")->Unit(benchmark::kMillisecond);

void BM_OpenCvRemap(benchmark::State& state) {
  const bool rgb = state.range(0) != 0;
  const QImage source = sourcePage(rgb ? QImage::Format_RGB32 : QImage::Format_Grayscale8);
  const cv::Mat src(kPageHeight, kPageWidth, rgb ? CV_8UC4 : CV_8UC1,
                    const_cast<uchar*>(source.constBits()), size_t(source.bytesPerLine()));
  // The maps at pixel centres, from the same generatrices, built once.
  cv::Mat mapX(kPageHeight, kPageWidth, CV_32FC1);
  cv::Mat mapY(kPageHeight, kPageWidth, CV_32FC1);
  dewarping::CylindricalMapper::Hints hints;
  for (int x = 0; x < kPageWidth; ++x) {
    const dewarping::GeneratrixLine g =
        pageMapper().mapGeneratrix((x + 0.5 - kDomain.left()) / kDomain.width(), hints);
    for (int y = 0; y < kPageHeight; ++y) {
      const QPointF p =
          g.line.pointAt(g.yToLineParam((y + 0.5 - kDomain.top()) / kDomain.height()));
      mapX.at<float>(y, x) = float(p.x() - 0.5);
      mapY.at<float>(y, x) = float(p.y() - 0.5);
    }
  }
  // One thread, as the dewarper runs.
  cv::setNumThreads(1);
  cv::Mat dst;
  for (auto _ : state) {
    cv::remap(src, dst, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar::all(255));
    benchmark::DoNotOptimize(dst.data);
  }
}
BENCHMARK(BM_OpenCvRemap)->Arg(0)->Arg(1)->ArgName("rgb")->Unit(benchmark::kMillisecond);

}  // namespace
