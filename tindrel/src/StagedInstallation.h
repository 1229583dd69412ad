// The new installation is unpacked into a staging folder beside the installed one, checked
// there, and swapped in by renaming: the installation folder always holds one whole version,
// whenever the helper (or its guardian, or tar) is stopped. After the swap the staging path
// holds the previous tree.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "ArchiveInspector.h"

namespace tindrel {

class StagedInstallation {
 public:
  explicit StagedInstallation(std::string target);

  const std::string& target() const { return target_; }
  const std::string& staging() const { return staging_; }
  // The folder that holds the installation (and the staging folder).
  std::string parentFolder() const;

  // Removes what an interrupted run left beside the installation and creates an empty staging
  // folder with the installation folder's permissions. False, with `error` set, when there is
  // no installation folder or the staging folder cannot be made.
  bool prepare(std::string* error);
  // The staged tree holds every member as the archive describes it, and `program` (when it
  // lies in the installation folder) as a program that can be started.
  bool verify(const std::vector<ArchiveMember>& members, const std::string& program,
              std::string* error) const;
  // Copies the installation's file `name` into the staged tree; false when there is none.
  bool carryOver(const std::string& name) const;
  // Puts the staged tree in the installation's place.
  bool swapIn(std::string* error);
  // Puts the previous installation back, however far a swap got.
  bool restorePrevious(std::string* error);
  // Removes the tree at the staging path (the new one, or after swapIn the old one).
  void discard() const;

 private:
  bool isPrevious(const std::string& path) const;

  std::string target_, given_, staging_, aside_;
  dev_t previousDevice_ = 0;
  ino_t previousInode_ = 0;
};

}  // namespace tindrel
