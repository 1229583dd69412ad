#pragma once

// Runs a piece of work in a forked child, so that a library aborting the process on its own
// assertion ends only the child. The child hands its answer back as bytes through a pipe.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace platform::process {

// The bytes `work` returned in the child; nothing when the child could not be started, died
// by a signal, exited otherwise than normally or ran past `limit` (it is then killed).
std::optional<std::string> runIsolated(const std::function<std::string()>& work,
                                       std::chrono::milliseconds limit);

}  // namespace platform::process
