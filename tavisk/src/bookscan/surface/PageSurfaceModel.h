#pragma once

// The physical surface of a detected page: four explicit or fitted paper edges, validated,
// pushed out where they would cut off observed ink, and the masked source sampler used with a
// surface's support mask.

#include <array>
#include <opencv2/core.hpp>

#include "bookscan/pipeline/BookPipelineRecords.h"
#include "bookscan/surface/BookPageSurface.h"
#include "tavisk/tavisk_export.h"

namespace quendal::bookscan {

// source: BGR8. Throws std::runtime_error naming the first rule the page breaks;
// ProcessingStopped passes.
TAVISK_API BookPageSurface buildPageSurface(const cv::Mat& source, const PageGeometry& geometry);

// buildPageSurface with the inner edge replaced by the geometry's analysis inner edge, when it
// has one.
BookPageSurface buildAnalysisPageSurface(const cv::Mat& source, const PageGeometry& geometry);

// Whether the edges admit a nonfolding boundary surface over the source.
bool admitsNonfoldingSurface(cv::Size sourceSize, const BookPageSurface& surface);

// Moves edge points outward over credible ink that lies inside the raw outline but outside the
// surface; true when any point moved.
bool pushEdgesToObservedInk(const cv::Mat& source, const PageGeometry& geometry,
                            BookPageSurface& surface);

// Blue, green, red and weight of a bilinear sample that counts only taps inside the image and
// on non-zero mask pixels (an empty mask counts all); white with the weight where nothing counts.
std::array<float, 4> sampleMaskedBgr(const cv::Mat& source, const cv::Mat& mask, float x, float y);

}  // namespace quendal::bookscan
