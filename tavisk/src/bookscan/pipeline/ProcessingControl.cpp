/*
 * Keeps one stop-and-progress record per thread: a cancel flag, a deadline and a progress
 * callback. Installing saves the record in force on a thread-local stack and removing pops it, so
 * installs and removes must pair up on the same thread. Processing code polls the record, and a
 * set flag or a passed deadline surfaces as a ProcessingStopped exception. The two scope classes
 * swap a thread-local value and put the old one back on destruction, so their lifetimes must nest.
 */
#include "bookscan/pipeline/ProcessingControl.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace quendal::bookscan {
namespace {

thread_local ProcessingControl tCurrentControl;
thread_local std::vector<ProcessingControl> tSavedControls;
thread_local bool tInDetection = false;

}  // namespace

ProcessingControl& currentProcessingControl() { return tCurrentControl; }

int64_t steadyNowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void installProcessingControl(const uint8_t* cancelFlag, int32_t timeLimitMs,
                              qd_bookscan_progress_callback progress, void* user) {
  const ProcessingControl enclosing = tCurrentControl;
  tSavedControls.push_back(enclosing);
  ProcessingControl control;
  control.cancelFlag = cancelFlag;
  control.progress = progress;
  control.user = user;
  // Widened to 64 bits before multiplying: 5000 ms is 5,000,000,000 ns, beyond int32_t. Zero or a
  // negative limit sets no deadline of its own.
  control.deadline =
      steadyNowNanoseconds() + static_cast<int64_t>(std::max(timeLimitMs, 0)) * 1000000;
  control.hasDeadline = timeLimitMs > 0;
  // With 2 s left on the enclosing deadline, a new limit of 5000 ms or 0 still ends at 2 s, while
  // 1000 ms applies as given.
  if (enclosing.hasDeadline && (!control.hasDeadline || control.deadline > enclosing.deadline)) {
    control.deadline = enclosing.deadline;
    control.hasDeadline = true;
  }
  tCurrentControl = control;
}

void removeProcessingControl() {
  if (tSavedControls.empty()) {
    tCurrentControl = ProcessingControl{};
    return;
  }
  tCurrentControl = tSavedControls.back();
  tSavedControls.pop_back();
}

void throwIfStopped() {
  const ProcessingControl& control = tCurrentControl;
  // The byte is written by the caller's thread: read it afresh each time, no ordering needed.
  if (control.cancelFlag != nullptr && __atomic_load_n(control.cancelFlag, __ATOMIC_RELAXED) != 0)
    throw ProcessingStopped(kCancelledMessage);
  // Tested after the flag, so a run that is both cancelled and late reports the cancel.
  if (control.hasDeadline && steadyNowNanoseconds() >= control.deadline)
    throw ProcessingStopped(kTimeLimitMessage);
}

void reportStage(const char* name) {
  throwIfStopped();
  const ProcessingControl& control = tCurrentControl;
  if (control.progress != nullptr) control.progress(name, control.user);
  // Checked again because the callback may have set the cancel flag or used up the remaining time.
  throwIfStopped();
}

ScopedProcessingControl::ScopedProcessingControl(const ProcessingControl& control)
    : previous(tCurrentControl) {
  tCurrentControl = control;
}

ScopedProcessingControl::~ScopedProcessingControl() { tCurrentControl = previous; }

bool inDetection() { return tInDetection; }

InDetectionScope::InDetectionScope(bool value) : previous(tInDetection) { tInDetection = value; }

InDetectionScope::~InDetectionScope() { tInDetection = previous; }

}  // namespace quendal::bookscan

extern "C" {

TAVISK_API void qd_bookscan_set_control(const uint8_t* cancel, int32_t time_limit_ms,
                                        qd_bookscan_progress_callback progress, void* user) {
  try {
    quendal::bookscan::installProcessingControl(cancel, time_limit_ms, progress, user);
  } catch (...) {
    // Only the saved-control stack can fail to grow; the record in force then stays as it was.
  }
}

TAVISK_API void qd_bookscan_clear_control(void) { quendal::bookscan::removeProcessingControl(); }

}  // extern "C"
