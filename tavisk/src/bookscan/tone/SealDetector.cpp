/*
 * Feeds one image to the detection model and filters its output rows into boxes in that image's
 * own pixels. The image is stretched to the fixed input square, and the two stretch factors go to
 * the model beside it. Stamp and picture searches share the same run and differ in the classes and
 * the score limit they accept. The box helpers below the run are shared by both detection paths
 * for rounding and overlap.
 */
#include "bookscan/tone/SealDetector.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/tone/SealDetectorCache.h"
#include "core/onnx/Tensor.h"

namespace quendal::bookscan::detail {
namespace {

// Must agree with the input shape that checkInputs demands when the model is loaded.
constexpr int kInputSide = 480;
constexpr int64_t kMaxBoxRows = 4096;
// Class numbers are floats because the model returns them in the same float row as the score and
// corners; they are compared exactly.
constexpr float kStampClass = 16.0f;
constexpr std::array<float, 4> kPictureClasses = {1.0f, 18.0f, 20.0f, 21.0f};
constexpr std::array<float, 3> kMean = {0.485f, 0.456f, 0.406f};  // R, G, B
constexpr std::array<float, 3> kStd = {0.229f, 0.224f, 0.225f};

// Atomic because detectInRotations runs the detector from parallel tasks.
std::atomic<uint64_t> gRunCount{0};

// Planar R, G, B of the 480 x 480 input, normalised as the model was trained, in a buffer of
// the calling thread that its next run reuses (a fresh 2.7 MB is a page fault per 4 KB).
std::vector<float>& inputPlanes(const cv::Mat& image) {
  thread_local cv::Mat resized;
  // The aspect ratio is not kept; the scale input carries the separate row and column factors.
  cv::resize(image, resized, {kInputSide, kInputSide}, 0, 0, cv::INTER_CUBIC);
  const size_t plane = static_cast<size_t>(kInputSide) * kInputSide;
  // The returned reference holds good until the same thread calls again, which overwrites the
  // values.
  thread_local std::vector<float> planes(3 * plane);
  for (int y = 0; y < kInputSide; ++y) {
    const cv::Vec3b* row = resized.ptr<cv::Vec3b>(y);
    for (int x = 0; x < kInputSide; ++x) {
      const size_t at = static_cast<size_t>(y) * kInputSide + static_cast<size_t>(x);
      for (size_t c = 0; c < 3; ++c) {
        const float value = row[x][2 - c] / 255.0f;  // BGR's third byte feeds R
        planes[c * plane + at] = (value - kMean[c]) / kStd[c];
      }
    }
  }
  return planes;
}

bool isWantedClass(float cls, bool pictureMode) {
  if (!pictureMode) return cls == kStampClass;
  return std::find(kPictureClasses.begin(), kPictureClasses.end(), cls) != kPictureClasses.end();
}

}  // namespace

std::vector<DetectorBox> runSealDetector(const Model& model, const cv::Mat& image,
                                         bool pictureMode) {
  throwIfStopped();
  // Counted before the run, so a run that fails counts as well, while one stopped beforehand does
  // not.
  ++gRunCount;
  std::vector<float>& planes = inputPlanes(image);
  // Rows first, then columns: an image of 960 rows and 1920 columns gives 0.5 and 0.25.
  std::array<float, 2> scale = {static_cast<float>(kInputSide) / static_cast<float>(image.rows),
                                static_cast<float>(kInputSide) / static_cast<float>(image.cols)};
  const std::array<int64_t, 4> imageShape = {1, 3, kInputSide, kInputSide};
  const std::array<int64_t, 2> scaleShape = {1, 2};
  const tavisk::onnx::Tensor imageTensor = tavisk::onnx::Tensor::overFloats(planes, imageShape);
  const tavisk::onnx::Tensor scaleTensor = tavisk::onnx::Tensor::overFloats(scale, scaleShape);
  const std::array<const char*, 2> inputNames = {"image", "scale_factor"};
  const std::array<const tavisk::onnx::Tensor*, 2> inputs = {&imageTensor, &scaleTensor};
  const std::array<const char*, 2> outputNames = {model.outputNames[0].c_str(),
                                                  model.outputNames[1].c_str()};
  const std::vector<tavisk::onnx::Tensor> outputs =
      model.session.run(inputNames, inputs, outputNames);

  const tavisk::onnx::TensorInfo info = outputs[0].info();
  // The loop steps through the data six floats at a time, so the shape is checked before anything
  // is read. Zero rows are valid and give an empty list.
  if (!info.isFloatTensor() || info.shape.size() != 2 || info.shape[1] != 6 ||
      info.shape[0] > kMaxBoxRows || info.shape[0] < 0)
    throw std::runtime_error("Incompatible seal detector box output");
  const float* data = outputs[0].floatData();
  const float threshold = pictureMode ? 0.4f : 0.25f;
  const float columns = static_cast<float>(image.cols);
  const float rows = static_cast<float>(image.rows);
  std::vector<DetectorBox> boxes;
  for (int64_t r = 0; r < info.shape[0]; ++r) {
    const float* v = data + r * 6;
    // A row is class, score, left, top, right, bottom. Rows with NaN or infinity go first, since
    // clamp would let a NaN through.
    if (!std::all_of(v, v + 6, [](float value) { return std::isfinite(value); })) continue;
    if (!isWantedClass(v[0], pictureMode)) continue;
    const float score = v[1];
    if (score < threshold || score > 1.0f) continue;
    const float x1 = std::clamp(v[2], 0.0f, columns);
    const float y1 = std::clamp(v[3], 0.0f, rows);
    const float x2 = std::clamp(v[4], 0.0f, columns);
    const float y2 = std::clamp(v[5], 0.0f, rows);
    // Tested after clamping, so a box lying mostly outside the image is dropped; swapped corners
    // give a negative size and fail too.
    if (x2 - x1 < 8.0f || y2 - y1 < 8.0f) continue;
    boxes.push_back({x1, y1, x2 - x1, y2 - y1, score});
  }
  return boxes;
}

uint64_t sealDetectorRunCount() { return gRunCount.load(); }

cv::Rect boxToPixelRect(const DetectorBox& box, cv::Size imageSize) {
  const auto clampTo = [](double value, int limit) {
    return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(limit)));
  };
  // Rounds outwards so that no part of the box is lost: x 10.4 with width 20.2 runs from 10 to 31,
  // a width of 21.
  const int left = clampTo(std::floor(box.x), imageSize.width);
  const int top = clampTo(std::floor(box.y), imageSize.height);
  const int right = clampTo(std::ceil(static_cast<double>(box.x) + box.width), imageSize.width);
  const int bottom = clampTo(std::ceil(static_cast<double>(box.y) + box.height), imageSize.height);
  return {std::min(left, right), std::min(top, bottom), std::abs(right - left),
          std::abs(bottom - top)};
}

float boxIoU(const DetectorBox& a, const DetectorBox& b) {
  // Boxes that do not meet give a negative extent, raised to 0. Two 10 x 10 boxes shifted by 5
  // along one axis share 50 of 150, about 0.33.
  const float ix = std::max(0.0f, std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x));
  const float iy = std::max(0.0f, std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y));
  const float intersection = ix * iy;
  const float unionArea = a.width * a.height + b.width * b.height - intersection;
  return intersection / std::max(unionArea, 1.0f);
}

float rectIoU(const cv::Rect& a, const cv::Rect& b) {
  // OpenCV's intersection of separate rectangles is empty, with area 0.
  const float intersection = static_cast<float>((a & b).area());
  const float unionArea =
      static_cast<float>(a.area()) + static_cast<float>(b.area()) - intersection;
  return intersection / std::max(unionArea, 1.0f);
}

}  // namespace quendal::bookscan::detail
