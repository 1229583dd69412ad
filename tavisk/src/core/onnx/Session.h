#pragma once

// One loaded model: its declared inputs and outputs, and runs on CPU tensors.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/onnx/Environment.h"
#include "core/onnx/RunOptions.h"
#include "core/onnx/Tensor.h"

namespace tavisk::onnx {

struct SessionSettings {
  int intraOpThreads = 0;  // 0: the runtime's default
  int interOpThreads = 0;
  ExecutionMode executionMode = ORT_SEQUENTIAL;
  GraphOptimizationLevel optimization = ORT_ENABLE_ALL;
  int logSeverity = -1;  // -1: the runtime's default
  std::vector<std::pair<std::string, std::string>> configEntries{};
  // Models set their options in their own order: the entries go right after the intra-op
  // threads, or else after the inter-op threads.
  bool entriesAfterIntraOpThreads = false;
  // Turned off last, after the optimisation level: each run then allocates from the system.
  bool disableCpuMemArena = false;
};

// A sequential CPU session whose idle threads do not spin: `intraOpThreads` threads, the two
// no-spinning entries right after them, one inter-op thread, every graph optimisation.
SessionSettings sequentialSettingsWithoutSpinning(int intraOpThreads);
// The same with the two entries after the inter-op thread and only errors logged: the models a
// process-wide cache keeps.
SessionSettings quietSettingsWithoutSpinning(int intraOpThreads);

class Session {
 public:
  // A path that is no regular, readable file is refused before the runtime opens it: Exception
  // with ORT_NO_SUCHFILE and the text of unusableModelFileText.
  Session(const Environment& environment, const std::filesystem::path& modelPath,
          const SessionSettings& settings);

  size_t inputCount() const;
  size_t outputCount() const;
  std::string inputName(size_t index) const;
  std::string outputName(size_t index) const;
  TensorInfo inputInfo(size_t index) const;
  TensorInfo outputInfo(size_t index) const;
  // The model's metadata (producer, custom keys), read once and looked up by key.
  ModelMetadataHandle modelMetadata() const;

  // Runs with the named inputs and returns the named outputs, in the order asked; `options`
  // (may be null) lets another thread terminate the run.
  std::vector<Tensor> run(std::span<const char* const> inputNames,
                          std::span<const Tensor* const> inputs,
                          std::span<const char* const> outputNames,
                          const RunOptions* options = nullptr);

 private:
  SessionHandle sessionHandle;
};

// The value of a custom metadata key of the model, or the empty string when it has none.
std::string lookupModelMetadata(const OrtModelMetadata* metadata, const char* key);
// The same value, but nothing when the model lacks the key: an empty value is still a value.
std::optional<std::string> findModelMetadata(const OrtModelMetadata* metadata, const char* key);

}  // namespace tavisk::onnx
