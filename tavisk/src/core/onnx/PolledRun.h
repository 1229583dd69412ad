#pragma once

// A session run made on a worker task while the calling thread waits in short steps and calls
// its own checkpoint after every step. A checkpoint that throws (a stop request) terminates the
// run; the call returns only after the run has ended, so no worker outlives its inputs.

#include <chrono>
#include <functional>
#include <span>
#include <vector>

#include "core/onnx/Session.h"

namespace tavisk::onnx {

inline constexpr std::chrono::milliseconds kRunPollInterval{15};

// `checkpoint` runs on the calling thread: once before the run starts, after every wait step in
// which the run has not finished, and once after it finished. The first exception leaves the
// call; an error of the terminated run is then discarded.
std::vector<Tensor> runPolled(Session& session, std::span<const char* const> inputNames,
                              std::span<const Tensor* const> inputs,
                              std::span<const char* const> outputNames,
                              const std::function<void()>& checkpoint);

}  // namespace tavisk::onnx
