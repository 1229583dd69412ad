// The image views' two interactive costs. The exact rescale of the visible 1280 x 800 part of a
// 50 MP page, beside QImage::scaled (smooth) of the same part to the same size, in one run; and
// a hover update (the mouse moved over a zone editor: proximity of every vertex and edge) over
// 200 zones of 50 vertices, against a 60 Hz frame of 16.7 ms.
#include <benchmark/benchmark.h>

#include <QMouseEvent>
#include <cmath>
#include <memory>
#include <random>

#include "BenchApplication.h"
#include "SideBySide.h"
#include "interaction/VisiblePartRescale.h"
#include "zones/ZoneEditorBase.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60;

// 8660 x 5774, with some texture so neither side can take shortcuts.
const QImage& fiftyMegapixelPage() {
  static const QImage page = [] {
    QImage image(8660, 5774, QImage::Format_RGB32);
    std::mt19937 random(3);
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        const int v = 128 + int((x * 7 + y * 13) % 97) + int(random() % 31);
        line[x] = qRgb(v, v - 20, v / 2);
      }
    }
    return image;
  }();
  return page;
}

void BM_VisiblePartRescaleBesideQImageScaled(benchmark::State& state) {
  const QImage& page = fiftyMegapixelPage();
  // Zoomed in so that the 1280 x 800 viewport is covered: a quarter of the page's pixels wide.
  const double scale = 0.25;
  const QSize viewport(1280, 800);
  const QPointF pan(-1400, -900);
  const QTransform toWidget =
      QTransform::fromScale(scale, scale) * QTransform::fromTranslate(pan.x(), pan.y());
  const QRect source =
      toWidget.inverted().mapRect(QRectF(QPointF(0, 0), QSizeF(viewport))).toRect();
  const QImage visibleSource = page.copy(source);
  bench::runBesidePeer(
      state, "qimage_scaled",
      [&] {
        QPoint origin;
        benchmark::DoNotOptimize(rescaleVisiblePart(page, toWidget, viewport, &origin));
      },
      [&] {
        benchmark::DoNotOptimize(
            visibleSource.scaled(viewport, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
      });
}
BENCHMARK(BM_VisiblePartRescaleBesideQImageScaled)->UseManualTime()->Unit(benchmark::kMillisecond);

class BenchZoneEditor : public ZoneEditorBase {
 public:
  explicit BenchZoneEditor(const QImage& image)
      : ZoneEditorBase(image, ImageOrPixmap(QImage(image.size() / 4, QImage::Format_RGB32)),
                       ImagePresentation(QTransform(), QPolygonF(QRectF(image.rect())))) {
    zoneInteractionHandler().makeLastFollower(*context().createDefaultInteraction());
    rootInteractionHandler().makeLastFollower(zoneInteractionHandler());
  }
};

void BM_ZoneHoverUpdate200ZonesOf50Vertices(benchmark::State& state) {
  bench::benchApplication();
  QImage page(4000, 3000, QImage::Format_RGB32);
  page.fill(Qt::white);
  BenchZoneEditor editor(page);
  editor.resize(1280, 800);
  // A grid of 20 x 10 rings, each of 50 vertices.
  for (int i = 0; i < 200; ++i) {
    const QPointF centre(100 + (i % 20) * 195, 150 + (i / 20) * 290);
    auto ring = std::make_shared<EditableSpline>();
    for (int v = 0; v < 50; ++v) {
      const double a = 2 * M_PI * v / 50;
      ring->appendVertex(centre + QPointF(80 * std::cos(a), 120 * std::sin(a)));
    }
    ring->setClosed(true);
    editor.zones().addZone(ring);
  }
  std::vector<double> times;
  int step = 0;
  for (auto _ : state) {
    const QPointF pos(200 + (step % 800), 100 + (step * 7 % 600));
    ++step;
    QMouseEvent move(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    const double ms =
        bench::timedMs([&] { QCoreApplication::sendEvent(editor.viewport(), &move); });
    times.push_back(ms);
    state.SetIterationTime(ms / 1000.0);
  }
  const double median = bench::medianOf(times);
  state.counters["hover_ms"] = median;
  state.counters["frame_ratio"] = median / kFrameMs;
}
BENCHMARK(BM_ZoneHoverUpdate200ZonesOf50Vertices)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
