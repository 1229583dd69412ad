#pragma once

// Page detection without the model: bright, roughly rectangular paper regions against a darker
// background, found in a series of binary masks and scored; a spread is split at a dark spine
// shadow, or at a weaker line that notches in the paper outline confirm.

#include <opencv2/core.hpp>
#include <vector>

#include "bookscan/detection/PageQuadGeometry.h"
#include "bookscan/detection/SpinePath.h"
#include "bookscan/pipeline/BookPipelineRecords.h"

namespace quendal::bookscan {

struct PageCandidate {
  Contour contour;
  Quad quad{};
  double score = 0;
  double area = 0;
  cv::Rect bounds;
};

// On the analysis image (BGR8); geometry in its pixels times `scale`. Layout 1 never splits.
DetectionResult detectClassical(const cv::Mat& analysis, Layout layout, double scale);

// The scored paper regions of a BGR8 image, best first, without near duplicates.
std::vector<PageCandidate> classicalPageCandidates(const cv::Mat& bgr);

void collectPageCandidates(const cv::Mat& mask, const cv::Mat& grey, const cv::Mat& edges,
                           std::vector<PageCandidate>& candidates);

// True when a spine was accepted; `quad` then holds the orientation it was found in.
bool findCandidateSpine(const cv::Mat& grey, const PageCandidate& candidate, Quad& quad,
                        SpinePath& path);

// Fills the result's two pages and spine; false (result untouched) when no clean split exists.
bool splitCandidateAlongSpine(DetectionResult& result, const PageCandidate& candidate,
                              const Quad& quad, const SpinePath& path, cv::Size imageSize,
                              double scale);

enum class MaskSide { top, bottom };
// The median row of the first set pixel met from that side in the columns x - 2 .. x + 2; -1
// when none of them has one.
float medianEdgeRow(const cv::Mat& mask, int x, MaskSide side);

// Intersection over union (the union floored at 1); 0 when they do not meet.
double rectOverlap(const cv::Rect& a, const cv::Rect& b);

}  // namespace quendal::bookscan
