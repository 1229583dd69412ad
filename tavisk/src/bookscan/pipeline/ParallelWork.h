#pragma once

// Parallel loops and background tasks that carry the caller's run control (cancel flag and
// deadline, never its progress callback) into every thread that works for one call.

#include <functional>
#include <future>

namespace quendal::bookscan {

// Runs body(0) .. body(count - 1) on up to maxWorkers threads, the caller's included. The first
// exception of any body stops the handing out of indices and is rethrown after every join.
void parallelFor(int count, const std::function<void(int)>& body, int maxWorkers);

// The same for independent items whose results a caller then reduces in index order: every index
// runs, and after every join the exception of the lowest failing index is rethrown, as a loop in
// index order would have thrown it. A stop still ends the loop at once.
void parallelForInOrder(int count, const std::function<void(int)>& body, int maxWorkers);

// The cores this process may run on (its affinity and quota), at least 1.
int usableCores();

// Starts `task` on another thread under a copy of the caller's control; get() rethrows what the
// task threw. Throws ProcessingStopped (and starts nothing) when the caller is already stopped.
std::future<void> launchAsync(std::function<void()> task);

}  // namespace quendal::bookscan
