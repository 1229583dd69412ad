// One move of a handle drag in the book geometry review, from the mouse event through the
// SDK's editor call to the finished repaint, on a 4000 x 3000 spread whose detected boundaries
// have 256 samples each, in a canvas of the review dialog's size. The counter `frameShare` is
// the time of one move over a 16.7 ms frame (goal: at most 0.5).
// Run: build/bin/folivox_bench --benchmark_filter=BookCanvas

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <chrono>

#include "views/modules/book/BookGeometryCanvas.h"

namespace {

constexpr double kFrameSeconds = 0.0167;
const QSize kBenchPhoto(4000, 3000);
const QSize kCanvasSize(1030, 590);

QPolygonF benchEdge(const QPointF& from, const QPointF& to) {
  QPolygonF edge;
  for (int i = 0; i < 256; ++i) edge.append(from + (to - from) * (i / 255.0));
  return edge;
}

BookScanService::PageSplitResult benchSpread() {
  BookScanService::PageSplitResult geometry;
  geometry.pageCount = 2;
  geometry.valid = true;
  geometry.sourceSize = kBenchPhoto;
  const QPolygonF quads[2] = {QPolygonF({{200, 200}, {2000, 220}, {2000, 2780}, {200, 2800}}),
                              QPolygonF({{2000, 220}, {3800, 200}, {3800, 2800}, {2000, 2780}})};
  for (int page = 0; page < 2; ++page) {
    geometry.quads[page] = quads[page];
    for (int edge = 0; edge < 4; ++edge) {
      const QPolygonF curve = benchEdge(quads[page][edge], quads[page][(edge + 1) % 4]);
      geometry.boundaries[page].append(curve);
      geometry.outlines[page] += curve.mid(0, curve.size() - 1);
    }
    geometry.outputSizes[page] = QSize(1800, 2580);
  }
  geometry.spine = benchEdge({2000, 220}, {2000, 2780});
  return geometry;
}

const QImage& benchPhoto() {
  static const QImage photo = [] {
    QImage image(kBenchPhoto, QImage::Format_RGB888);
    image.fill(QColor(90, 70, 50));
    QPainter painter(&image);
    painter.fillRect(QRect(200, 200, 3600, 2600), QColor(235, 230, 220));
    for (int y = 320; y < 2700; y += 40) painter.fillRect(QRect(320, y, 3360, 14), Qt::black);
    return image;
  }();
  return photo;
}

void sendCanvasMouse(QWidget* canvas, QEvent::Type type, const QPointF& at,
                     Qt::MouseButtons buttons) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, canvas->mapToGlobal(at.toPoint()), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(canvas, &event);
}

// Grabs `handle` and moves it back and forth by up to 60 photo pixels towards `direction`.
void dragMoves(benchmark::State& state, int handle, QPointF direction, int zoomNotches) {
  BookGeometryCanvas canvas(benchPhoto(), benchSpread());
  canvas.resize(kCanvasSize);
  canvas.show();
  if (zoomNotches > 0) {
    const QPointF centre(kCanvasSize.width() / 2.0, kCanvasSize.height() / 2.0);
    QWheelEvent wheel(centre, canvas.mapToGlobal(centre.toPoint()), QPoint(),
                      QPoint(0, 120 * zoomNotches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(&canvas, &wheel);
  }
  const QPointF start = canvas.session().handles().at(handle);
  const QTransform toWidget = canvas.imageTransform();
  sendCanvasMouse(&canvas, QEvent::MouseButtonPress, toWidget.map(start), Qt::LeftButton);
  int64_t step = 0;
  QImage frame(kCanvasSize, QImage::Format_ARGB32_Premultiplied);
  canvas.render(&frame);  // the first paint scales the photo once
  double seconds = 0;
  double editorSeconds = 0;
  for (auto _ : state) {
    const double f = (step++ % 60) - 30;
    const auto begin = std::chrono::steady_clock::now();
    sendCanvasMouse(&canvas, QEvent::MouseMove, toWidget.map(start + f * direction),
                    Qt::LeftButton);
    const auto mid = std::chrono::steady_clock::now();
    editorSeconds += std::chrono::duration<double>(mid - begin).count();
    canvas.render(&frame);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }
  sendCanvasMouse(&canvas, QEvent::MouseButtonRelease, toWidget.map(start), Qt::NoButton);
  state.counters["frameShare"] = seconds / double(state.iterations()) / kFrameSeconds;
  state.counters["editorShare"] = editorSeconds / double(state.iterations()) / kFrameSeconds;
  state.counters["valid"] = canvas.result().valid ? 1 : 0;
}

// An outer corner: one plain editor move a step.
void BM_BookCanvasDragCorner(benchmark::State& state) { dragMoves(state, 0, QPointF(2, 1.5), 0); }
BENCHMARK(BM_BookCanvasDragCorner)->Unit(benchmark::kMillisecond);

// The left edge's square pulled across the spine half the time: the editor stops it short
// with a bisection of up to 12 geometry checks.
void BM_BookCanvasDragSideEdge(benchmark::State& state) {
  dragMoves(state, 4 + 9 + 4, QPointF(60, 0), 0);
}
BENCHMARK(BM_BookCanvasDragSideEdge)->Unit(benchmark::kMillisecond);

// A corner at zoom 4.2 (eight wheel notches): only the visible part of the photo is scaled.
void BM_BookCanvasDragCornerZoomed(benchmark::State& state) {
  dragMoves(state, 0, QPointF(1, 0.75), 8);
}
BENCHMARK(BM_BookCanvasDragCornerZoomed)->Unit(benchmark::kMillisecond);

// The first paint at a new drawn size (opening, resizing, each wheel notch below the zoom where
// only the visible part is scaled): the whole photo is scaled once.
void BM_BookCanvasRescaledPaint(benchmark::State& state) {
  BookGeometryCanvas canvas(benchPhoto(), benchSpread());
  canvas.show();
  QImage frame(kCanvasSize, QImage::Format_ARGB32_Premultiplied);
  int64_t step = 0;
  for (auto _ : state) {
    canvas.resize(kCanvasSize - QSize(0, 2 * (step++ % 2)));
    canvas.render(&frame);
  }
}
BENCHMARK(BM_BookCanvasRescaledPaint)->Unit(benchmark::kMillisecond);

}  // namespace
