#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

// Targets that are not regular files, for the file writers to refuse: a pipe, a character
// device and a folder. The device is a node of the null device made in the folder, so that a
// writer that wrongly replaces it harms nothing; a process that may not make device nodes gets
// a link to /dev/null instead, which it could not replace either (a writer that followed the
// link and moved its file over /dev/null would need the right to write /dev). Shared by the
// tests of every deliverable.
struct NonRegularTarget {
  std::string kind;  // for messages
  std::filesystem::path path;
  mode_t type;  // what the path leads to: S_IFIFO, S_IFCHR or S_IFDIR
  bool link;    // a symbolic link to /dev/null
};

inline std::vector<NonRegularTarget> makeNonRegularTargets(const std::filesystem::path& folder) {
  std::vector<NonRegularTarget> targets;
  const std::filesystem::path pipe = folder / "pipe.out";
  if (::mkfifo(pipe.c_str(), 0600) == 0) targets.push_back({"pipe", pipe, S_IFIFO, false});
  const std::filesystem::path node = folder / "device.out";
  if (::mknod(node.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
    targets.push_back({"device node", node, S_IFCHR, false});
  } else if (::access("/dev", W_OK) != 0 && ::symlink("/dev/null", node.c_str()) == 0) {
    targets.push_back({"link to a device", node, S_IFCHR, true});
  }
  const std::filesystem::path directory = folder / "folder.out";
  if (::mkdir(directory.c_str(), 0700) == 0) {
    targets.push_back({"folder", directory, S_IFDIR, false});
  }
  return targets;
}

// True when the path still holds what was made there.
inline bool unchanged(const NonRegularTarget& target) {
  struct stat info;
  if (::lstat(target.path.c_str(), &info) != 0) return false;
  if (target.link) {
    char text[32] = {};
    return S_ISLNK(info.st_mode) && ::readlink(target.path.c_str(), text, sizeof text - 1) == 9 &&
           std::string(text) == "/dev/null";
  }
  return (info.st_mode & S_IFMT) == target.type;
}
