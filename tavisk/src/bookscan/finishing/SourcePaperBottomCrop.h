#pragma once

// Finds the paper's native bottom edge under a flattened page whose outline reached past it, and
// tells how many bottom rows show outside material and may go, after proving no print goes too.

#include <cstdint>
#include <opencv2/core.hpp>
#include <string>

#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/pipeline/UVDocResult.h"

namespace quendal::bookscan {

struct SourcePaperBottomCrop {
  int32_t blankRows = 0;             // bottom rows to remove; 0 when retained
  bool cutEvaluated = false;         // the text scale was established
  bool ambiguousFooterTone = false;  // retained on a broad paper-side footer tone
  std::string message;               // "source-paper-bottom-crop-v5 ..." (empty in one case)
};

// Reads only; the caller crops image, coverage and grid domain together. exteriorMask, when
// given, is released and, once the pass gets that far, holds the page pixels that show outside
// material or the paper edge's residue. ProcessingStopped and "singular bottom-margin source
// mapping" pass through.
SourcePaperBottomCrop cropSourcePaperBottom(const UVDocResult& page, const cv::Mat& source,
                                            const PageGeometry& geometry, cv::Mat* exteriorMask);

}  // namespace quendal::bookscan
