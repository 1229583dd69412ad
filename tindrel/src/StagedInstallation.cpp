#include "StagedInstallation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "FolderSwap.h"
#include "users/UserAccounts.h"

namespace tindrel {
namespace fs = std::filesystem;
namespace {

bool fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

std::string withoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

StagedInstallation::StagedInstallation(std::string target)
    : target_(withoutTrailingSlashes(std::move(target))) {}

std::string StagedInstallation::parentFolder() const {
  return fs::path(target_).parent_path().string();
}

bool StagedInstallation::prepare(std::string* error) {
  std::error_code code;
  // A linked installation folder is staged beside the folder it names.
  const fs::path real = fs::canonical(target_, code);
  struct stat info {};
  if (code || lstat(real.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return fail(error, "not a folder: " + target_);
  }
  given_ = target_;
  target_ = real.string();
  previousDevice_ = info.st_dev;
  previousInode_ = info.st_ino;
  const std::string stem = parentFolder() + "/." + real.filename().string();
  staging_ = stem + ".tindrel-staging";
  aside_ = stem + ".tindrel-aside";
  discard();
  if (mkdir(staging_.c_str(), 0700) != 0) {
    return fail(error, "cannot create " + staging_ + ": " + std::strerror(errno));
  }
  if (platform::users::effectiveUserId() == 0 &&
      chown(staging_.c_str(), info.st_uid, info.st_gid) != 0) {
    return fail(error, "cannot hand " + staging_ + " to the installation's owner");
  }
  if (chmod(staging_.c_str(), info.st_mode & 07777) != 0) {
    return fail(error, "cannot set the permissions of " + staging_);
  }
  return true;
}

bool StagedInstallation::verify(const std::vector<ArchiveMember>& members,
                                const std::string& program, std::string* error) const {
  // A name the archive holds twice ends as its last member says.
  std::map<std::string, const ArchiveMember*> last;
  for (const ArchiveMember& member : members) last[member.name] = &member;
  for (const auto& [name, member] : last) {
    const std::string path = staging_ + "/" + name;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return fail(error, "missing: " + name);
    bool right = false;
    switch (member->kind) {
      case ArchiveMember::Kind::File:
        right = S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) == member->size;
        break;
      case ArchiveMember::Kind::HardLink:
        right = S_ISREG(info.st_mode);
        break;
      case ArchiveMember::Kind::Folder:
        right = S_ISDIR(info.st_mode);
        break;
      case ArchiveMember::Kind::SymbolicLink: {
        std::error_code code;
        right = S_ISLNK(info.st_mode) && fs::read_symlink(path, code).string() == member->link;
        break;
      }
    }
    if (!right) return fail(error, "not as the archive describes it: " + name);
  }
  for (const std::string& folder : {given_, target_}) {
    if (program.size() <= folder.size() + 1 || program.compare(0, folder.size(), folder) != 0 ||
        program[folder.size()] != '/') {
      continue;
    }
    const std::string staged = staging_ + program.substr(folder.size());
    struct stat info {};
    if (stat(staged.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !(info.st_mode & 0100)) {
      return fail(error, "no program to start: " + program.substr(folder.size() + 1));
    }
    break;
  }
  return true;
}

bool StagedInstallation::carryOver(const std::string& name) const {
  std::error_code code;
  return fs::copy_file(target_ + "/" + name, staging_ + "/" + name,
                       fs::copy_options::overwrite_existing, code);
}

bool StagedInstallation::swapIn(std::string* error) {
  return exchangeFolders(staging_, target_, aside_, error);
}

bool StagedInstallation::isPrevious(const std::string& path) const {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && info.st_dev == previousDevice_ &&
         info.st_ino == previousInode_;
}

bool StagedInstallation::restorePrevious(std::string* error) {
  if (isPrevious(target_)) return true;
  if (isPrevious(aside_)) {
    // A swap without atomic exchange was cut off between its renames.
    struct stat info {};
    if (lstat(target_.c_str(), &info) == 0 && rename(target_.c_str(), staging_.c_str()) != 0) {
      return fail(error, "cannot move " + target_ + " away: " + std::strerror(errno));
    }
    if (rename(aside_.c_str(), target_.c_str()) != 0) {
      return fail(error, "cannot move " + aside_ + " back: " + std::strerror(errno));
    }
    return true;
  }
  if (isPrevious(staging_)) return exchangeFolders(staging_, target_, aside_, error);
  return fail(error, "the previous installation is gone");
}

void StagedInstallation::discard() const {
  std::error_code code;
  if (!staging_.empty()) fs::remove_all(staging_, code);
  if (!aside_.empty() && !isPrevious(aside_)) fs::remove_all(aside_, code);
}

}  // namespace tindrel
