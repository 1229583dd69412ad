#include "core/onnx/Environment.h"

#include "core/onnx/Exception.h"

namespace tavisk::onnx {
namespace {

// The runtime keeps one environment a process, counted by its holders: when the last holder
// drops it while another thread makes one, the new one fails ("Only one instance of
// LoggingManager ..."). A first holder kept for the process's life means the count never falls
// to zero, so models loaded and released on workers never meet that teardown.
void holdTheProcessEnvironment(OrtLoggingLevel level, const char* logId) {
  static OrtEnv* const held = [&] {
    OrtEnv* env = nullptr;
    checkStatus(ortApi().CreateEnv(level, logId, &env));
    return env;
  }();
  (void)held;
}

}  // namespace

Environment::Environment(OrtLoggingLevel level, const char* logId) {
  holdTheProcessEnvironment(level, logId);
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
