// The apply phase: waits for the application to end, backs up the installation, unpacks the
// prepared archive over it (restoring the backup when that fails), caches the archive and
// starts the application again.
#pragma once

#include <sys/types.h>

#include "HelperOptions.h"

namespace tindrel {

// The pauses of the phase; tests shorten them.
struct ApplyTimings {
  int exitWaitSeconds = 30;
  int settleMs = 4000;         // after the application has ended
  int deviceReleaseMs = 2000;  // for the camera driver to let go of the device
  int launchDelayMs = 2000;    // before the new version starts
};

int runApply(const HelperOptions& options, const ApplyTimings& timings = {});

// True when the process is still running after `seconds`; one that cannot be opened counts
// as ended.
bool waitForProcessExit(pid_t pid, int seconds);

}  // namespace tindrel
