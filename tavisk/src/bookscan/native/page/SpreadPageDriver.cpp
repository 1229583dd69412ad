#include "bookscan/native/page/SpreadPageDriver.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "bookscan/native/page/SpreadPageFinishing.h"
#include "bookscan/native/page/SpreadPageGeometryStages.h"
#include "bookscan/native/page/SpreadPageState.h"
#include "bookscan/native/page/SpreadPageTextStages.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "core/FreedMemory.h"

namespace quendal::bookscan::native_spread {

namespace {

// Every stage from "gcs-surface" to "book-binarization"; any failure here fails the page.
void runPageStages(const SpreadStageServices& services, SpreadPageCall& call,
                   PreparedPage& prepared, BookPageSurface& physicalSurface,
                   std::optional<native_observation::TextRecognizer>& recognizer) {
  reportStage("gcs-surface");
  // Taken from the run, so that the planes the page lets go of early are freed then.
  prepared = std::move(call.context.preparedPages.at(call.page - 1));
  physicalSurface.edges = prepared.edges;
  physicalSurface.supportMask = prepared.support;
  SpreadPageState state = startPageState(prepared);

  const int64_t gcsStartNs = runGcsSurfaceStage(call, state);
  // Each stage frees its photo- and page-sized planes, many on the workers: given back between
  // the stages, so that the other page's next stage does not add to memory the heap only keeps.
  tavisk::returnFreedMemory();
  if (state.mixedPage) anchorMixedPage(call, state);
  sampleCheckedMap(call, state, gcsStartNs);

  runGlyphGridStage(call, state);
  tavisk::returnFreedMemory();
  runTextGeometryStage(call, state);
  // The page's last read: its share of the model (and of the model's arena) goes, and the stages
  // after this one do not read call.recognizer.
  call.context.inferenceSeconds[call.page - 1] = recognizer->inferenceSeconds();
  recognizer.reset();

  if (state.hasPictures) runIllustrationEdgeStage(call, state);
  call.timer.lap("v3_rasterize_and_audit");
  prepared.support.release();
  physicalSurface.supportMask.release();
  tavisk::returnFreedMemory();

  FinalSamplingResult finalPage = runFinalSamplingStage(services, call, state);
  tavisk::returnFreedMemory();
  runBinarizationStage(call, state, finalPage);
}

}  // namespace

void processSpreadPage(const SpreadStageServices& services, const SpreadPageContext& context,
                       int page) {
  const size_t index = static_cast<size_t>(page - 1);
  // Both pages of a spread read their rows at the same time.
  std::optional<native_observation::TextRecognizer> recognizer(
      std::in_place, std::move(context.recognitionModels.at(index)),
      static_cast<int>(context.preparedPages.size()));
  cv::FileStorage report = openPageDocument("page.json");
  const int64_t pageStartNs = steadyNowNanoseconds();
  const std::filesystem::path pageFolder = makePageFolder(context.processDirectory, page);
  SpreadPage& out = context.result.outputPages.at(index);
  report << "page" << page;
  StageTimer timer;

  PreparedPage prepared;
  BookPageSurface physicalSurface;
  SpreadPageCall call{context,     page,   prepared, physicalSurface,
                      *recognizer, report, timer,    pageFolder};
  try {
    runPageStages(services, call, prepared, physicalSurface, recognizer);
  } catch (const ProcessingStopped&) {
    throw;
  } catch (const std::exception& error) {
    throwIfStopped();  // a stopped run is never recorded as a failed page
    out.statusText = error.what();
    writePageFailure(report, error.what());
    if (!pageFolder.empty())
      std::cerr << "Page " + std::to_string(page) + ": " + error.what() + "\n" << std::flush;
  }
  writePageExit(report, timer, pageStartNs);
  if (recognizer) context.inferenceSeconds[index] = recognizer->inferenceSeconds();
  context.pageReports[index] = closePageReport(report);
}

}  // namespace quendal::bookscan::native_spread
