#pragma once

#include <string>

#include "bookscan/pipeline/BookPipelineRecords.h"

namespace quendal::bookscan {

// Marks a detection for the user's review, with the sentence that says why.
inline void flagDetectionForReview(DetectionResult& detection, const std::string& sentence) {
  detection.needsReview = true;
  detection.boundaryRisk = true;
  detection.message += sentence;
}

}  // namespace quendal::bookscan
