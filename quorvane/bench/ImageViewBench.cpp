// The image views' interactive costs. The exact rescale of the visible 1280 x 800 part of a
// 50 MP page, beside QImage::scaled (smooth) of the same part to the same size, in one run; a
// hover update (the mouse moved over a zone editor: proximity of every vertex and edge) over
// 200 zones of 50 vertices, against a 60 Hz frame of 16.7 ms; and one drag step of the margins
// view with its repaint, 500 pages aligned, beside a plain view's repaint of the same page.
#include <benchmark/benchmark.h>

#include <QMouseEvent>
#include <cmath>
#include <memory>
#include <random>

#include "BenchApplication.h"
#include "SideBySide.h"
#include "core/ImageTransformation.h"
#include "core/PageSelectionAccessor.h"
#include "core/SimplePageSelectionProvider.h"
#include "interaction/BasicImageView.h"
#include "interaction/VisiblePartRescale.h"
#include "page_layout/ImageView.h"
#include "page_layout/OptionsWidget.h"
#include "page_layout/Settings.h"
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
        bench::millisecondsOf([&] { QCoreApplication::sendEvent(editor.viewport(), &move); });
    times.push_back(ms);
    state.SetIterationTime(ms / 1000.0);
  }
  const double median = bench::medianOf(times);
  state.counters["hover_ms"] = median;
  state.counters["frame_ratio"] = median / kFrameMs;
}
BENCHMARK(BM_ZoneHoverUpdate200ZonesOf50Vertices)->UseManualTime()->Unit(benchmark::kMillisecond);

void marginsBenchMouse(QWidget* viewport, QEvent::Type type, const QPointF& pos,
                       Qt::MouseButtons buttons) {
  QMouseEvent event(type, pos, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &event);
}

void BM_MarginsDragStep500PagesBesideBasicRepaint(benchmark::State& state) {
  bench::benchApplication();
  // An A4 page at 150 dpi with some texture, its content box inset 20 mm.
  QImage page(1240, 1754, QImage::Format_RGB32);
  for (int y = 0; y < page.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
    for (int x = 0; x < page.width(); ++x) line[x] = qRgb(230 - (x * 3 + y) % 40, 228, 220);
  }
  const int dpm = int(std::lround(150 / 0.0254));
  page.setDotsPerMeterX(dpm);
  page.setDotsPerMeterY(dpm);
  const QImage downscaled = ImageViewBase::createDownscaledImage(page);
  const ImageTransformation xform(page.rect(), Dpi(150, 150));
  const QRectF content(118, 118, 1004, 1518);

  auto settings = std::make_shared<page_layout::Settings>();
  std::mt19937 random(5);
  std::vector<PageId> pages;
  for (int i = 0; i < 500; ++i) {
    pages.emplace_back(ImageId(QString("/scans/%1.png").arg(i), 0), PageId::Single);
    const QSizeF sizeMM(150 + random() % 30, 240 + random() % 20);
    settings->setHardMarginsMM(pages.back(), Margins(10, 10, 10, 10));
    settings->updateContentSizeAndGetParams(pages.back(), QRectF(page.rect()), content, sizeMM);
  }
  page_layout::OptionsWidget panel(
      settings,
      PageSelectionAccessor(std::make_shared<SimplePageSelectionProvider>(PageSequence())));
  panel.preUpdateUI(
      PageInfo(pages[250], ImageMetadata(page.size(), Dpi(150, 150)), 1, false, false),
      Margins(10, 10, 10, 10), page_layout::Alignment());
  page_layout::ImageView margins(settings, pages[250], page, downscaled,
                                 imageproc::BinaryContentImage(), xform, content, panel);
  BasicImageView basic(page, downscaled);
  for (ImageViewBase* view :
       {static_cast<ImageViewBase*>(&margins), static_cast<ImageViewBase*>(&basic)}) {
    view->resize(900, 700);
    view->show();
  }
  QCoreApplication::processEvents();

  // A drag of the content box's right side, back and forth by up to 20 pixels.
  const QRectF shown = margins.virtualToWidget().mapRect(margins.innerRect());
  const QPointF grip(std::floor(shown.right()) + 0.5, std::floor(shown.center().y()) + 0.5);
  QWidget* viewport = margins.viewport();
  marginsBenchMouse(viewport, QEvent::MouseMove, grip, Qt::NoButton);
  marginsBenchMouse(viewport, QEvent::MouseButtonPress, grip, Qt::LeftButton);
  int step = 0;
  int reported = 0;
  QObject::connect(&margins, &page_layout::ImageView::marginsSetLocally, [&] { ++reported; });
  bench::runBesidePeer(
      state, "basic_repaint",
      [&] {
        ++step;
        const QPointF to = grip + QPointF(double(step % 40 < 20 ? step % 20 : 20 - step % 20), 0);
        marginsBenchMouse(viewport, QEvent::MouseMove, to, Qt::LeftButton);
        viewport->repaint();
      },
      [&] { basic.viewport()->repaint(); });
  marginsBenchMouse(viewport, QEvent::MouseButtonRelease, grip, Qt::NoButton);
  // Every step moved the side: a step the view ignored would time only the repaint.
  if (reported < step) state.SkipWithError("the drag did not follow the mouse");
}
BENCHMARK(BM_MarginsDragStep500PagesBesideBasicRepaint)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
