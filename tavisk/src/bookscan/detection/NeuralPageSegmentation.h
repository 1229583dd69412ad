#pragma once

// The neural path of the book detector: the page and spine segmentation model on a 384 x 384
// letterboxed canvas, and the page layout built from its two maps (a spread split at the traced
// spine, one page, or the dominant page beside an offcut at the photo border).

#include <opencv2/core.hpp>
#include <string>

#include "bookscan/detection/PageQuadGeometry.h"
#include "bookscan/pipeline/BookPipelineRecords.h"

namespace tavisk::onnx {
class Session;
}

namespace quendal::bookscan {

inline constexpr int kDetectorCanvasSide = 384;

// Geometry in analysis pixels times `scale`. Throws std::runtime_error when the model breaks
// its tensor contract; the runtime's own errors pass through.
DetectionResult segmentPagesAndSpine(const cv::Mat& photograph, cv::Size analysisSize,
                                     Layout layout, double scale, tavisk::onnx::Session& session,
                                     bool experimentalPartition);

namespace detail {

// Where the photograph lies on the canvas.
cv::Rect letterboxRect(cv::Size photograph);

// The winning class of three page logits (ties to the lower index) and its softmax share.
struct PixelClass {
  int label = 0;
  float probability = 0;
};
PixelClass classifyPixel(float l0, float l1, float l2);

bool touchesImageBorder(const cv::Rect& bounds, cv::Size image);

// Of two page regions, 1 or 2 when that one is a dominant page beside a border offcut, else 0
// with the failure message in `failure`.
int chooseDominantPage(const Contour& first, const Contour& second, cv::Size analysisSize,
                       std::string& failure);
std::string dominantPageFailure(double areaRatio, double aspect, const cv::Rect& offcut,
                                cv::Size analysisSize);

}  // namespace detail
}  // namespace quendal::bookscan
