#pragma once

// Replaces the two separately fitted inner edges of a spread by one gutter line taken from the
// detected spine, kept only when the spine and both inner edges agree and both pages still hold
// all credible source ink.

#include <opencv2/core.hpp>

#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/pipeline/BookStageServices.h"

namespace quendal::bookscan {

// detection: exactly two pages, each with its four physical edges. Weak or inconsistent
// evidence only flags the detection for review; an error while building the gutter line
// ("Physical edge endpoints collapse") is thrown.
void initializeSharedGutter(const BookStageServices& services, const cv::Mat& source,
                            DetectionResult& detection);

// Moves one end point of the edge onto target, the rest following with a smoothstep weight
// that vanishes at the far end.
void bendEdgeEnd(Polyline& edge, cv::Point2f target, bool atEnd);

}  // namespace quendal::bookscan
