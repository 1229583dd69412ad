#include "ApplyPhase.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "ApplyGuard.h"
#include "ArchiveCache.h"
#include "HelperLog.h"
#include "InstallationMirror.h"
#include "ProgramLauncher.h"
#include "Sha256.h"
#include "TarExtractor.h"
#include "process/ProcessWaiter.h"

namespace tindrel {
namespace {

void sleepMs(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Fault-injection runs (TINDREL_STOP_AT_STAGE=<stage>) stop the helper at a stage boundary so
// that a test can kill it exactly there; without the variable this does nothing.
void stopHereWhenAsked(const char* stage) {
  const char* wanted = std::getenv("TINDREL_STOP_AT_STAGE");
  if (wanted && std::strcmp(wanted, stage) == 0) raise(SIGSTOP);
}

struct Descriptor {
  int value = -1;
  ~Descriptor() {
    if (value >= 0) close(value);
  }
};

int failWithoutChange(const HelperOptions& options, const char* message) {
  logMessage("%s", message);
  launchProgram(options.launch, "--update-failed");
  return 1;
}

}  // namespace

bool waitForProcessExit(pid_t pid, int seconds) {
  platform::process::ProcessWaiter waiter(pid);
  return !waiter.waitForExit(seconds * 1000);
}

int runApply(const HelperOptions& options, const ApplyTimings& timings) {
  logMessage("=== Apply mode ===");
  logMessage("Tar: %s", options.tar.c_str());
  logMessage("Target: %s", options.target.c_str());
  logMessage("Waiting for PID %ld to exit...", options.pid);
  if (options.pid > 0) {
    platform::process::ProcessWaiter waiter(static_cast<pid_t>(options.pid));
    if (!waiter.waitForExit(timings.exitWaitSeconds * 1000)) {
      logMessage("PID %ld still running after timeout, sending SIGKILL", options.pid);
      waiter.kill();
      waiter.waitForExit(timings.exitWaitSeconds * 1000);
    }
  }
  logMessage("Process exited, waiting %dms...", timings.settleMs);
  sleepMs(timings.settleMs);
  logMessage("Waiting extra %dms for device release...", timings.deviceReleaseMs);
  sleepMs(timings.deviceReleaseMs);

  // The archive sits in a folder the user can write: it is hashed and unpacked through one
  // open descriptor, so what is installed is what was checked.
  Descriptor archive{open(options.tar.c_str(), O_RDONLY | O_CLOEXEC)};
  if (archive.value < 0) return failWithoutChange(options, "ERROR: Cannot open the archive");
  if (!options.baselineSha256.empty()) {
    const auto expected = parseSha256Hex(options.baselineSha256);
    if (!expected) {
      return failWithoutChange(options,
                               "ERROR: Invalid --baseline-sha256 (64 hexadecimal digits expected)");
    }
    Sha256Digest actual{};
    if (!sha256Descriptor(archive.value, actual) || actual != *expected) {
      logMessage("Expected: %s", options.baselineSha256.c_str());
      logMessage("Actual:   %s", toHex(actual).c_str());
      return failWithoutChange(options, "ERROR: Archive SHA-256 mismatch");
    }
    logMessage("Archive SHA-256 OK");
  }

  ApplyGuard guard;
  if (!guard.start(options.backupDir, options.target, options.launch)) {
    logMessage("WARN: Cannot start the installation guardian");
  }
  guard.enter(ApplyGuard::Stage::BackingUp);
  stopHereWhenAsked("backup");
  logMessage("Backing up %s -> %s", options.target.c_str(), options.backupDir.c_str());
  std::string error;
  if (!backupTarget(options.target, options.backupDir, &error)) {
    guard.release();
    logMessage("  %s", error.c_str());
    return failWithoutChange(options, "ERROR: Backup failed");
  }
  logMessage("Backup OK");

  guard.enter(ApplyGuard::Stage::Installing);
  logMessage("Extracting tar directly to target: %s", options.target.c_str());
  const int status = extractTar(archive.value, options.target, [&](pid_t extractor) {
    guard.watchExtractor(extractor);
    stopHereWhenAsked("extract");
  });
  if (status != 0) {
    logMessage("ERROR: Untar direct failed");
    logMessage("Rolling back...");
    const bool restored = rollBack(options.backupDir, options.target, &error);
    guard.release();
    if (restored) {
      logMessage("Rolled back to previous version");
    } else {
      logMessage("ERROR: Roll-back failed: %s", error.c_str());
    }
    launchProgram(options.launch, "--update-failed");
    return 1;
  }
  logMessage("Untar direct OK");
  stopHereWhenAsked("preserve");

  namespace fs = std::filesystem;
  for (const char* name : {"unins000.exe", "unins000.dat"}) {
    std::error_code code;
    if (fs::copy_file(options.backupDir + "/" + name, options.target + "/" + name,
                      fs::copy_options::overwrite_existing, code)) {
      logMessage("Preserved: %s", name);
    }
  }

  stopHereWhenAsked("cache");
  if (!options.cacheDir.empty() && !options.newVersion.empty()) {
    cacheArchive(options.tar, options.cacheDir, options.newVersion);
  }

  stopHereWhenAsked("launch");
  guard.release();
  logMessage("Success! Launching new version: %s", options.launch.c_str());
  sleepMs(timings.launchDelayMs);
  launchProgram(options.launch, "--update-success");
  logMessage("=== Apply finished ===");
  return 0;
}

}  // namespace tindrel
