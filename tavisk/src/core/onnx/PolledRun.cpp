#include "core/onnx/PolledRun.h"

#include <future>

#include "core/onnx/RunOptions.h"

namespace tavisk::onnx {

std::vector<Tensor> runPolled(Session& session, std::span<const char* const> inputNames,
                              std::span<const Tensor* const> inputs,
                              std::span<const char* const> outputNames,
                              const std::function<void()>& checkpoint) {
  RunOptions options;
  checkpoint();
  std::future<std::vector<Tensor>> task = std::async(
      std::launch::async, [&] { return session.run(inputNames, inputs, outputNames, &options); });
  try {
    while (task.wait_for(kRunPollInterval) != std::future_status::ready) checkpoint();
    std::vector<Tensor> outputs = task.get();
    checkpoint();
    return outputs;
  } catch (...) {
    options.setTerminate();
    // The run may still be reading the caller's buffers: wait for it and drop what it gives.
    if (task.valid()) {
      try {
        task.get();
      } catch (...) {
      }
    }
    throw;
  }
}

}  // namespace tavisk::onnx
