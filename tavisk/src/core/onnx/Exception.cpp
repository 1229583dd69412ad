#include "core/onnx/Exception.h"

#include "core/onnx/OnnxRuntimeLoader.h"

namespace tavisk::onnx {

const OrtApi& ortApi() {
  std::string status;
  if (!ensureOnnxRuntime(status)) throw Exception(status, ORT_FAIL);
  return *onnxRuntimeApi();
}

void checkStatus(OrtStatus* status) {
  if (status == nullptr) return;
  const OrtApi& api = *onnxRuntimeApi();
  const OrtErrorCode code = api.GetErrorCode(status);
  const char* message = api.GetErrorMessage(status);
  std::string text = message != nullptr ? message : "";
  api.ReleaseStatus(status);
  throw Exception(text, code);
}

}  // namespace tavisk::onnx
