// Dragging the image preview window at zoom 2 over a 7680 x 4160 book page shown reduced eight
// times (a 960 x 520 display image whose detail comes from the full page): one frame of a drag,
// painted into a 1920 x 1040 window image, by the cached detail tile against the peer that
// copies and scales the visible part of the full page on every frame. A plain 7680 x 4160
// photo dragged at zoom 2 (no detail path) is measured beside them.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cstring>

#include "utils/PageImageKinds.h"
#include "views/shared/PreviewDetailTile.h"

namespace {

constexpr int kPageWidth = 7680;
constexpr int kPageHeight = 4160;
const QSize kWindow(1920, 1040);
constexpr double kZoom = 2.0;

// Black text lines on white, packed one bit a pixel as the book pages are.
const QImage& bilevelPage() {
  static const QImage page = [] {
    QImage image(kPageWidth, kPageHeight, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(1);
    for (int y = 200; y < kPageHeight - 200; y += 48) {
      for (int row = 0; row < 24; ++row) {
        uchar* line = image.scanLine(y + row);
        for (int byte = 40; byte < kPageWidth / 8 - 40; byte += 3) line[byte] = 0x00;
      }
    }
    image.setText(QString::fromLatin1(BinaryImageEncoding::kNativeBilevel8Key), "1");
    return image;
  }();
  return page;
}

// A pan that walks 4 px a frame left and right over 2400 px (more than a window width beyond
// the tile's margin, so the tile is rebuilt on the way), as a hand drags back and forth.
QPointF panAt(int64_t frame) {
  const int64_t step = frame % 1200;
  const double dx = step < 600 ? 4.0 * step : 4.0 * (1200 - step);
  return QPointF(-100.0 - dx, -500.0);
}

void BM_PreviewDragDetailTile(benchmark::State& state) {
  const QImage& page = bilevelPage();
  QImage window(kWindow, QImage::Format_ARGB32_Premultiplied);
  PreviewDetailTile tile;
  int64_t frame = 0;
  for (auto _ : state) {
    QPainter painter(&window);
    painter.fillRect(window.rect(), Qt::white);
    tile.paint(painter, page, kZoom, panAt(frame++), kWindow, 1.0);
  }
  state.counters["tiles"] = double(tile.builds());
}

// The first frame at a new zoom: the tile is scaled from the full page.
void BM_PreviewDetailTileBuild(benchmark::State& state) {
  const QImage& page = bilevelPage();
  QImage window(kWindow, QImage::Format_ARGB32_Premultiplied);
  PreviewDetailTile tile;
  for (auto _ : state) {
    tile.clear();
    QPainter painter(&window);
    tile.paint(painter, page, kZoom, panAt(0), kWindow, 1.0);
  }
}

// The peer: the visible part of the full page copied and drawn scaled on every frame.
void BM_PreviewDragCopyPerPaintPeer(benchmark::State& state) {
  const QImage& page = bilevelPage();
  QImage window(kWindow, QImage::Format_ARGB32_Premultiplied);
  const QRectF display(0, 0, kPageWidth / 8.0, kPageHeight / 8.0);
  int64_t frame = 0;
  for (auto _ : state) {
    const QPointF pan = panAt(frame++);
    QPainter painter(&window);
    painter.fillRect(window.rect(), Qt::white);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(pan);
    painter.scale(kZoom, kZoom);
    const QRectF visible = QRectF(-pan.x() / kZoom, -pan.y() / kZoom, kWindow.width() / kZoom,
                                  kWindow.height() / kZoom) &
                           display;
    const QRect source =
        QRectF(visible.x() * 8, visible.y() * 8, visible.width() * 8, visible.height() * 8)
            .toAlignedRect() &
        page.rect();
    painter.drawImage(QRectF(source.x() * 0.125, source.y() * 0.125, source.width() * 0.125,
                             source.height() * 0.125),
                      page.copy(source));
  }
}

// A photo without a reduced display: the display pixmap itself scaled by the painter.
void BM_PreviewDragPlainPhoto(benchmark::State& state) {
  static const QImage photo = [] {
    QImage image(kPageWidth, kPageHeight, QImage::Format_RGB32);
    image.fill(QColor(200, 190, 170));
    return image;
  }();
  QImage window(kWindow, QImage::Format_ARGB32_Premultiplied);
  int64_t frame = 0;
  for (auto _ : state) {
    QPainter painter(&window);
    painter.fillRect(window.rect(), Qt::white);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(panAt(frame++) * 8);
    painter.scale(kZoom, kZoom);
    painter.drawImage(QPointF(0, 0), photo);
  }
}

}  // namespace

BENCHMARK(BM_PreviewDragDetailTile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewDetailTileBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewDragCopyPerPaintPeer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewDragPlainPhoto)->Unit(benchmark::kMillisecond);
