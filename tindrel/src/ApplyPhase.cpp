/*
 * Runs the update as one sequence in which each failure has its own way back. Until the backup is
 * made, a failure discards the staging folder and starts the untouched installation; from the
 * unpacking on, `rollBack` restores the previous tree first. The checked private copy of the
 * archive is what gets inspected and unpacked. An ApplyGuard covers the stretch from the backup to
 * the launch and has to be released on every way out, or it would act once the helper exits.
 */
#include "ApplyPhase.h"

#include <chrono>
#include <thread>

#include "ApplyGuard.h"
#include "ArchiveCache.h"
#include "ArchiveInspector.h"
#include "HelperLog.h"
#include "InstallationMirror.h"
#include "PrivateArchiveCopy.h"
#include "ProgramLauncher.h"
#include "Sha256.h"
#include "StagedInstallation.h"
#include "TarExtractor.h"
#include "files/FileAccess.h"
#include "process/ProcessWaiter.h"

namespace tindrel {
namespace {

void sleepMs(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// For failures that leave the installation as it was: the present version is started again and
// told that the update failed.
int failWithoutChange(const HelperOptions& options, const std::string& message) {
  logMessage("%s", message.c_str());
  launchProgram(options.launch, "--update-failed");
  return 1;
}

}  // namespace

bool waitForProcessExit(pid_t pid, int seconds) {
  platform::process::ProcessWaiter waiter(pid);
  // `waitForExit` tells whether the process ended within the milliseconds given, hence the
  // negation.
  return !waiter.waitForExit(seconds * 1000);
}

int runApply(const HelperOptions& options, const ApplyTimings& timings, const ApplyHook& hook) {
  logMessage("=== Apply mode ===");
  logMessage("Tar: %s", options.tar.c_str());
  logMessage("Target: %s", options.target.c_str());
  logMessage("Waiting for PID %ld to exit...", options.pid);
  // A process id of zero or below means that there is nothing to wait for.
  if (options.pid > 0) {
    platform::process::ProcessWaiter waiter(static_cast<pid_t>(options.pid));
    // With the default timings the application gets 30 s to end by itself; after SIGKILL there is
    // a second wait of up to 30 s.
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

  const platform::files::FileDescriptor archive = platform::files::openToRead(options.tar);
  if (!archive.valid()) return failWithoutChange(options, "ERROR: Cannot open the archive");
  // Stays empty when no digest was given, and the comparison is then skipped. A digest that cannot
  // be parsed ends the phase before anything is staged.
  std::optional<Sha256Digest> expected;
  if (!options.baselineSha256.empty()) {
    expected = parseSha256Hex(options.baselineSha256);
    if (!expected) {
      return failWithoutChange(options,
                               "ERROR: Invalid --baseline-sha256 (64 hexadecimal digits expected)");
    }
  }
  StagedInstallation installation(options.target);
  std::string error;
  if (!installation.prepare(&error)) {
    installation.discard();
    return failWithoutChange(options, "ERROR: Cannot stage the update: " + error);
  }
  // Once the staging folder is prepared, failures must also remove it. This serves up to the
  // backup, while the installation has not been touched.
  const auto refuse = [&](const std::string& message) {
    installation.discard();
    return failWithoutChange(options, message);
  };

  // The archive sits in a folder its user may write: what is checked and unpacked is a copy
  // of the helper's own, made and hashed in one pass.
  PrivateArchiveCopy copy;
  Sha256Digest actual{};
  if (!copy.make(archive.get(), installation.parentFolder(), actual, &error)) {
    return refuse("ERROR: Cannot read the archive: " + error);
  }
  if (expected) {
    if (actual != *expected) {
      logMessage("Expected: %s", options.baselineSha256.c_str());
      logMessage("Actual:   %s", toHex(actual).c_str());
      return refuse("ERROR: Archive SHA-256 mismatch");
    }
    logMessage("Archive SHA-256 OK");
  }
  const auto members = inspectArchive(copy.descriptor(), &error);
  if (!members) return refuse("ERROR: Archive refused: " + error);

  ApplyGuard guard;
  // A guardian that cannot be started does not stop the update: its later calls then do nothing,
  // and the hook sees -1 as its process id.
  if (!guard.start(installation, options.launch)) {
    logMessage("WARN: Cannot start the installation guardian");
  }
  const auto reached = [&](const char* stage, pid_t extractor = -1) {
    if (hook) hook(ApplyPoint{stage, extractor, guard.pid()});
  };

  // No update replaces an installation it could not back up.
  reached("backup");
  logMessage("Backing up %s -> %s", options.target.c_str(), options.backupDir.c_str());
  if (!replaceBackup(installation.target(), options.backupDir, &error)) {
    logMessage("Cannot back up: %s", error.c_str());
    // Released first, since the guardian would otherwise take the helper's exit for a crash and
    // start the application a second time.
    guard.release();
    return refuse("ERROR: Backup failed");
  }
  logMessage("Backup OK");

  // Whatever failed, the previous installation goes back in place and the other tree away.
  const auto rollBack = [&](const std::string& message) {
    logMessage("%s", message.c_str());
    logMessage("Rolling back...");
    // The staged tree goes only when the restore succeeded. After a swap it is the previous
    // installation, and a failed restore must not cost that as well.
    if (installation.restorePrevious(&error)) {
      installation.discard();
      logMessage("Rolled back to previous version");
    } else {
      logMessage("ERROR: Roll-back failed: %s", error.c_str());
    }
    // Kept until the restore is over, so that the guardian can still step in if the helper dies
    // during it.
    guard.release();
    launchProgram(options.launch, "--update-failed");
    return 1;
  };

  logMessage("Extracting tar to the staging folder: %s", installation.staging().c_str());
  const int status = extractTar(copy.descriptor(), installation.staging(), [&](pid_t extractor) {
    // The guardian has to know the process before the hook runs, because a test may end the helper
    // at that very point.
    guard.watchExtractor(extractor);
    reached("extract", extractor);
  });
  if (status != 0) return rollBack("ERROR: Untar direct failed");
  // An exit status of zero is not enough: the unpacked tree is also checked, given the members
  // found by the inspection.
  if (!installation.verify(*members, options.launch, &error)) {
    return rollBack("ERROR: Staged installation incomplete: " + error);
  }
  logMessage("Untar direct OK");
  reached("preserve");

  // Done before the swap, so the new tree already has these files when it takes its place. A file
  // that is not carried over is no failure.
  for (const char* name : {"unins000.exe", "unins000.dat"}) {
    if (installation.carryOver(name)) logMessage("Preserved: %s", name);
  }
  if (!installation.swapIn(&error)) {
    return rollBack("ERROR: Cannot swap in the new installation: " + error);
  }
  logMessage("Swapped in the new installation; previous tree at %s",
             installation.staging().c_str());

  reached("cache");
  if (!options.cacheDir.empty() && !options.newVersion.empty()) {
    cacheArchive(options.tar, options.cacheDir, options.newVersion);
  }

  reached("launch");
  logMessage("Success! Launching new version: %s", options.launch.c_str());
  sleepMs(timings.launchDelayMs);
  // The last step that can still be undone, which is why the previous tree is kept until now.
  if (!launchProgram(options.launch, "--update-success")) {
    return rollBack("ERROR: The new version cannot be started");
  }
  // The release must precede the discard: a guardian still on watch could otherwise try to restore
  // from a half-removed tree.
  guard.release();
  installation.discard();
  logMessage("=== Apply finished ===");
  return 0;
}

}  // namespace tindrel
