#pragma once

// Guards against flattening a page the photo cuts off: a warning when physical page edges touch
// the photo border, and the audit that decides whether a partial page may still be processed
// automatically (no credible ink in the collar along the border it reaches).

#include <opencv2/core.hpp>
#include <string>

#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/pipeline/BookStageServices.h"

namespace quendal::bookscan {

inline constexpr const char* kPhotoBorderWarning =
    "Page edge touches the photo border; visible content may already be incomplete.";

// Sets both review flags and appends the warning (once) when a physical edge point lies within
// one pixel of the photo border. Outlines and quads are not examined.
void warnPhotoBorder(cv::Size photo, DetectionResult& detection);

// True when a partial detection may be processed: no credible ink in the collar along the photo
// border its pages reach, only paper edges against the background. note always says why (empty
// only when the analysis image is too small). A stop is thrown.
bool auditPartialPageBorder(const BookStageServices& services, const cv::Mat& photo,
                            const DetectionResult& detection, std::string& note);

// Whether the component in box is the bright paper edge against a darker background beyond it.
bool paperBackgroundTransition(const cv::Mat& grey, const cv::Rect& box);

// The q-quantile of the rectangle's pixels: the value at index floor((n - 1) q) in order.
int rectPercentile(const cv::Mat& grey, const cv::Rect& rect, double q);

}  // namespace quendal::bookscan
