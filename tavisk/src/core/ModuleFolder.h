#pragma once

#include <string>

namespace tavisk {

// Folders the SDK looks beside for its data files; empty when the system cannot tell.
std::string executableFolder();
std::string sdkLibraryFolder();
// The text before the last '/' or '\' (empty when there is none).
std::string parentFolder(const std::string& path);

}  // namespace tavisk
