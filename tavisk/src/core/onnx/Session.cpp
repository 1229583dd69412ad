#include "core/onnx/Session.h"

#include "core/onnx/Exception.h"

namespace tavisk::onnx {
namespace {

using NameGetter = OrtStatus* (*)(const OrtSession*, size_t, OrtAllocator*, char**);
using TypeInfoGetter = OrtStatus* (*)(const OrtSession*, size_t, OrtTypeInfo**);

std::string readName(NameGetter getter, const OrtSession* session, size_t index) {
  const OrtApi& api = ortApi();
  OrtAllocator* allocator = nullptr;  // the runtime's default one: never released
  checkStatus(api.GetAllocatorWithDefaultOptions(&allocator));
  char* name = nullptr;
  checkStatus(getter(session, index, allocator, &name));
  std::string result = name != nullptr ? name : "";
  checkStatus(api.AllocatorFree(allocator, name));
  return result;
}

TensorInfo readTypeInfo(TypeInfoGetter getter, const OrtSession* session, size_t index) {
  const OrtApi& api = ortApi();
  OrtTypeInfo* typeInfo = nullptr;
  checkStatus(getter(session, index, &typeInfo));
  const TypeInfoHandle ownedTypeInfo(typeInfo);
  ONNXType type = ONNX_TYPE_UNKNOWN;
  checkStatus(api.GetOnnxTypeFromTypeInfo(typeInfo, &type));
  if (type != ONNX_TYPE_TENSOR)
    return TensorInfo{type, ONNX_TENSOR_ELEMENT_DATA_TYPE_UNDEFINED, {}};
  const OrtTensorTypeAndShapeInfo* tensorInfo = nullptr;  // lives as long as typeInfo
  checkStatus(api.CastTypeInfoToTensorInfo(typeInfo, &tensorInfo));
  return describeTensor(tensorInfo);
}

}  // namespace

Session::Session(const Environment& environment, const std::filesystem::path& modelPath,
                 const SessionSettings& settings) {
  const OrtApi& api = ortApi();
  OrtSessionOptions* options = nullptr;
  checkStatus(api.CreateSessionOptions(&options));
  const SessionOptionsHandle ownedOptions(options);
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
  if (settings.logSeverity >= 0)
    checkStatus(api.SetSessionLogSeverityLevel(options, settings.logSeverity));
  OrtSession* session = nullptr;
  checkStatus(api.CreateSession(environment.get(), modelPath.c_str(), options, &session));
  sessionHandle.reset(session);
}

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

std::vector<Tensor> Session::run(std::span<const char* const> inputNames,
                                 std::span<const Tensor* const> inputs,
                                 std::span<const char* const> outputNames) {
  if (inputNames.size() != inputs.size()) {
    throw Exception("input-names-and-values-differ-in-count", ORT_INVALID_ARGUMENT);
  }
  std::vector<const OrtValue*> inputValues;
  for (const Tensor* input : inputs) inputValues.push_back(input->get());
  std::vector<OrtValue*> outputValues(outputNames.size(), nullptr);
  checkStatus(ortApi().Run(sessionHandle.get(), nullptr, inputNames.data(), inputValues.data(),
                           inputValues.size(), outputNames.data(), outputNames.size(),
                           outputValues.data()));
  std::vector<Tensor> outputs;
  for (OrtValue* value : outputValues) outputs.emplace_back(ValueHandle(value));
  return outputs;
}

}  // namespace tavisk::onnx
