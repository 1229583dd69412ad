#pragma once

// The three networks of finger removal (detector, MobileSAM encoder and decoder): one
// process-wide cache that keeps them between runs, the cancellable way every model run is made,
// and each model's tensor contract.

#include <cstdint>
#include <memory>
#include <opencv2/core.hpp>
#include <span>
#include <string>
#include <vector>

#include "core/onnx/Environment.h"
#include "core/onnx/Session.h"

namespace quendal::bookscan {

namespace detail {

inline constexpr const char kFingerDetectorFile[] = "finger-research.onnx";
inline constexpr const char kFingerEncoderFile[] = "mobile_sam.encoder.onnx";
inline constexpr const char kFingerDecoderFile[] = "mobile_sam.decoder.onnx";
inline constexpr int kFingerDetectorSide = 384;

struct FingerModelSession {
  mutable tavisk::onnx::Session session;  // concurrent runs on one session are safe
  std::vector<std::string> outputNames;   // the model's order
};

// Only ever held through a shared reference. It keeps the environment its sessions were made
// in, so a release of the cache during a run frees nothing that run uses.
struct Models {
  std::shared_ptr<const tavisk::onnx::Environment> environment;
  FingerModelSession detector;
  FingerModelSession encoder;
  FingerModelSession decoder;
};

// The cached models of this folder, or the three files opened anew (replacing the cache only
// once all three opened). Throws std::runtime_error "Finger removal model missing: " + path,
// std::filesystem::filesystem_error, tavisk::onnx::Exception or ProcessingStopped.
std::shared_ptr<const Models> loadFingerRemovalModels(const std::string& modelFolder);

// Every output of the model in its own order; the run goes to a worker task that the calling
// thread polls with the run control's stop test.
std::vector<tavisk::onnx::Tensor> runFingerModel(
    const FingerModelSession& model, std::span<const char* const> inputNames,
    std::span<const tavisk::onnx::Tensor* const> inputs);

// A float tensor over `values` (not copied): they must outlive the tensor.
tavisk::onnx::Tensor makeFloatTensor(std::span<float> values, std::span<const int64_t> shape);

// The detector's 384 x 384 RGB picture: the image scaled to fit, in the top-left corner of a
// canvas of the fill colour.
cv::Mat fingerDetectorCanvas(const cv::Mat& rgb);

// CV_32F of the image's size: the finger probability of every pixel.
cv::Mat detectFingerProbability(const Models& models, const cv::Mat& rgb);

// One image's MobileSAM embedding, shared by every prompt of that image.
struct FingerImageEmbedding {
  tavisk::onnx::Tensor embedding;
  cv::Size imageSize;
  cv::Size encodedSize;  // the image scaled to a long side of 1024
  double scale = 1.0;
};

FingerImageEmbedding encodeFingerImage(const Models& models, const cv::Mat& rgb);

// CV_32F logits of the image's size for a box and a positive point in image pixels; the mask is
// where the logit is above 0.
cv::Mat decodeFingerMask(const Models& models, const FingerImageEmbedding& image,
                         const cv::Rect& box, cv::Point point);

}  // namespace detail

// Empties the process-wide cache and drops its environment; the next use loads again.
void releaseFingerRemovalModels();

}  // namespace quendal::bookscan
