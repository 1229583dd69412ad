/*
 * Forks a child that waits on a pipe and learns from it how the parent ended. The parent sends
 * lines through `send`: 'T' with a process id names the unpacking process, 'D' releases the child.
 * If the pipe closes without a 'D', the child kills the unpacker, restores the previous tree and
 * launches it. `release` closes the channel, so nothing can be sent after it; without a started
 * guard, sending does nothing.
 */
#include "ApplyGuard.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <utility>

#include "HelperLog.h"
#include "ProgramLauncher.h"
#include "files/FileAccess.h"
#include "process/ProcessWaiter.h"

namespace tindrel {
namespace {

constexpr char kReleased = 'D';
constexpr char kExtractor = 'T';

// Reads the helper's messages until its end of the channel closes; then acts unless released.
[[noreturn]] void guard(int channel, StagedInstallation installation, const std::string& launch) {
  setsid();
  bool released = false;
  std::optional<platform::process::ProcessWaiter> extractor;
  std::string pending;
  char buffer[256];
  for (;;) {
    const ssize_t count = platform::files::readSome(channel, buffer, sizeof buffer);
    if (count <= 0) break;
    pending.append(buffer, static_cast<std::size_t>(count));
    // One read may bring part of a line or several lines. "T12" followed by "34\nD\n" yields the
    // messages "T1234" and "D"; an unfinished line stays in `pending`.
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;
         pending.erase(0, end + 1)) {
      const std::string message = pending.substr(0, end);
      if (message.empty()) continue;
      if (message[0] == kExtractor) {
        extractor.emplace(static_cast<pid_t>(std::atol(message.c_str() + 1)));
      } else if (message[0] == kReleased) {
        released = true;
      }
    }
  }
  if (released) _exit(0);

  logMessage("ERROR: Update helper ended during the update; restoring the previous version");
  if (extractor) {
    // The wait makes sure that the unpacker no longer writes into the tree while it is being
    // restored and removed.
    extractor->kill();
    extractor->waitForExit(-1);
  }
  std::string error;
  if (installation.restorePrevious(&error)) {
    // Only after a successful restore, as the staged tree may hold the previous installation once
    // the swap is done.
    installation.discard();
    logMessage("Rolled back to previous version");
  } else {
    logMessage("ERROR: Roll-back failed: %s", error.c_str());
  }
  launchProgram(launch, "--update-failed");
  closeLog();
  _exit(1);
}

}  // namespace

bool ApplyGuard::start(const StagedInstallation& installation, const std::string& launch) {
  platform::files::FileDescriptor readEnd;
  platform::files::FileDescriptor writeEnd;
  if (!platform::files::createPipe(readEnd, writeEnd)) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // While the child held its own copy of the write end, its read would never see the end of the
    // pipe.
    writeEnd.close();
    guard(readEnd.release(), installation, launch);
  }
  channel_ = std::move(writeEnd);
  pid_ = child;
  return true;
}

void ApplyGuard::send(const std::string& message) {
  if (!channel_.valid()) return;
  const std::string line = message + "\n";
  platform::files::writeAll(channel_.get(), line.data(), line.size());
}

void ApplyGuard::watchExtractor(pid_t extractor) {
  send(std::string(1, kExtractor) + std::to_string(extractor));
}

void ApplyGuard::release() {
  send(std::string(1, kReleased));
  channel_.close();
}

}  // namespace tindrel
