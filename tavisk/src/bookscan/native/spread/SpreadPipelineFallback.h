#pragma once

// The book pipeline's own road for the pages the spread engine refuses for their text (too
// little reliable text to measure the curve, a mixed table or multiple-field layout): the
// pipeline detects and flattens the photo as it does for the reviewed road, and each refused
// page takes the pipeline's page of the same paper, rendered to tone and bi-level as the
// engine's pages are, and written where the engine writes its own. A page the engine finished
// keeps the engine's result.

#include <array>
#include <filesystem>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "bookscan/native/spread/SpreadRecords.h"
#include "bookscan/native/spread/SpreadStageServices.h"
#include "tavisk/tavisk_bookscan_stamp_support.hpp"

namespace quendal::bookscan::native_spread {

// The method text of a page the pipeline flattened: this, then ": " and the engine's refusal.
inline constexpr const char* kPipelineFallbackMethod = "book-pipeline-fallback";

// Whether a page's failure is the engine refusing its text.
bool refusedForItsText(const std::string& statusText);

// What the run hands the fallback; every member refers to the run's own data.
struct PipelineFallbackInputs {
  const cv::Mat& photo;  // BGR8: the finger-repaired photo when the run repaired one
  const std::filesystem::path& modelDirectory;
  const DetectionResult* reviewed;                // the caller's reviewed detection, or null
  int binaryScale;                                // 0, 2, 4 or 8
  const cv::Mat& pictureMask;                     // GRAY8 of the photo's size, or empty
  bool picturesGiven;                             // the caller's regions, not detected ones
  const cv::Mat& stampLabels;                     // GRAY8 of the photo's size (box k + 1), or empty
  const StampSupport& stamps;                     // the run's stamps, with stampLabels
  const std::filesystem::path& processDirectory;  // empty: no files are written
};

// One page the fallback took up, for the run document.
struct PipelineFallbackPage {
  int page = 0;  // 1 or 2
  std::string refusal;
  bool flattened = false;
  std::string reason;  // why the pipeline could not flatten it; empty when it did
  // The tone and bi-level files written in the run folder; empty when none was.
  std::string gray, binary;
};

// Gives every text-refused page of `result` the pipeline's page and marks it succeeded, the
// page's geometry in the detection becoming the pipeline's page (its paper and output size); a
// page the pipeline cannot flatten either keeps no image, and its status adds the pipeline's
// reason. With a run folder each page taken is written into page-N as the engine writes its
// pages (final/page.png and coverage.png, enhanced/tone.png and binary.png).
// Runs the pipeline once, only when a page was refused. A stop of the run control is thrown.
std::vector<PipelineFallbackPage> flattenTextRefusedPages(const SpreadStageServices& services,
                                                          const PipelineFallbackInputs& inputs,
                                                          SpreadResult& result,
                                                          std::array<bool, 2>& pageSucceeded);

}  // namespace quendal::bookscan::native_spread
