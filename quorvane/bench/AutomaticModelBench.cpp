// The automatic distortion model of a curved 300 dpi page (tools/make_curved_page.py): text
// lines, page edges and the choice of the model, as the output stage runs them.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QString>

#include "core/Dpi.h"
#include "core/TaskStatus.h"
#include "dewarping/DistortionModelBuilder.h"
#include "dewarping/TextLineFinder.h"
#include "dewarping/TopBottomEdgeFinder.h"
#include "imaging/GrayImage.h"

namespace {

void BM_AutomaticModel300Dpi(benchmark::State& state) {
  const QImage photo(QString(QUORVANE_CURVED_PAGE_DIR) + "/curved_page.png");
  if (photo.isNull()) {
    state.SkipWithError("the curved page is missing: build quorvane_curved_page");
    return;
  }
  const SimpleTaskStatus status;
  for (auto _ : state) {
    dewarping::DistortionModelBuilder builder(QPointF(0, 1));
    dewarping::TextLineFinder::trace(photo, Dpi(300, 300), photo.rect(), builder, status);
    dewarping::TopBottomEdgeFinder::trace(imageproc::GrayImage(photo).toQImage(),
                                          builder.verticalBounds(), builder, status);
    const dewarping::DistortionModel model = builder.buildModel();
    benchmark::DoNotOptimize(model.isValid());
  }
}
BENCHMARK(BM_AutomaticModel300Dpi)->Unit(benchmark::kMillisecond);

}  // namespace
