#include <QFileInfo>
#include <iostream>

#include "core/FilterData.h"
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
                      const OutputFileNamer& namer) {
  if (StageChain::lastEnabledStage(state) < 0) return false;
  // A preset that throws is the caller's to report.
  presetStages(state, page.id(), PresetKind::Batch, false);
  const QString path = page.id().imageId().filePath();
  try {
    const StageChain::StageSet enabled = StageChain::enabledStages(state);
    const StageChain chain(state, page.id(), namer, enabled, false, false);
    const QImage image(path);
    if (image.isNull()) {
      std::cerr << "Failed to load image: " << path.toStdString() << std::endl;
      return false;
    }
    if (!runBatchChain(chain, FilterData(image))) return false;
    // A page whose file did not come out is not processed.
    return !StageChain::reachesOutput(enabled) || QFileInfo(namer.filePathFor(page.id())).isFile();
  } catch (const std::exception& e) {
    std::cerr << "Processing error: " << e.what() << std::endl;
    return false;
  }
}
