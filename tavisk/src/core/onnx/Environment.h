#pragma once

#include <memory>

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

// An environment that logs errors only and sends no telemetry: what a process-wide model cache
// makes its sessions in.
std::shared_ptr<const Environment> makeQuietEnvironment(const char* logId);

}  // namespace tavisk::onnx
