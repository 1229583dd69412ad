/*
 * Opens a model through the runtime's C function table, reports its inputs, outputs and metadata,
 * and runs it. The constructor checks the file, turns a SessionSettings into runtime options call
 * by call and keeps only the resulting session. Queries ask that session again each time, so no
 * answer is cached here. What the runtime allocates for a call is either copied and freed or
 * wrapped in an owning handle, and every status goes through checkStatus.
 */
#include "core/onnx/Session.h"

#include "core/onnx/Exception.h"
#include "core/onnx/ModelPathCheck.h"

namespace tavisk::onnx {
namespace {

using NameGetter = OrtStatus* (*)(const OrtSession*, size_t, OrtAllocator*, char**);
using TypeInfoGetter = OrtStatus* (*)(const OrtSession*, size_t, OrtTypeInfo**);

OrtAllocator* defaultAllocator() {
  OrtAllocator* allocator = nullptr;  // the runtime's own: never released
  checkStatus(ortApi().GetAllocatorWithDefaultOptions(&allocator));
  return allocator;
}

// Copies a string the runtime allocated with `allocator` and frees it; null reads empty.
std::string takeRuntimeString(OrtAllocator* allocator, char* text) {
  if (text == nullptr) return {};
  std::string result = text;
  checkStatus(ortApi().AllocatorFree(allocator, text));
  return result;
}

std::string readName(NameGetter getter, const OrtSession* session, size_t index) {
  OrtAllocator* allocator = defaultAllocator();
  char* name = nullptr;
  // The getter allocates the name with this allocator, so takeRuntimeString has to free it with
  // the same one.
  checkStatus(getter(session, index, allocator, &name));
  return takeRuntimeString(allocator, name);
}

// The result is a plain value: describeTensor copies the element type and shape out before
// ownedTypeInfo releases the description they are read from.
TensorInfo readTypeInfo(TypeInfoGetter getter, const OrtSession* session, size_t index) {
  const OrtApi& api = ortApi();
  OrtTypeInfo* typeInfo = nullptr;
  checkStatus(getter(session, index, &typeInfo));
  const TypeInfoHandle ownedTypeInfo(typeInfo);
  ONNXType type = ONNX_TYPE_UNKNOWN;
  checkStatus(api.GetOnnxTypeFromTypeInfo(typeInfo, &type));
  // Sequences, maps and other kinds have no single element type and shape, so only the kind is
  // reported and the cast to tensor info is left out.
  if (type != ONNX_TYPE_TENSOR)
    return TensorInfo{type, ONNX_TENSOR_ELEMENT_DATA_TYPE_UNDEFINED, {}};
  const OrtTensorTypeAndShapeInfo* tensorInfo = nullptr;  // lives as long as typeInfo
  checkStatus(api.CastTypeInfoToTensorInfo(typeInfo, &tensorInfo));
  return describeTensor(tensorInfo);
}

}  // namespace

SessionSettings sequentialSettingsWithoutSpinning(int intraOpThreads) {
  SessionSettings settings;
  settings.intraOpThreads = intraOpThreads;
  // Session entries are text on both sides; "0" turns spinning off, so idle worker threads block
  // instead of using CPU time while they wait.
  settings.configEntries = {{"session.intra_op.allow_spinning", "0"},
                            {"session.inter_op.allow_spinning", "0"}};
  settings.entriesAfterIntraOpThreads = true;
  settings.interOpThreads = 1;
  settings.executionMode = ORT_SEQUENTIAL;
  settings.optimization = ORT_ENABLE_ALL;
  return settings;
}

SessionSettings quietSettingsWithoutSpinning(int intraOpThreads) {
  SessionSettings settings = sequentialSettingsWithoutSpinning(intraOpThreads);
  // With 4 threads the calls now run intra-op 4, inter-op 1, then the two entries; the sequential
  // settings alone give intra-op 4, the entries, inter-op 1.
  settings.entriesAfterIntraOpThreads = false;
  settings.logSeverity = ORT_LOGGING_LEVEL_ERROR;
  return settings;
}

Session::Session(const Environment& environment, const std::filesystem::path& modelPath,
                 const SessionSettings& settings) {
  const ModelPathCheck check = checkModelFile(modelPath);
  if (!check.usable())
    throw Exception(unusableModelFileText(modelPath, check.reason), ORT_NO_SUCHFILE);
  const OrtApi& api = ortApi();
  OrtSessionOptions* options = nullptr;
  checkStatus(api.CreateSessionOptions(&options));
  // Owns the options from here on, so they are released on every way out of the constructor, a
  // throw from a later step included.
  const SessionOptionsHandle ownedOptions(options);
  // Called at exactly one of the two places below, chosen by entriesAfterIntraOpThreads, so no
  // entry is added twice.
  const auto addEntries = [&] {
    for (const auto& [key, value] : settings.configEntries)
      checkStatus(api.AddSessionConfigEntry(options, key.c_str(), value.c_str()));
  };
  checkStatus(api.SetIntraOpNumThreads(options, settings.intraOpThreads));
  if (settings.entriesAfterIntraOpThreads) addEntries();
  checkStatus(api.SetInterOpNumThreads(options, settings.interOpThreads));
  if (!settings.entriesAfterIntraOpThreads) addEntries();
  checkStatus(api.SetSessionExecutionMode(options, settings.executionMode));
  checkStatus(api.SetSessionGraphOptimizationLevel(options, settings.optimization));
  // A negative severity skips the call and leaves the runtime's default; 0 is a real level, the
  // most verbose one, and is passed on.
  if (settings.logSeverity >= 0)
    checkStatus(api.SetSessionLogSeverityLevel(options, settings.logSeverity));
  if (settings.disableCpuMemArena) checkStatus(api.DisableCpuMemArena(options));
  OrtSession* session = nullptr;
  checkStatus(api.CreateSession(environment.get(), modelPath.c_str(), options, &session));
  sessionHandle.reset(session);
}

// Valid indexes for inputName and inputInfo run from 0 to this count minus one.
size_t Session::inputCount() const {
  size_t count = 0;
  checkStatus(ortApi().SessionGetInputCount(sessionHandle.get(), &count));
  return count;
}

size_t Session::outputCount() const {
  size_t count = 0;
  checkStatus(ortApi().SessionGetOutputCount(sessionHandle.get(), &count));
  return count;
}

// The name getters for inputs and outputs share one signature, so readName serves both; the string
// returned is a copy and does not depend on the session.
std::string Session::inputName(size_t index) const {
  return readName(ortApi().SessionGetInputName, sessionHandle.get(), index);
}

std::string Session::outputName(size_t index) const {
  return readName(ortApi().SessionGetOutputName, sessionHandle.get(), index);
}

TensorInfo Session::inputInfo(size_t index) const {
  return readTypeInfo(ortApi().SessionGetInputTypeInfo, sessionHandle.get(), index);
}

TensorInfo Session::outputInfo(size_t index) const {
  return readTypeInfo(ortApi().SessionGetOutputTypeInfo, sessionHandle.get(), index);
}

// Ownership passes to the caller, who hands the pointer inside to findModelMetadata or
// lookupModelMetadata.
ModelMetadataHandle Session::modelMetadata() const {
  OrtModelMetadata* metadata = nullptr;
  checkStatus(ortApi().SessionGetModelMetadata(sessionHandle.get(), &metadata));
  return ModelMetadataHandle(metadata);
}

// An absent key and an empty value both come back as the empty string; use findModelMetadata where
// the two must differ.
std::string lookupModelMetadata(const OrtModelMetadata* metadata, const char* key) {
  return findModelMetadata(metadata, key).value_or(std::string());
}

std::optional<std::string> findModelMetadata(const OrtModelMetadata* metadata, const char* key) {
  OrtAllocator* allocator = defaultAllocator();
  char* value = nullptr;  // stays null when the key is absent
  checkStatus(ortApi().ModelMetadataLookupCustomMetadataMap(metadata, allocator, key, &value));
  // Must come before takeRuntimeString, which reads null as an empty string and would make an
  // absent key look like an empty value.
  if (value == nullptr) return std::nullopt;
  return takeRuntimeString(allocator, value);
}

std::vector<Tensor> Session::run(std::span<const char* const> inputNames,
                                 std::span<const Tensor* const> inputs,
                                 std::span<const char* const> outputNames,
                                 const RunOptions* options) {
  // Run takes one count for names and values, here the number of values. With two names and three
  // values it would read past the end of the names.
  if (inputNames.size() != inputs.size()) {
    throw Exception("input-names-and-values-differ-in-count", ORT_INVALID_ARGUMENT);
  }
  std::vector<const OrtValue*> inputValues;
  for (const Tensor* input : inputs) inputValues.push_back(input->get());
  // Null slots tell the runtime to allocate the outputs itself; slot i receives the value of
  // outputNames[i].
  std::vector<OrtValue*> outputValues(outputNames.size(), nullptr);
  checkStatus(ortApi().Run(sessionHandle.get(), options != nullptr ? options->get() : nullptr,
                           inputNames.data(), inputValues.data(), inputValues.size(),
                           outputNames.data(), outputNames.size(), outputValues.data()));
  std::vector<Tensor> outputs;
  // Each raw value gets its owner here and is then released together with its Tensor.
  for (OrtValue* value : outputValues) outputs.emplace_back(ValueHandle(value));
  return outputs;
}

}  // namespace tavisk::onnx
