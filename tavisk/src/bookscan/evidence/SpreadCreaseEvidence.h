#pragma once

// Whether an open book's gutter shows a continuous, narrow, dark crease between the two pages'
// inner edges, backed by bright paper on both sides; if so, the inner edges pulled off it and the
// crease's own pixels.

#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "bookscan/pipeline/BookPipelineRecords.h"

namespace quendal::bookscan {

inline constexpr const char* kNoCreaseEvidence =
    "No reliable double-page crease evidence; physical edges retained";

struct SpreadCreaseEvidence {
  bool found = false;
  std::vector<cv::Point2f> firstInnerEdge;   // from the end nearest the spine's first point
  std::vector<cv::Point2f> secondInnerEdge;  // same order
  cv::Mat creaseMask;                        // CV_8U of the source's size, 255 on the core
  double railSupport = 0;                    // share of the measured rails with a dark core
  std::string message = kNoCreaseEvidence;
};

// Geometry mode (samplingMode false) vetoes any printed matter near the crease; sampling mode
// cuts attached strokes out of the mask instead and accepts very narrow, very dark cores. Every
// negative outcome is a normal return; the inputs never change.
SpreadCreaseEvidence analyzeSpreadCrease(const cv::Mat& source, const DetectionResult& detection,
                                         bool samplingMode);
SpreadCreaseEvidence analyzeSpreadCrease(const cv::Mat& source, const DetectionResult& detection);

// The sampling-mode crease mask, or an empty matrix.
cv::Mat verifiedCreaseMask(const cv::Mat& source, const DetectionResult& detection);

}  // namespace quendal::bookscan
