#pragma once

// Validating a spread page's automatically placed gutter: the physical inner edge may follow
// the paper into the spine, except along stretches where that would cut printed material; there
// it is pulled back onto the analysis inner edge.

#include <opencv2/core.hpp>
#include <string>

#include "bookscan/evidence/GutterRetarget.h"
#include "bookscan/pipeline/BookPipelineRecords.h"

namespace quendal::bookscan {

// Pulls the physical inner edge onto the analysis inner edge inside each interval (widened by
// one node), blending back over two more nodes; the end nodes never move. Malformed intervals
// are ignored. True when a node moved.
bool protectInnerEdgeIntervals(PageGeometry& geometry, const MaterialIntervals& intervals);

// True when the physical inner edge is retargeted over blank paper, protecting the stretches each
// failed attempt reports (at most 16 attempts). reason is written with the outcome (left alone on
// a single page). Never throws: a caught stop stays in force for the caller's next check.
bool refineAutomaticGutter(const cv::Mat& source, PageGeometry& geometry,
                           const cv::Mat& analysisMesh, const cv::Matx33d& frameToSource,
                           cv::Size frame, std::string& reason);

}  // namespace quendal::bookscan
