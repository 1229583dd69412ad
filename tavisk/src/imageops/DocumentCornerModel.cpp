#include "imageops/DocumentCornerModel.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <opencv2/imgproc.hpp>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "core/DataDirectory.h"
#include "core/ElapsedTime.h"
#include "core/Log.h"
#include "core/ProgramFolders.h"
#include "core/onnx/OnnxRuntimeLoader.h"
#include "imageops/HeatmapDecoding.h"

namespace tavisk {
namespace {

namespace fs = std::filesystem;

constexpr int kInputSide = 256;
constexpr const char kInputName[] = "img";
constexpr const char kOutputName[] = "heatmap";

// This build ships no document-corner model, so no file of a known name has a digest to expect.
constexpr const char kUnshippedAsset[] = "unshipped-model-asset";
struct KnownModel {
  const char* fileName;
  const char* expectedSha256;
};
constexpr KnownModel kKnownModels[] = {
    {kDefaultDocumentModel, kUnshippedAsset},
    {"fastvit_t8_h_e_bifpn_256_fp32.onnx", kUnshippedAsset},
    {"lcnet100_h_e_bifpn_256_fp32.onnx", kUnshippedAsset},
};

// Errors that only mean "no such file here": the candidate is skipped.
bool meansMissing(const std::error_code& error) {
  return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory ||
         error == std::errc::filename_too_long || error == std::errc::invalid_argument;
}

bool isRegularFile(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error && !meansMissing(error)) throw fs::filesystem_error("status", path, error);
  return !error && fs::is_regular_file(status);
}

bool fileExists(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error && !meansMissing(error)) throw fs::filesystem_error("status", path, error);
  return !error && fs::exists(status);
}

int64_t lastWriteTime(const fs::path& path) {
  std::error_code error;
  const fs::file_time_type time = fs::last_write_time(path, error);
  if (error) throw fs::filesystem_error("last_write_time", path, error);
  return static_cast<int64_t>(time.time_since_epoch().count());
}

bool isBatchOne(int64_t dimension) { return dimension == 1 || dimension == -1; }

bool inputFits(const onnx::TensorInfo& info) {
  const std::vector<int64_t>& s = info.shape;
  return info.isFloatTensor() && s.size() == 4 && isBatchOne(s[0]) && s[1] == 3 &&
         s[2] == kInputSide && s[3] == kInputSide;
}

bool outputFits(const onnx::TensorInfo& info) {
  const std::vector<int64_t>& s = info.shape;
  auto side = [](int64_t d) { return d == kHeatmapSide || d == -1; };
  return info.isFloatTensor() && s.size() == 4 && isBatchOne(s[0]) && s[1] == 4 && side(s[2]) &&
         side(s[3]);
}

// Planar B, G, R of the image resized to 256 x 256, each value / 255.
cv::Mat planarInput(const cv::Mat& source) {
  cv::Mat resized;
  cv::resize(source, resized, cv::Size(kInputSide, kInputSide), 0, 0, cv::INTER_LINEAR);
  cv::Mat planes(3 * kInputSide, kInputSide, CV_32F);  // OpenCV aligns its buffers
  std::vector<cv::Mat> channels;
  cv::split(resized, channels);
  for (int c = 0; c < 3; ++c) {
    channels[c].convertTo(planes.rowRange(c * kInputSide, (c + 1) * kInputSide), CV_32F,
                          1.0 / 255.0);
  }
  return planes;
}

void runInference(onnx::Session& session, const cv::Mat& source, DocumentCornerAttempt& attempt) {
  cv::Mat planes = planarInput(source);
  const int64_t inputShape[] = {1, 3, kInputSide, kInputSide};
  const onnx::Tensor input =
      onnx::Tensor::overFloats(std::span<float>(planes.ptr<float>(), planes.total()), inputShape);
  const char* inputNames[] = {kInputName};
  const onnx::Tensor* inputs[] = {&input};
  const char* outputNames[] = {kOutputName};
  const auto runStart = std::chrono::steady_clock::now();
  const std::vector<onnx::Tensor> outputs = session.run(inputNames, inputs, outputNames);
  attempt.inferenceMs = millisecondsSince(runStart);
  attempt.modelInferred = true;
  attempt.modelCalls = 1;

  const onnx::TensorInfo info = outputs.at(0).info();
  if (!info.isFloatTensor() ||
      info.shape != std::vector<int64_t>{1, 4, kHeatmapSide, kHeatmapSide}) {
    throw std::runtime_error("runtime-heatmap-schema-mismatch");
  }
  const auto decodeStart = std::chrono::steady_clock::now();
  decodeCornerHeatmaps(outputs[0].floatData(), source.size(), attempt);
  attempt.postprocessMs = millisecondsSince(decodeStart);
  attempt.quad = attempt.heatmapCorners;
  attempt.reason = attempt.missingChannels == 0 ? kFourCornersFound
                                                : "missing-or-tied-corner-channels-mask-" +
                                                      std::to_string(attempt.missingChannels);
}

}  // namespace

fs::path firstDocumentModelCandidate(std::span<const fs::path> bases) {
  fs::path first;
  for (const fs::path& base : bases) {
    if (base.empty()) continue;
    const fs::path candidate = base / kDocumentModelFolder / kDefaultDocumentModel;
    if (first.empty()) first = candidate;
    if (isRegularFile(candidate)) return candidate;
  }
  return first;
}

