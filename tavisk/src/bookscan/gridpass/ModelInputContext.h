#pragma once

// The grid model's view of a page: a model-input-to-source transform framed by the physical
// edges and widened until every edge point and every supported pixel falls inside the input.

#include <array>
#include <opencv2/core.hpp>

#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/surface/BookPageSurface.h"

namespace quendal::bookscan {

// Maps a model-input pixel (column, row, 1) to a source pixel; margin m is the share of the
// input left free on each side (0 < m < 0.5).
cv::Matx33d buildModelInputContext(const BookPageSurface& surface, cv::Size modelInput,
                                   float margin);

// Whether the edges' heading differs from the corner quad's by more than `degrees`.
bool modelInputHeadingExceeds(const PageGeometry& geometry, const std::array<Polyline, 4>& edges,
                              double degrees);

// a / |a| + b / |b|, not normalised.
cv::Point2d headingBisector(cv::Point2f a, cv::Point2f b);

}  // namespace quendal::bookscan
