/*
 * Opens the three finger models from one folder, keeps them behind a mutex-guarded cache and turns
 * RGB8 images into network inputs and outputs back into image-sized maps. Detection is a single
 * call: the image is fitted into a square, run, and the probabilities are cut and scaled back.
 * Prompted masks take two steps, because the decoder needs the embedding, sizes and scale that the
 * encoder step returned for the same image. Model runs go through one polled helper, so a
 * requested stop leaves them as an exception.
 */
#include "bookscan/fingers/FingerRemovalModels.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <system_error>

#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/pixels/FinishingPixels.h"
#include "core/onnx/OnnxRuntimeLoader.h"
#include "core/onnx/PolledRun.h"

namespace quendal::bookscan {
namespace detail {
namespace {

namespace fs = std::filesystem;
using tavisk::onnx::Environment;
using tavisk::onnx::Session;
using tavisk::onnx::Tensor;

// Long side of the encoder's picture and side of the square that the decoder's mask covers.
// Encoding and decoding must agree on it, otherwise masks shift against the image.
constexpr int kSamSide = 1024;
// One cell of this mask stands for 4 x 4 pixels of the 1024 square.
constexpr int kSamMaskSide = 256;

struct FingerModelCache {
  std::mutex mutex;  // guards every field, held for a whole load or release
  std::shared_ptr<const Environment> environment;
  std::shared_ptr<const Models> models;
  std::string key;  // the model folder `models` came from
};

FingerModelCache& fingerModelCache() {
  // The object is never deleted, so no session is destroyed during static destruction at process
  // exit. The language makes the first initialisation thread-safe.
  static FingerModelCache* const cache = new FingerModelCache;  // outlives every user
  return *cache;
}

void requireModelFile(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // A path that does not exist falls through to the "missing" error below; other failures, such as
  // denied access, keep their system error code.
  if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
    throw fs::filesystem_error("status", path, error);
  if (error || !fs::is_regular_file(status))
    throw std::runtime_error("Finger removal model missing: " + path.string());
}

FingerModelSession openFingerModel(const Environment& environment, const std::string& folder,
                                   const char* fileName, int intraOpThreads) {
  const fs::path path = fs::path(folder) / fileName;
  requireModelFile(path);
  FingerModelSession model{
      Session(environment, path, tavisk::onnx::quietSettingsWithoutSpinning(intraOpThreads)), {}};
  const size_t count = model.session.outputCount();
  for (size_t i = 0; i < count; ++i) model.outputNames.push_back(model.session.outputName(i));
  // A stop asked for while a session was opening takes effect here, before the next file is
  // opened.
  throwIfStopped();
  return model;
}

// Planar floats of an RGB8 image: (v / 255 - mean) / deviation per channel.
std::vector<float> normalisedPlanes(const cv::Mat& rgb) {
  static constexpr float kMean[3] = {0.485f, 0.456f, 0.406f};
  static constexpr float kDeviation[3] = {0.229f, 0.224f, 0.225f};
  const size_t plane = rgb.total();
  // Layout is all red values, then all green, then all blue. For a 384 x 384 picture a plane holds
  // 147456 values, so the green of the first pixel is at index 147456.
  std::vector<float> values(3 * plane);
  for (int y = 0; y < rgb.rows; ++y) {
    const uint8_t* row = rgb.ptr<uint8_t>(y);
    for (int x = 0; x < rgb.cols; ++x) {
      const size_t at = static_cast<size_t>(y) * rgb.cols + x;
      for (int c = 0; c < 3; ++c)
        values[c * plane + at] = (row[3 * x + c] / 255.0f - kMean[c]) / kDeviation[c];
    }
  }
  return values;
}

// The image scaled to fit the detector's side, rounded, at least one pixel.
cv::Size detectorPictureSize(cv::Size image) {
  // A 3000 x 2000 image has scale 0.128 and becomes 384 x 256. A 10000 x 10 strip would round to
  // height 0, which cv::resize rejects, hence the lower clamp.
  const double scale =
      static_cast<double>(kFingerDetectorSide) / std::max(image.width, image.height);
  return {std::clamp(finishing::roundEven(image.width * scale), 1, kFingerDetectorSide),
          std::clamp(finishing::roundEven(image.height * scale), 1, kFingerDetectorSide)};
}

}  // namespace

std::shared_ptr<const Models> loadFingerRemovalModels(const std::string& modelFolder) {
  tavisk::requireOnnxRuntime();
  FingerModelCache& cache = fingerModelCache();
  // Held until the models are open, so a second thread asking at the same time waits and then
  // finds them instead of opening them twice.
  std::lock_guard lock(cache.mutex);
  if (!cache.environment)
    cache.environment = tavisk::onnx::makeQuietEnvironment("book-finger-removal");
  throwIfStopped();
  // The key is compared as text: another spelling of the same folder counts as a different one and
  // loads again.
  if (cache.models && cache.key == modelFolder) return cache.models;
  const Environment& environment = *cache.environment;
  FingerModelSession detector = openFingerModel(environment, modelFolder, kFingerDetectorFile, 4);
  FingerModelSession encoder = openFingerModel(environment, modelFolder, kFingerEncoderFile, 2);
  FingerModelSession decoder = openFingerModel(environment, modelFolder, kFingerDecoderFile, 2);
  // Callers still holding the previous models keep them alive through their own reference;
  // replacing the pointer does not close sessions in use.
  cache.models = std::make_shared<const Models>(
      Models{cache.environment, std::move(detector), std::move(encoder), std::move(decoder)});
  cache.key = modelFolder;
  return cache.models;
}

std::vector<Tensor> runFingerModel(const FingerModelSession& model,
                                   std::span<const char* const> inputNames,
                                   std::span<const Tensor* const> inputs) {
  // These pointers borrow the strings in `model.outputNames`, so the model must stay alive and
  // unchanged during the run.
  std::vector<const char*> outputNames;
  for (const std::string& name : model.outputNames) outputNames.push_back(name.c_str());
  return tavisk::onnx::runPolled(model.session, inputNames, inputs, outputNames,
                                 [] { throwIfStopped(); });
}

Tensor makeFloatTensor(std::span<float> values, std::span<const int64_t> shape) {
  return Tensor::overFloats(values, shape);
}

cv::Mat fingerDetectorCanvas(const cv::Mat& rgb) {
  const cv::Size picture = detectorPictureSize(rgb.size());
  // The fill is close to the mean used in normalisedPlanes, so padding enters the network as
  // nearly zero: red 124 gives (0.486 - 0.485) / 0.229, about 0.006.
  cv::Mat canvas(kFingerDetectorSide, kFingerDetectorSide, CV_8UC3, cv::Scalar(124, 116, 104));
  // A view into the canvas. Its size and type already match the resize result, so cv::resize
  // writes into the canvas rather than allocating a new image.
  cv::Mat target = canvas(cv::Rect({0, 0}, picture));
  cv::resize(rgb, target, picture, 0, 0, cv::INTER_AREA);
  return canvas;
}

cv::Mat detectFingerProbability(const Models& models, const cv::Mat& rgb) {
  std::vector<float> planes = normalisedPlanes(fingerDetectorCanvas(rgb));
  const int64_t shape[] = {1, 3, kFingerDetectorSide, kFingerDetectorSide};
  const Tensor input = makeFloatTensor(planes, shape);
  const char* inputNames[] = {"image"};
  const Tensor* inputs[] = {&input};
  const std::vector<Tensor> outputs = runFingerModel(models.detector, inputNames, inputs);
  // The exact shape is checked because the loop below reads two full planes through raw pointers.
  const std::vector<int64_t> expected{1, 2, kFingerDetectorSide, kFingerDetectorSide};
  if (outputs.empty() || !outputs[0].info().isFloatTensor() || outputs[0].info().shape != expected)
    throw std::runtime_error("Incompatible finger detector output");
  const float* background = outputs[0].floatData();
  const float* finger = background + kFingerDetectorSide * kFingerDetectorSide;
  cv::Mat probability(kFingerDetectorSide, kFingerDetectorSide, CV_32F);
  auto* out = probability.ptr<float>();
  for (int i = 0; i < kFingerDetectorSide * kFingerDetectorSide; ++i) {
    // Two-class softmax written as a sigmoid of the difference: background 1 and finger 3 give d =
    // -2 and a probability of about 0.88. The clamp keeps std::exp within float range.
    const float d = std::clamp(background[i] - finger[i], -80.0f, 80.0f);
    out[i] = 1.0f / (1.0f + std::exp(d));
  }
  // The padding is cut off before scaling up. The size must come from the same function that
  // placed the picture on the canvas, or the map would be stretched.
  cv::Mat result;
  cv::resize(probability(cv::Rect({0, 0}, detectorPictureSize(rgb.size()))), result, rgb.size(), 0,
             0, cv::INTER_LINEAR);
  return result;
}

FingerImageEmbedding encodeFingerImage(const Models& models, const cv::Mat& rgb) {
  // A 3000 x 2000 image gets scale 0.3413 and is encoded as 1024 x 683. Images smaller than 1024
  // are enlarged.
  const double scale = static_cast<double>(kSamSide) / std::max(rgb.cols, rgb.rows);
  const cv::Size encoded(std::max(1, finishing::roundEven(rgb.cols * scale)),
                         std::max(1, finishing::roundEven(rgb.rows * scale)));
  cv::Mat resized, values;
  cv::resize(rgb, resized, encoded, 0, 0, cv::INTER_LINEAR);
  // Values stay in 0..255 and interleaved, unlike the detector's input. The freshly allocated
  // matrix is continuous, so the flat span below covers it exactly.
  resized.convertTo(values, CV_32FC3);
  const int64_t shape[] = {encoded.height, encoded.width, 3};
  const Tensor input =
      makeFloatTensor(std::span<float>(values.ptr<float>(), values.total() * 3), shape);
  const char* inputNames[] = {"input_image"};
  const Tensor* inputs[] = {&input};
  std::vector<Tensor> outputs = runFingerModel(models.encoder, inputNames, inputs);
  if (outputs.empty()) throw std::runtime_error("Finger encoder gave no embedding");
  return FingerImageEmbedding{std::move(outputs[0]), rgb.size(), encoded, scale};
}

cv::Mat decodeFingerMask(const Models& models, const FingerImageEmbedding& image,
                         const cv::Rect& box, cv::Point point) {
  const std::vector<std::string>& names = models.decoder.outputNames;
  // Looked up by name before the run, so the position of this output does not matter and an
  // unsuitable model fails without the cost of running it.
  const auto found = std::find(names.begin(), names.end(), "low_res_masks");
  if (found == names.end()) throw std::runtime_error("Finger decoder lacks low-resolution masks");
  const double l = image.scale;
  // Two box corners, the point and a filler point, all in pixels of the encoded picture. With
  // scale 0.3413 a box from x = 300 to 900 becomes about 102.4 to 307.2.
  std::vector<float> coords{static_cast<float>(box.x * l),
                            static_cast<float>(box.y * l),
                            static_cast<float>((box.x + box.width) * l),
                            static_cast<float>((box.y + box.height) * l),
                            static_cast<float>(point.x * l),
                            static_cast<float>(point.y * l),
                            0.0f,
                            0.0f};
  // SAM's prompt labels, in the order of the coordinates: 2 and 3 are the box's top-left and
  // bottom-right corners, 1 is a positive point and -1 marks padding.
  std::vector<float> labels{2.0f, 3.0f, 1.0f, -1.0f};
  std::vector<float> maskInput(kSamMaskSide * kSamMaskSide, 0.0f);
  // Zero tells the decoder to ignore `mask_input`, which must still be supplied.
  std::vector<float> hasMask{0.0f};
  // Height comes first here, unlike in cv::Size.
  std::vector<float> size{static_cast<float>(image.imageSize.height),
                          static_cast<float>(image.imageSize.width)};
  const int64_t coordsShape[] = {1, 4, 2}, labelsShape[] = {1, 4};
  const int64_t maskShape[] = {1, 1, kSamMaskSide, kSamMaskSide}, oneShape[] = {1},
                sizeShape[] = {2};
  const Tensor coordsTensor = makeFloatTensor(coords, coordsShape);
  const Tensor labelsTensor = makeFloatTensor(labels, labelsShape);
  const Tensor maskTensor = makeFloatTensor(maskInput, maskShape);
  const Tensor hasMaskTensor = makeFloatTensor(hasMask, oneShape);
  const Tensor sizeTensor = makeFloatTensor(size, sizeShape);
  const char* inputNames[] = {"image_embeddings", "point_coords",   "point_labels",
                              "mask_input",       "has_mask_input", "orig_im_size"};
  const Tensor* inputs[] = {&image.embedding, &coordsTensor,  &labelsTensor,
                            &maskTensor,      &hasMaskTensor, &sizeTensor};
  const std::vector<Tensor> outputs = runFingerModel(models.decoder, inputNames, inputs);
  // The index fits because runFingerModel asks for the outputs in the order of `outputNames`.
  const Tensor& masks = outputs.at(static_cast<size_t>(found - names.begin()));
  const tavisk::onnx::TensorInfo info = masks.info();
  if (!info.isFloatTensor() || info.shape.size() != 4 || info.shape[2] != kSamMaskSide ||
      info.shape[3] != kSamMaskSide || info.shape[0] < 1 || info.shape[1] < 1)
    throw std::runtime_error("Invalid finger decoder mask shape");
  // Wraps the first mask without copying, so `outputs` must outlive `low`. The const_cast serves
  // the constructor; the data is only read.
  const cv::Mat low(kSamMaskSide, kSamMaskSide, CV_32F, const_cast<float*>(masks.floatData()));
  cv::Mat full, result;
  // The mask covers the padded 1024 square, so it is scaled to that first, then the padding is cut
  // away: a 1024 x 683 picture uses the top 683 rows. Logits rather than a binary mask are
  // interpolated, which keeps the later border smooth.
  cv::resize(low, full, {kSamSide, kSamSide}, 0, 0, cv::INTER_LINEAR);
  cv::resize(full(cv::Rect({0, 0}, image.encodedSize)), result, image.imageSize, 0, 0,
             cv::INTER_LINEAR);
  return result;
}

}  // namespace detail

void releaseFingerRemovalModels() {
  detail::FingerModelCache& cache = detail::fingerModelCache();
  // A load holds this mutex throughout, so a release waits for it to finish and cannot leave the
  // cache half filled.
  std::lock_guard lock(cache.mutex);
  cache.models.reset();
  cache.key.clear();
  // Runs that still hold models keep their environment until they end.
  cache.environment.reset();
}

}  // namespace quendal::bookscan