fs::path resolveDocumentCornerModelPath() {
  const char* override = std::getenv("TAVISK_DOCALIGNER_MODEL");
  // The full path name: absolute, with "." and ".." steps resolved as written.
  if (override != nullptr && *override != '\0') {
    return fs::absolute(fs::path(override)).lexically_normal();
  }
  const fs::path bases[] = {fs::path(dataDirectory()), tavisk::moduleDirectory(),
                            tavisk::executableDirectory()};
  return firstDocumentModelCandidate(bases);
}

std::string documentCornerModelDigest(const fs::path& modelPath) {
  const std::string name = modelPath.filename().string();
  for (const KnownModel& model : kKnownModels) {
    if (name == model.fileName) return model.expectedSha256;
  }
  return "unverified-override";
}

std::string describeTensorShape(std::span<const int64_t> shape) {
  std::string text;
  for (int64_t dimension : shape) text += std::to_string(dimension) + ",";
  return text;
}

DocumentCornerModel& DocumentCornerModel::instance() {
  static DocumentCornerModel model;
  return model;
}

std::optional<std::string> DocumentCornerModel::checkSchema() const {
  if (modelSession->inputCount() != 1 || modelSession->outputCount() != 1) {
    return "expected-one-img-input-and-one-heatmap-output";
  }
  const std::string inputName = modelSession->inputName(0);
  const std::string outputName = modelSession->outputName(0);
  const onnx::TensorInfo input = modelSession->inputInfo(0);
  const onnx::TensorInfo output = modelSession->outputInfo(0);
  if (inputName == kInputName && outputName == kOutputName && inputFits(input) &&
      outputFits(output)) {
    return std::nullopt;
  }
  return "unsupported-DocAligner-heatmap-model-schema:input=" + inputName + ":" +
         describeTensorShape(input.shape) + ":output=" + outputName + ":" +
         describeTensorShape(output.shape);
}

bool DocumentCornerModel::ensureSession(const fs::path& modelPath) {
  const bool present = !modelPath.empty() && fileExists(modelPath);
  const int64_t time = present ? lastWriteTime(modelPath) : 0;
  if (modelPath == loadedModelPath && time == modelWriteTime && !statusText.empty()) {
    return modelSession != nullptr;
  }
  modelSession.reset();
  loadedModelPath = modelPath;
  modelWriteTime = time;

  std::string failure;
  if (!present) {
    failure = "model-file-missing";
  } else if (!ensureOnnxRuntime(statusText)) {
    failure = statusText;
  } else {
    try {
      if (!runtimeEnvironment)
        runtimeEnvironment.emplace(ORT_LOGGING_LEVEL_WARNING, "quendal-docaligner");
      runtimeEnvironment->disableTelemetry();
      modelSession = std::make_unique<onnx::Session>(
          *runtimeEnvironment, modelPath,
          onnx::SessionSettings{2, 1, ORT_SEQUENTIAL, ORT_ENABLE_ALL});
      if (std::optional<std::string> schemaFailure = checkSchema()) failure = *schemaFailure;
    } catch (const std::exception& error) {  // the runtime's message, or an allocation failure
      failure = error.what();
    }
  }
  if (failure.empty()) {
    statusText = kDocumentModelReady;
    const std::vector<int64_t> shape = modelSession->outputInfo(0).shape;
    writeLog(TAVISK_LOG_INFO, "DocAligner",
             "model_loaded=1 provider=CPU input=img:1x3x256x256 output=heatmap:1x4x%lldx%lld "
             "model_path=%s expected_asset_sha256=%s",
             static_cast<long long>(shape[2]), static_cast<long long>(shape[3]), modelPath.c_str(),
             documentCornerModelDigest(modelPath).c_str());
    return true;
  }
  modelSession.reset();
  statusText = failure;
  writeLog(TAVISK_LOG_WARN, "DocAligner", "model_loaded=0 provider=CPU model_path=%s reason=%s",
           modelPath.c_str(), failure.c_str());
  return false;
}

bool probeDocumentCornerModel(std::string& status) {
  DocumentCornerModel& model = DocumentCornerModel::instance();
  std::lock_guard lock(model.mutex());
  try {
    const bool ready = model.ensureSession(resolveDocumentCornerModelPath());
    status = model.status();
    return ready;
  } catch (const std::exception& error) {
    status = error.what();
    return false;
  }
}

DocumentCornerAttempt inferDocumentCorners(const cv::Mat& source) {
  DocumentCornerAttempt attempt;
  try {
    const fs::path modelPath = resolveDocumentCornerModelPath();
    attempt.modelPath = modelPath.string();
    if (source.empty() || source.type() != CV_8UC3) {
      attempt.reason = "expected-nonempty-BGR8-source";
      return attempt;
    }
    DocumentCornerModel& model = DocumentCornerModel::instance();
    std::lock_guard lock(model.mutex());
    if (!model.ensureSession(modelPath)) {
      attempt.reason = model.status();
      return attempt;
    }
    runInference(*model.session(), source, attempt);
  } catch (const std::exception& error) {
    attempt.runtimeFailed = true;
    attempt.reason = error.what();
  }
  return attempt;
}

}  // namespace tavisk
