#pragma once

// Inference of the stamp and picture detector: one image in, the detector's boxes out.

#include <cstdint>
#include <opencv2/core.hpp>
#include <vector>

namespace quendal::bookscan::detail {

struct Model;

// x, y, width and height in pixels of the image given to the detector.
struct DetectorBox {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  float score = 0;
};

// Runs the detector on a non-empty BGR8 image: stamp boxes (class 16, score >= 0.25) or, in
// picture mode, picture boxes (classes 1, 18, 20, 21, score >= 0.4), in the model's row order.
std::vector<DetectorBox> runSealDetector(const Model& model, const cv::Mat& image,
                                         bool pictureMode);

// Detector runs since the process started (a figure for benchmarks and diagnostics).
uint64_t sealDetectorRunCount();

// floor of the near edges, ceiling of the far edges, each clamped to the image; may be empty.
cv::Rect boxToPixelRect(const DetectorBox& box, cv::Size imageSize);

// Intersection over the larger of the union and 1.
float boxIoU(const DetectorBox& a, const DetectorBox& b);
float rectIoU(const cv::Rect& a, const cv::Rect& b);

}  // namespace quendal::bookscan::detail
