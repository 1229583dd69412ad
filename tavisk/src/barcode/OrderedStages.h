#pragma once

// The further stages of a scan count only up to the first one that reads a code, in their
// fixed order. They are run ahead on several threads all the same; the first readable one in
// order is the scan's, and the stages after it stop as soon as it is known.

#include <functional>

namespace tavisk {

// Runs stage(0) .. stage(count - 1) on up to `workers` threads, the caller's included, starting
// them in index order; stage(i) returns whether it read a code. Once stage i has read (or
// thrown), no stage after i starts and the running ones' reads return nothing (ScopedReadStop),
// while every stage before i runs to its end. Returns the first stage in order that read, or
// count when none did; rethrows what a stage before it threw.
int runStagesInOrder(int count, int workers, const std::function<bool(int)>& stage);

// A forked child inherits the allocator as the fork left it: had another worker of the run been
// inside it (the address sanitizer's allocator, for one, has no fork handler), the child would
// wait for a lock nobody releases. So a worker forks only while every other worker of its run
// waits at a read point. Outside a run both are plain calls.

// Between two library reads: where a worker waits while another forks.
void passReadPoint();
// Runs `work`, which forks, once every other worker of this thread's run waits at a read point.
void runWithOtherWorkersHeld(const std::function<void()>& work);

// The processors this process may run on (its affinity and quota), at least 1.
int usableProcessors();

}  // namespace tavisk
