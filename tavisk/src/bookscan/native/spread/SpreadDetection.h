#pragma once

// The first stage of a spread run: the two pages of the photographed spread found by the book
// pipeline (or taken from a detection the user corrected), checked, repaired for pictures and
// recorded in the run's detection, then one prepared page per page: an analysis image cut
// around the page's physical paper, its support, its transform to source pixels and its ink
// audit.

#include <filesystem>
#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/native/documents/StageTimer.h"
#include "bookscan/native/spread/SpreadRecords.h"
#include "bookscan/native/spread/SpreadStageServices.h"
#include "tavisk/tavisk_bookscan_pipeline.hpp"

namespace quendal::bookscan::native_spread {

// The analysis margin of a support box side: 4 % of the side over 0.92, at least 2 pixels.
int analysisMargin(int side);

// The book pipeline's settings for a spread: the experimental paper-and-spine partition when
// `modelDirectory` holds the detector model, else the classical page finder.
PipelineConfig spreadDetectionConfig(const std::filesystem::path& modelDirectory);

// image: BGR8. detectionDirectory: a folder to create for the detection report and, with
// writeIntermediateFiles, the prepared page files; empty: no files at all. manualDetection: the
// user's detection or null; pictureMask: CV_8U of the source size or empty. `detection` receives
// the chosen detection and keeps what was assigned when the stage fails; its pages leave the
// stage without crease masks. Returns one prepared page per detected page.
std::vector<PreparedPage> detectSpread(
    const SpreadStageServices& services, const std::filesystem::path& sourcePath,
    const cv::Mat& image, const std::filesystem::path& modelDirectory,
    const std::filesystem::path& detectionDirectory, bool writeIntermediateFiles, StageTimer& timer,
    DetectionResult& detection, const DetectionResult* manualDetection, const cv::Mat& pictureMask);

}  // namespace quendal::bookscan::native_spread
