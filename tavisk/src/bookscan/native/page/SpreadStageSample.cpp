/*
 * Resamples the photo through the state's current camera map, writes the map and sample to disk
 * when asked, then drops the page image.
 */
#include "bookscan/native/page/SpreadStageSample.h"

#include <filesystem>
#include <string>

#include "bookscan/native/camera_map/PageSampler.h"
#include "bookscan/native/documents/RunArtefacts.h"
#include "bookscan/tone/PaperNormalization.h"

namespace quendal::bookscan::native_spread {

void sampleStageMap(const SpreadPageCall& call, SpreadPageState& state, const char* stage) {
  state.pageSample =
      samplePageThroughMap(call.context.image, call.prepared.support, state.cameraMap);
  if (call.context.writeIntermediateFiles && !call.pageFolder.empty()) {
    const std::filesystem::path folder = call.pageFolder / stage;
    // This also creates pageFolder when it is absent, which the map file below needs because it
    // goes beside the stage folder.
    std::filesystem::create_directories(folder);
    writeCameraMap(call.pageFolder / (std::string(stage) + "-map.f32"), state.cameraMap);
    writePageImages(folder, state.pageSample);
    writePng(folder / "reading-native.png",
             normalizePaper(state.pageSample.gray, state.pageSample.coverage));
  }
  // Released last because writePageImages takes the whole sample.
  state.pageSample.page.release();
}

}  // namespace quendal::bookscan::native_spread
