// The guardian of an installation: a process forked at the start of the apply phase that
// outlives the helper. When the helper ends before it has settled the outcome (it was killed,
// or crashed), the guardian stops the unpacking, restores the installation from the backup
// and starts the previous version with "--update-failed".
#pragma once

#include <sys/types.h>

#include <string>

namespace tindrel {

class ApplyGuard {
 public:
  enum class Stage : char { BackingUp = 'B', Installing = 'I' };

  ApplyGuard() = default;
  ~ApplyGuard();
  ApplyGuard(const ApplyGuard&) = delete;
  ApplyGuard& operator=(const ApplyGuard&) = delete;

  // Forks the guardian; false (and no guard) when the system refuses.
  bool start(const std::string& backupDir, const std::string& targetDir, const std::string& launch);
  // What the guardian must undo from now on.
  void enter(Stage stage);
  // The unpacking process, which the guardian stops before it restores.
  void watchExtractor(pid_t extractor);
  // The helper has settled the outcome itself: the guardian leaves without acting.
  void release();

 private:
  void send(const std::string& message);
  int channel_ = -1;
};

}  // namespace tindrel
