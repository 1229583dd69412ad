#pragma once

// Clean tone of a reading-grey page: paper goes white, ink keeps a tone set by its depth below
// the local paper level, and thin strokes confirmed by their surroundings come out firmer.

#include <opencv2/core.hpp>

namespace quendal::bookscan {

// Per-pixel evidence of one cleanTone call, all planes of the page's size.
struct CleanToneEvidence {
  cv::Mat inkDepth;    // CV_32F: depth below the local paper level, 0 outside the coverage
  cv::Mat inkPeak;     // CV_32F: largest inkDepth in the 11 x 11 square around the pixel
  cv::Mat fineDetail;  // CV_32F: pixel minus a light blur, limited to -35 .. +35
  cv::Mat strongInk;   // GRAY8 0/255: ink beyond doubt
};

// Inputs already checked by cleanTone.
CleanToneEvidence measureCleanToneEvidence(const cv::Mat& gray, const cv::Mat& coverage);

// gray and coverage GRAY8 of one size, gray not empty (std::invalid_argument otherwise);
// pixels where coverage is 0 come out 255.
cv::Mat cleanTone(const cv::Mat& gray, const cv::Mat& coverage);
// The same into `tone`, reused when it already has the size and type (never gray itself).
void cleanTone(const cv::Mat& gray, const cv::Mat& coverage, cv::Mat& tone);

}  // namespace quendal::bookscan
