#include "core/onnx/Environment.h"

#include "core/onnx/Exception.h"

namespace tavisk::onnx {

Environment::Environment(OrtLoggingLevel level, const char* logId) {
  OrtEnv* env = nullptr;
  checkStatus(ortApi().CreateEnv(level, logId, &env));
  envHandle.reset(env);
}

void Environment::disableTelemetry() {
  checkStatus(ortApi().DisableTelemetryEvents(envHandle.get()));
}

}  // namespace tavisk::onnx
