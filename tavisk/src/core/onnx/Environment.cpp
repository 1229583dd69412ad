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

std::shared_ptr<const Environment> makeQuietEnvironment(const char* logId) {
  auto environment = std::make_shared<Environment>(ORT_LOGGING_LEVEL_ERROR, logId);
  environment->disableTelemetry();
  return environment;
}

}  // namespace tavisk::onnx
