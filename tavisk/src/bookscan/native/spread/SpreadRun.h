#pragma once

// The native spread engine's entry: one photograph of an open book (BGR8) in, two flattened,
// tone-rendered and binarized pages out, with picture detection, book detection, the stamp and
// finger stages and the two page drivers (page 2 in a task of its own) in between.

#include <filesystem>
#include <memory>
#include <opencv2/core.hpp>
#include <string>

#include "bookscan/fingers/FinalSamplingSource.h"
#include "bookscan/native/documents/StageTimer.h"
#include "bookscan/native/spread/SpreadRecords.h"
#include "bookscan/native/spread/SpreadStageServices.h"
#include "tavisk/tavisk_bookscan_spread.hpp"

namespace quendal::bookscan::native_spread {

// Fills `result` or throws: ProcessingStopped on cancel or time limit, std::invalid_argument and
// std::runtime_error for refused inputs, the file-system error of a process folder that cannot
// be made, and what the stamp or finger stage threw. An empty `processDirectory` writes no
// files; `preparation` is the caller's started timer, which the run takes over.
void processSpread(SpreadResult& result, const cv::Mat& image,
                   const std::filesystem::path& modelDirectory,
                   const std::filesystem::path& recognizerModel, int binaryScale,
                   const std::filesystem::path& sourcePath,
                   const std::filesystem::path& processDirectory, bool writeIntermediateFiles,
                   std::unique_ptr<StageTimer> preparation, const std::string& sealModel,
                   const qd_bookscan_picture_options* pictureOptions,
                   const FinalSamplingSource* externalFingerSource, const std::string& fingerModel);

// The same over the given neighbouring stages.
void processSpread(const SpreadStageServices& services, SpreadResult& result, const cv::Mat& image,
                   const std::filesystem::path& modelDirectory,
                   const std::filesystem::path& recognizerModel, int binaryScale,
                   const std::filesystem::path& sourcePath,
                   const std::filesystem::path& processDirectory, bool writeIntermediateFiles,
                   std::unique_ptr<StageTimer> preparation, const std::string& sealModel,
                   const qd_bookscan_picture_options* pictureOptions,
                   const FinalSamplingSource* externalFingerSource, const std::string& fingerModel);

}  // namespace quendal::bookscan::native_spread
