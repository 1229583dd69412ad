#pragma once

// Finds the reader's fingers on the page margins of an untouched spread photo and, where it can
// do so safely, replaces them with the page's own paper for the final sampling of the pages.

#include <opencv2/core.hpp>
#include <string>

#include "bookscan/fingers/FinalSamplingSource.h"
#include "bookscan/fingers/FingerRemovalModels.h"
#include "tavisk/tavisk_bookscan_pipeline.hpp"

namespace quendal::bookscan {

inline constexpr const char kFingerRemovalAlgorithm[] = "page-first-lraspp-sam-paper-v1";

// `source` BGR8; `detection` valid and made for this photo; `protection` GRAY8 of the source's
// size or empty (picture regions and stamps). Throws std::invalid_argument for bad input, the
// model errors and ProcessingStopped; every other outcome is a status of the result.
FinalSamplingSource removeFingers(const cv::Mat& source, const DetectionResult& detection,
                                  const cv::Mat& protection, const std::string& modelFolder);

// Sets the replacement and the status "applied" only once the replacement validated against the
// source; on failure (std::invalid_argument) `result` keeps no image and no mask.
void applyValidatedReplacement(FinalSamplingSource& result, cv::Mat image, cv::Mat repairMask,
                               const cv::Mat& source);

// The pages' outlines filled into a GRAY8 mask of `size`.
cv::Mat rasterizePageMask(const DetectionResult& detection, cv::Size size);

// The finger components of at least 32 pixels with 16 of them in the band from a little outside
// the page to 22 % of its shorter side inside it.
cv::Mat selectMarginCandidates(const cv::Mat& fingerMask, const cv::Mat& pageMask);

// Each candidate replaced by its MobileSAM shape where that shape is of a plausible size.
cv::Mat refineHandsWithSam(const detail::Models& models, const cv::Mat& rgb,
                           const cv::Mat& candidates);

// The refined margin components whose zoomed detector pass confirms them, groups of components
// on the same image border verified together.
cv::Mat verifyHandGroups(const detail::Models& models, const cv::Mat& rgb, const cv::Mat& refined,
                         const cv::Mat& pageMask);

}  // namespace quendal::bookscan
