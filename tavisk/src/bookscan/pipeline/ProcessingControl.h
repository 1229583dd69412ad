#pragma once

// The per-thread run control of book processing: every stage checks it at its checkpoints and
// reports its stage boundaries through it, so a cancel or a time limit stops the whole run.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "tavisk/tavisk_bookscan_control.h"

namespace quendal::bookscan {

// The only way a stop is signalled; it carries its message and nothing else.
class TAVISK_API ProcessingStopped : public std::runtime_error {
 public:
  explicit ProcessingStopped(const std::string& message) : std::runtime_error(message) {}
};

inline constexpr const char* kCancelledMessage = "Book processing cancelled";
inline constexpr const char* kTimeLimitMessage = "Book processing time limit exceeded";

// Copied and restored as a whole.
struct ProcessingControl {
  const uint8_t* cancelFlag = nullptr;  // caller-owned, only read
  int64_t deadline = 0;                 // steady clock, nanoseconds
  qd_bookscan_progress_callback progress = nullptr;
  void* user = nullptr;
  bool hasDeadline = false;
};

// The calling thread's record (all zero on a fresh thread).
ProcessingControl& currentProcessingControl();
int64_t steadyNowNanoseconds();

// Pushes the current record and installs a new one; an enclosing earlier deadline wins.
void installProcessingControl(const uint8_t* cancelFlag, int32_t timeLimitMs,
                              qd_bookscan_progress_callback progress, void* user);
// Pops the saved record back, or zeroes the record when nothing was saved.
void removeProcessingControl();

void throwIfStopped();
void reportStage(const char* name);

// Puts a record in force on this thread for its lifetime (workers and tasks), then restores
// what was there; it never touches the saved-control stack.
class ScopedProcessingControl {
 public:
  explicit ScopedProcessingControl(const ProcessingControl& control);
  ~ScopedProcessingControl();
  ScopedProcessingControl(const ScopedProcessingControl&) = delete;
  ScopedProcessingControl& operator=(const ScopedProcessingControl&) = delete;

 private:
  ProcessingControl previous;
};

// Whether a detection runs on this thread; page-geometry preparation only proposes automatic
// source repairs then. Not copied into workers or tasks.
bool inDetection();

// Sets the in-detection flag for its lifetime and puts the previous value back.
class InDetectionScope {
 public:
  explicit InDetectionScope(bool value);
  ~InDetectionScope();
  InDetectionScope(const InDetectionScope&) = delete;
  InDetectionScope& operator=(const InDetectionScope&) = delete;

 private:
  bool previous;
};

}  // namespace quendal::bookscan
