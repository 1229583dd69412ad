#pragma once

// Tracing a page's output raster back through its sampling lattice into the photograph, with a
// detail-preserving kernel that never reads outside the page's support mask.

#include <array>
#include <opencv2/core.hpp>

#include "bookscan/pipeline/UVDocResult.h"
#include "bookscan/surface/BookPageSurface.h"

namespace quendal::bookscan {

// Fills the result's page image, coverage, invalid fraction and sampling time. lattice: CV_32FC2
// in normalised frame coordinates. Rows run on up to 4 workers; a stop passes through.
void samplePageImage(const cv::Mat& source, const BookPageSurface& surface, const cv::Mat& lattice,
                     const cv::Matx33d& frameToSource, cv::Size frame, cv::Size outputSize,
                     UVDocResult& result, bool detailBoost);
void samplePageImage(const cv::Mat& source, const BookPageSurface& surface, const cv::Mat& lattice,
                     const cv::Matx33d& frameToSource, cv::Size frame, cv::Size outputSize,
                     UVDocResult& result);

// Blue, green, red and weight at a source position: the masked bilinear sample, sharpened with
// a Catmull-Rom kernel only where the whole 4 x 4 block is usable and the 2 x 2 neighbours
// differ by 12 or more, and never beyond those neighbours' range.
std::array<float, 4> sampleSourcePixel(const cv::Mat& source, const cv::Mat& mask, float x, float y,
                                       bool detailBoost);

}  // namespace quendal::bookscan
