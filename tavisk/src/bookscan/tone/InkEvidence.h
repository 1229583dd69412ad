#pragma once

// Page-wide ink measurements every bi-level and scan-tone path of book finishing starts from:
// character size, stroke width, the local paper level and a paper-normalised grey page.

#include <opencv2/core.hpp>
#include <vector>

#include "tavisk/tavisk_bookscan_binarizer.hpp"

namespace quendal::bookscan {

struct InkEvidence {
  cv::Mat gray;                 // GRAY8; the input itself when it is already grey
  cv::Mat normalizedGray;       // GRAY8; local paper brought to 245, 255 outside the coverage
  cv::Mat paperLevel;           // GRAY8; local paper brightness
  cv::Mat coverage;             // CV_32F in 0 .. 1
  cv::Mat cellCharacterHeight;  // CV_32F, one value per 128 x 128 cell of the reduced page
  float characterHeight = 0;    // full-size pixels, 6 .. 150
  float strokeWidth = 0;        // full-size pixels, at least 1
  float scaleConfidence = 0;    // 0 .. 1: text components measured / 24
};

// page: 8-bit grey, BGR or BGRA; coverage: empty, CV_8UC1 (scaled by 1/255) or CV_32FC1 of the
// page's size. Throws std::invalid_argument for any other input. An empty page gives an empty
// record.
InkEvidence measureInkEvidence(const cv::Mat& page, const cv::Mat& coverage);

// Copies what a binarization reports of its evidence: the normalised page and the text scale.
void reportInkEvidence(const InkEvidence& evidence, BookBinarizationResult& result);

// The coverage as CV_32F of `size` in 0 .. 1 (all 1 when empty).
cv::Mat checkBookCoverage(const cv::Mat& coverage, cv::Size size);

// Normalised convolution: Gaussian (k x k, sigma from k) of source * weight over that of the
// weight, so paper inside the weight is averaged without being pulled towards what lies outside.
cv::Mat coverageWeightedBlur(const cv::Mat& source, const cv::Mat& weight, int k);

// The pieces of coverageWeightedBlur, for callers that blur only parts of a page: the weighted
// source (CV_32F); whether the weight is 1 everywhere (its blur is then 1 and is skipped); and
// the blur of one region written into out (CV_32F, page size), equal to the whole-page blur.
cv::Mat weightedSource(const cv::Mat& source, const cv::Mat& weight);
bool isWholeWeight(const cv::Mat& weight);
void coverageWeightedBlurRegion(const cv::Mat& product, const cv::Mat& weight, int k,
                                const cv::Rect& region, bool wholeWeight, cv::Mat& out);

// The element at floor((n - 1) * q) of the sorted list (no interpolation); fallback when empty.
float nthPercentile(std::vector<float> values, float q, float fallback);

// The local character height at a full-size pixel, read from the cell map.
class CellHeightLookup {
 public:
  CellHeightLookup(const cv::Mat& cellCharacterHeight, cv::Size pageSize);
  float at(int x, int y) const { return cells.at<float>(rowCell[y], columnCell[x]); }
  int cellColumn(int x) const { return columnCell[x]; }
  int cellRow(int y) const { return rowCell[y]; }

 private:
  cv::Mat cells;
  std::vector<int> columnCell;
  std::vector<int> rowCell;
};

}  // namespace quendal::bookscan
