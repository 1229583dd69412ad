#pragma once

#include "core/onnx/Handle.h"

namespace tavisk::onnx {

// The runtime's environment: logging level and id; sessions are created in one.
class Environment {
 public:
  Environment(OrtLoggingLevel level, const char* logId);

  void disableTelemetry();
  const OrtEnv* get() const { return envHandle.get(); }

 private:
  EnvHandle envHandle;
};

}  // namespace tavisk::onnx
