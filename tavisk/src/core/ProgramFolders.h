#pragma once

// The folders the SDK looks in beside itself: its own file's and the running program's.

#include <filesystem>

namespace tavisk {

// Folder of the file that holds the SDK's code (libtavisk.so, or the program it is linked
// into), or empty.
std::filesystem::path moduleDirectory();
// Folder of the running program, or empty.
std::filesystem::path executableDirectory();

// The path without its last element and the separators before it; a root stays itself.
std::filesystem::path parentFolder(const std::filesystem::path& path);

}  // namespace tavisk
