#include "core/StageChain.h"

#include "core/PageProcessingState.h"
#include "core/StageSequence.h"
#include "deskew/Filter.h"
#include "deskew/Task.h"
#include "fix_orientation/Filter.h"
#include "fix_orientation/Task.h"
#include "output/Filter.h"
#include "output/Task.h"
#include "page_layout/Filter.h"
#include "page_layout/Task.h"
#include "page_split/Filter.h"
#include "page_split/Task.h"
#include "select_content/Filter.h"
#include "select_content/Task.h"

StageChain::StageSet StageChain::enabledStages(const PageProcessingState& state) {
  const BookScanAPI::ProcessingConfig& c = state.config;
  return {c.enableFixOrientation, c.enablePageSplit,  c.enableDeskew,
          c.enableSelectContent,  c.enablePageLayout, c.enableOutput};
}

int StageChain::lastEnabledStage(const PageProcessingState& state) {
  const StageSet enabled = enabledStages(state);
  for (int stage = int(enabled.size()) - 1; stage >= 0; --stage) {
    if (enabled[stage]) return stage;
  }
  return -1;
}

bool StageChain::reachesOutput(const StageSet& stages) {
  size_t stage = 0;
  while (stage < stages.size() && !stages[stage]) ++stage;
  while (stage < stages.size() && stages[stage]) ++stage;
  return stage == stages.size();
}

StageChain::StageChain(const PageProcessingState& state, const PageId& page,
                       const OutputFileNamer& namer, const StageSet& stages, bool batchProcessing,
                       bool debug) {
  const StageSequence& seq = *state.stages;
  if (stages[5]) {
    output =
        seq.outputFilter()->createTask(page, state.thumbnailCache, namer, batchProcessing, debug);
  }
  if (stages[4]) {
    pageLayout = seq.pageLayoutFilter()->createTask(page, output, batchProcessing, debug);
  }
  if (stages[3]) {
    selectContent = seq.selectContentFilter()->createTask(page, pageLayout, batchProcessing, debug);
  }
  if (stages[2])
    deskew = seq.deskewFilter()->createTask(page, selectContent, batchProcessing, debug);
  if (stages[1])
    pageSplit = seq.pageSplitFilter()->createTask(page, deskew, batchProcessing, debug);
  if (stages[0]) {
    fixOrientation = seq.fixOrientationFilter()->createTask(page, pageSplit, batchProcessing);
  }
}
