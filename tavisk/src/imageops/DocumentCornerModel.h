#pragma once

// The document-corner heatmap model ("DocAligner"): which file is used, the one session of the
// process and its cache, the schema check, and one inference with the decoding of its maps.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <opencv2/core.hpp>
#include <optional>
#include <span>
#include <string>

#include "core/onnx/Environment.h"
#include "core/onnx/Session.h"
#include "imageops/DocumentCornerAttempt.h"

namespace tavisk {

inline constexpr const char kDocumentModelFolder[] = "document-models";
inline constexpr const char kDefaultDocumentModel[] = "fastvit_sa24_h_e_bifpn_256_fp32.onnx";
inline constexpr const char kDocumentModelReady[] = "CPU-heatmap-model-ready";

// TAVISK_DOCALIGNER_MODEL (made absolute) when set, else the first existing default model
// under "document-models" in the data folder, the SDK library's folder and the program's
// folder; with none existing the first candidate (empty without any base folder).
std::filesystem::path resolveDocumentCornerModelPath();
// The same search over the given base folders (empty ones skipped).
std::filesystem::path firstDocumentModelCandidate(std::span<const std::filesystem::path> bases);

// The expected digest of a known model file name, or "unverified-override".
std::string documentCornerModelDigest(const std::filesystem::path& modelPath);

// Each dimension in decimal followed by a comma: "1,3,256,256,".
std::string describeTensorShape(std::span<const int64_t> shape);

class DocumentCornerModel {
 public:
  static DocumentCornerModel& instance();

  // Guards everything below; held by every caller of ensureSession and through each run.
  std::mutex& mutex() { return sessionMutex; }

  // Loads (or keeps) the session for the file; the outcome is cached by path and last write
  // time, failures included. The caller holds the mutex.
  bool ensureSession(const std::filesystem::path& modelPath);
  const std::string& status() const { return statusText; }
  onnx::Session* session() { return modelSession.get(); }

 private:
  DocumentCornerModel() = default;
  // The schema failure text, or nothing when the session fits the contract.
  std::optional<std::string> checkSchema() const;

  std::mutex sessionMutex;
  std::optional<onnx::Environment> runtimeEnvironment;  // created once, kept for the process
  std::unique_ptr<onnx::Session> modelSession;
  std::filesystem::path loadedModelPath;
  int64_t modelWriteTime = 0;  // 0 when the file was missing
  std::string statusText;
};

// Resolves the path and ensures the session under the mutex; false with the status (or the
// error's message) when the model cannot be used.
bool probeDocumentCornerModel(std::string& status);

// One inference on an 8-bit BGR image, corners in its pixels.
DocumentCornerAttempt inferDocumentCorners(const cv::Mat& source);

}  // namespace tavisk
