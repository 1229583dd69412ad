#pragma once

// How much blank binding margin sits at a page's inner edge, and how much of it can go without
// touching printed material. Both gutter measurements return this record.

#include <opencv2/core.hpp>
#include <string>

#include "bookscan/pipeline/UVDocResult.h"

namespace quendal::bookscan {

struct GutterMarginEvidence {
  int requestedCrop = 0;  // inner columns the blank margin occupies
  int safeCrop = 0;       // 0 .. requestedCrop, columns that stop short of printed material
  double continuity = 0;  // 1 when a crease-sampled measurement completed
  std::string detail;     // entries each beginning with a space
};

// Measures the inner strip of a page the crease sampling refilled. Reads only; the empty
// evidence for a page without the crease note, a support mask of the wrong kind or a crease over
// too few rows. Strip columns count from the inner edge on both sides of a spread.
GutterMarginEvidence measureCreaseSampledMargin(const UVDocResult& page, const cv::Mat& support,
                                                bool innerOnRight);

// Whether that measurement reads the page at all: the crease note and a support mask and
// coverage of the page's own size.
bool creaseSampledMarginApplies(const UVDocResult& page, const cv::Mat& support);

// The same measurement from the page's grey image and the adaptive ink threshold of all of it
// (block max(25, 0.025 rows, odd), constant 15), made once for both gutter measurements.
GutterMarginEvidence measureCreaseSampledMargin(const UVDocResult& page, const cv::Mat& support,
                                                bool innerOnRight, const cv::Mat& grey,
                                                const cv::Mat& pageInk);

// The block of that threshold for a page of `rows` rows.
int creaseMarginOddBlock(int rows);

}  // namespace quendal::bookscan
