/*
 * Formats messages into a stack buffer and sends them to one process-wide callback, or to the
 * innermost hold of the calling thread while one exists. Held lines come back through
 * writeHeldLog, which takes the same route, so under an outer hold they are held again.
 */
#include "core/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace tavisk {
namespace {

// Plain pointer-sized values; atomics only so that a late change is never a torn read.
std::atomic<tavisk_log_callback> logCallback{nullptr};
std::atomic<void*> logUserData{nullptr};

thread_local ScopedLogHold* heldOnThisThread = nullptr;

void handOnLogLine(tavisk_log_callback callback, tavisk_log_level level, const char* module,
                   const char* text) {
  // The text may point into writeLog's stack buffer, so the hold keeps string copies.
  if (heldOnThisThread != nullptr) {
    heldOnThisThread->add({level, module, text});
    return;
  }
  callback(level, module, text, logUserData.load(std::memory_order_acquire));
}

}  // namespace

void setLogCallback(tavisk_log_callback callback, void* userData) {
  // User data goes first, so a thread that sees the new callback also sees its data.
  logUserData.store(userData, std::memory_order_release);
  logCallback.store(callback, std::memory_order_release);
}

void writeLog(tavisk_log_level level, const char* module, const char* format, ...) {
  const tavisk_log_callback callback = logCallback.load(std::memory_order_acquire);
  if (callback == nullptr) return;
  char line[1024];
  va_list args;
  va_start(args, format);
  const int written = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (written < 0) line[0] = '\0';
  handOnLogLine(callback, level, module, line);
}

ScopedLogHold::ScopedLogHold() : outer_(heldOnThisThread) { heldOnThisThread = this; }

// Holds must end in reverse order on the thread that made them; lines not taken are lost.
ScopedLogHold::~ScopedLogHold() { heldOnThisThread = outer_; }

void writeHeldLog(const std::vector<HeldLogLine>& lines) {
  const tavisk_log_callback callback = logCallback.load(std::memory_order_acquire);
  if (callback == nullptr) return;
  for (const HeldLogLine& line : lines) {
    handOnLogLine(callback, line.level, line.module.c_str(), line.text.c_str());
  }
}

}  // namespace tavisk
