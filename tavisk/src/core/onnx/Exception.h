#pragma once

// The error of every ONNX Runtime call made through the facade: the runtime's own message and
// error code, taken from its status object (which is released).

#include <stdexcept>
#include <string>

#include "core/onnx/OnnxRuntimeApi.h"

namespace tavisk::onnx {

class Exception : public std::runtime_error {
 public:
  Exception(const std::string& message, OrtErrorCode code)
      : std::runtime_error(message), errorCode(code) {}
  OrtErrorCode code() const { return errorCode; }

 private:
  OrtErrorCode errorCode;
};

// The loaded runtime's function table; raises Exception with the loader's status text (code
// ORT_FAIL) when the runtime is not available.
const OrtApi& ortApi();

// Raises Exception for a non-null status and releases it; null means success.
void checkStatus(OrtStatus* status);

}  // namespace tavisk::onnx
