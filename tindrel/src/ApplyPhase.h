// The apply phase: waits for the application to end, copies the installation into the backup
// folder (an installation that cannot be backed up is not replaced), unpacks the prepared
// archive into a staging folder beside the installation, checks it and swaps it in (the
// previous tree stays beside it until the new version has started), caches the archive and
// starts the application again.
#pragma once

#include <sys/types.h>

#include <functional>

#include "HelperOptions.h"

namespace tindrel {

// The pauses of the phase; tests shorten them.
struct ApplyTimings {
  int exitWaitSeconds = 30;
  int settleMs = 4000;         // after the application has ended
  int deviceReleaseMs = 2000;  // for the camera driver to let go of the device
  int launchDelayMs = 2000;    // before the new version starts
};

// Where the phase is, for tests that stop it there: "backup" (the guardian started, the backup
// about to be made), "extract" (tar started), "preserve" (the staged tree checked), "cache"
// (swapped in), "launch" (about to start the new version).
struct ApplyPoint {
  const char* stage;
  pid_t extractor;  // tar, or -1
  pid_t guardian;   // or -1
};
using ApplyHook = std::function<void(const ApplyPoint&)>;

int runApply(const HelperOptions& options, const ApplyTimings& timings = {},
             const ApplyHook& hook = {});

// True when the process is still running after `seconds`; one that cannot be opened counts
// as ended.
bool waitForProcessExit(pid_t pid, int seconds);

}  // namespace tindrel
