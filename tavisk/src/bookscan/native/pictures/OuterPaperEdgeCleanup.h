#pragma once

// Removal of the page block's edges from a finished page: the dark band of stacked paper edges,
// its shadow and the thin line where the top sheet ends, along the page's outer side (away from
// the spine). The cleanup finds where the top sheet's paper begins on every row of a strip at
// that side; the fills paint what lies outside it with the paper beside it. Pictures, stamps,
// text close to the edge and uncovered parts of the strip are never painted.

#include <cstdint>
#include <opencv2/core.hpp>

#include "bookscan/tone/LocalBookTone.h"

namespace quendal::bookscan::native_spread {

struct OuterEdgeCleanup {
  cv::Rect strip;    // in page coordinates, the page's full height
  cv::Mat mask;      // CV_8UC1 of the strip's size, 255 where the page is cleaned
  int64_t pixels{};  // nonzero mask pixels
};

// photo BGR8; pageMap CV_32FC2 from the page to the photo; coverage CV_8UC1 of the page's size;
// pictureMask and stampMask CV_8UC1 of the photo's size or empty. Pages under 400 x 500 get the
// empty result. Throws std::invalid_argument "Invalid outer paper edge inputs" for other inputs.
OuterEdgeCleanup outerPaperEdgeCleanup(const cv::Mat& photo, const cv::Mat& pageMap,
                                       const cv::Mat& coverage, const cv::Mat& pictureMask,
                                       const cv::Mat& stampMask, bool rightPage);

// The strip with its outer side at column 0: 255 from the outer side up to the seam where the
// top sheet's paper begins, on rows with enough edge evidence around them and nothing protected
// or text-like near the seam. All images CV_8UC1 of one size.
cv::Mat outerEdgeSeamMask(const cv::Mat& gray, const cv::Mat& coverage,
                          const cv::Mat& protectedMask);

// The thin dark line of the top sheet's edge in the strip's outermost columns (outer side at
// column 0): long, nearly vertical runs of line pixels that touch no text-like dark feature.
cv::Mat outerEdgeLineMask(const cv::Mat& gray, const cv::Mat& coverage,
                          const cv::Mat& protectedMask);

// Paints the masked pixels of the tone page with the paper tone beside the mask (never darker)
// and sets their scale x scale bits of the bi-level page to white; scale 0 leaves the bi-level
// page alone. Throws std::invalid_argument "Invalid outer paper edge pages" when the pages do not
// hold the cleanup's strip at that scale.
void fillOuterEdgeTone(const OuterEdgeCleanup& cleanup, bool rightPage, ToneAndBilevel& pages,
                       int scale);

// Paints the masked pixels of the BGR8 page image with the paper colour beside the mask,
// smoothed over 25 rows. Throws std::invalid_argument "Invalid outer paper edge pages" when the
// image does not hold the cleanup's strip.
void fillOuterEdgeColour(const OuterEdgeCleanup& cleanup, bool rightPage, cv::Mat& pageImage);

}  // namespace quendal::bookscan::native_spread
