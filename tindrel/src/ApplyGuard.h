// The guardian of an installation: a process forked before the new version is unpacked that
// outlives the helper. When the helper ends before it has settled the outcome (it was killed,
// or crashed), the guardian stops the unpacking, puts the previous installation back in its
// place, removes the staged tree and starts the previous version with "--update-failed".
#pragma once

#include <sys/types.h>

#include <string>

#include "StagedInstallation.h"
#include "files/FileDescriptor.h"

namespace tindrel {

class ApplyGuard {
 public:
  // Forks the guardian of `installation` (prepared); false (and no guard) when the system
  // refuses.
  bool start(const StagedInstallation& installation, const std::string& launch);
  // The unpacking process, which the guardian stops before it restores.
  void watchExtractor(pid_t extractor);
  // The helper has settled the outcome itself: the guardian leaves without acting.
  void release();
  // The guardian's process id, -1 without one.
  pid_t pid() const { return pid_; }

 private:
  void send(const std::string& message);
  platform::files::FileDescriptor channel_;
  pid_t pid_ = -1;
};

}  // namespace tindrel
