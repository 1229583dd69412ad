#include <QFileInfo>
#include <iostream>

#include "core/Dpi.h"
#include "core/FilterData.h"
#include "core/ImageLoader.h"
#include "core/InputImageMetadata.h"
#include "core/OutputFileNamer.h"
#include "core/PageDrivers.h"
#include "core/PageInfo.h"
#include "core/PageProcessingState.h"
#include "core/StageChain.h"
#include "core/StagePresets.h"
#include "core/TaskStatus.h"
#include "deskew/Task.h"
#include "fix_orientation/Task.h"
#include "output/Task.h"
#include "page_layout/Task.h"
#include "page_split/Task.h"
#include "select_content/Task.h"

namespace {

// The first task made, run on the page; empty when no task was made.
FilterResult::Ptr runBatchChain(const StageChain& chain, const FilterData& data) {
  const SimpleTaskStatus status;
  if (chain.fixOrientation) return chain.fixOrientation->process(status, data);
  if (chain.pageSplit) return chain.pageSplit->process(status, data);
  if (chain.deskew) return chain.deskew->process(status, data);
  if (chain.selectContent) return chain.selectContent->process(status, data);
  const QRectF whole(data.origImage().rect());
  if (chain.pageLayout) return chain.pageLayout->process(status, data, whole, whole);
  // Only the output stage: it renders the whole page.
  if (chain.output) return chain.output->process(status, data, QPolygonF(whole));
  return nullptr;
}

}  // namespace

bool processBatchPage(PageProcessingState& state, const PageInfo& page,
                      const OutputFileNamer& namer, QString& failure) {
  if (StageChain::lastEnabledStage(state) < 0) {
    failure = QStringLiteral("No processing stage is enabled");
    return false;
  }
  // A preset that throws is the caller's to report.
  presetStages(state, page.id(), PresetKind::Batch, false);
  const QString path = page.id().imageId().filePath();
  try {
    const StageChain::StageSet enabled = StageChain::enabledStages(state);
    const StageChain chain(state, page.id(), namer, enabled, false, false);
    QString reason;
    QImage image = loadImage(path, 0, &reason);
    if (image.isNull()) {
      std::cerr << "Failed to load image: " << path.toStdString() << std::endl;
      failure = QStringLiteral("Failed to load image: %1 (%2)").arg(path, reason);
      return false;
    }
    // A file without a usable resolution is taken at the page's, the configured one.
    if (!usableResolution(image)) {
      const DotsPerMeter dpm(page.metadata().dpi());
      image.setDotsPerMeterX(dpm.horizontal());
      image.setDotsPerMeterY(dpm.vertical());
    }
    if (!runBatchChain(chain, FilterData(image))) {
      failure = QStringLiteral("Failed to process image: ") + path;
      return false;
    }
    // A page whose file did not come out is not processed.
    const QString written = namer.filePathFor(page.id());
    if (StageChain::reachesOutput(enabled) && !QFileInfo(written).isFile()) {
      failure = QStringLiteral("The output file was not written: ") + written;
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    std::cerr << "Processing error: " << e.what() << std::endl;
    failure = QStringLiteral("Processing error: %1").arg(e.what());
    return false;
  }
}
