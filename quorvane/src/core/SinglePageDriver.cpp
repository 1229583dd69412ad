#include <QFile>
#include <iostream>

#include "core/FileNameDisambiguator.h"
#include "core/ImageLoader.h"
#include "core/LoadFileTask.h"
#include "core/OutputFileNamer.h"
#include "core/PageDrivers.h"
#include "core/PageInfo.h"
#include "core/PageProcessingState.h"
#include "core/StageChain.h"
#include "core/StagePresets.h"
#include "fix_orientation/Task.h"

namespace {

bool loadSourceImage(const PageInfo& page, QImage& output) {
  output = loadImage(page.id().imageId());
  return !output.isNull();
}

}  // namespace

bool processSinglePageToImage(PageProcessingState& state, const PageInfo& page, QImage& output,
                              bool binarize) {
  const QString path = page.id().imageId().filePath();
  try {
    std::cout << "Starting single page processing for: " << path.toStdString() << std::endl;
    const int last = StageChain::lastEnabledStage(state);
    if (last < 0) {
      std::cout << "No processing stages enabled, loading original image" << std::endl;
      return loadSourceImage(page, output);
    }
    presetStages(state, page.id(), PresetKind::SinglePage, binarize);

    const OutputFileNamer namer(std::make_shared<FileNameDisambiguator>(), state.workDir, 0);
    // Every stage up to the last enabled one runs, whatever its own switch.
    StageChain::StageSet stages{};
    for (int stage = 0; stage <= last; ++stage) stages[stage] = true;
    const StageChain chain(state, page.id(), namer, stages, true, state.config.debugMode);
    if (!chain.fixOrientation) {
      std::cerr << "Failed to create fix orientation task" << std::endl;
      return false;
    }
    LoadFileTask task(1, page, state.thumbnailCache, state.pages, chain.fixOrientation);
    std::cout << "Executing composite task for single page" << std::endl;
    const FilterResult::Ptr result = task();

    const QString outputPath = namer.filePathFor(page.id());
    if (!result) {
      std::cerr << "Task processing failed or was cancelled" << std::endl;
      QFile::remove(outputPath);
      return false;
    }
    output = loadImage(outputPath, 0);
    QFile::remove(outputPath);
    if (!output.isNull()) {
      std::cout << "Successfully loaded processed image" << std::endl;
      return true;
    }
    std::cout << "Falling back to loading original image" << std::endl;
    return loadSourceImage(page, output);
  } catch (const std::exception& e) {
    std::cerr << "Exception in processSinglePageToImage: " << e.what() << std::endl;
    return false;
  }
}
