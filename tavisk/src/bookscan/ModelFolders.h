#pragma once

// Where the SDK finds its model files: environment variables first, then a fixed search around
// the data folder, the SDK library and the running program. Nothing here raises; "not found" is
// the empty path.

#include <filesystem>
#include <string_view>
#include <vector>

namespace quendal::bookscan {

// The book-scan model folder (the one holding "bundle.json"), or empty.
std::filesystem::path bookscanModelDirectory();
// The stamp and picture detector model file, or empty.
std::filesystem::path sealDetectorModelPath();
// The first existing file of that name in the search order, or empty.
std::filesystem::path locateModelFile(std::string_view name);
// The same search from the given start folders (empty ones are skipped).
std::filesystem::path locateModelFileFrom(const std::vector<std::filesystem::path>& startFolders,
                                          std::string_view name);

// Folder of the file that holds the SDK's code (libtavisk.so, or the program it is linked
// into), or empty.
std::filesystem::path moduleDirectory();
// Folder of the running program, or empty.
std::filesystem::path executableDirectory();

// The path without its last element and the separators before it; a root stays itself.
std::filesystem::path parentFolder(const std::filesystem::path& path);

}  // namespace quendal::bookscan
