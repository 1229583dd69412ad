#pragma once

// The experimental way of turning the detector model's maps into a detection: everything the
// model calls paper is one region, split into two sides along a supported spine. The result is
// always a candidate for review; each refinement that changed it names itself in the method
// text and the message.

#include <opencv2/core.hpp>

#include "bookscan/detection/PageQuadGeometry.h"
#include "bookscan/detection/PaperSpinePartition.h"
#include "bookscan/pipeline/BookPipelineRecords.h"

namespace quendal::bookscan::detail {

// The maps on the 384 x 384 grid (class probabilities CV_32FC3, spine CV_32F, canvas in R, G,
// B); pages and spine in analysis pixels times `scale`. OpenCV errors and ProcessingStopped
// pass through.
DetectionResult detectExperimentalPartition(const cv::Mat& classProbabilities,
                                            const cv::Mat& spineProbability,
                                            const cv::Rect& letterbox, cv::Size analysisSize,
                                            Layout layout, double scale, const cv::Mat& canvas,
                                            const cv::Mat& photograph);

// The quad's corners in the cyclic order whose top edge runs along `direction` and whose left
// edge runs along its clockwise normal.
Quad orientQuadToAxis(const Quad& quad, cv::Point2f direction);

// Fills the partition's exterior notches from a closely agreeing classical page candidate of
// the canvas and trims narrow spikes; true when a completion was applied.
bool completePartitionOutline(PaperSpinePartition& partition, const cv::Mat& canvas,
                              const cv::Mat& greyCanvas, const cv::Rect& letterbox);

// Clears spikes of paper that stand more than 3 pixels out of their neighbours' median edge,
// first down the columns, then along the rows.
void trimPaperSpikes(cv::Mat& paper);

}  // namespace quendal::bookscan::detail
