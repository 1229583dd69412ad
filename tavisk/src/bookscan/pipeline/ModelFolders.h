#pragma once

// Where the SDK finds its model files: environment variables first, then a fixed search around
// the data folder, the SDK library and the running program. Nothing here raises; "not found" is
// the empty path.

#include <filesystem>
#include <string_view>
#include <vector>

#include "core/ProgramFolders.h"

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

// The start folders beside the SDK and the program, and the walk up from them.
using tavisk::executableDirectory;
using tavisk::moduleDirectory;
using tavisk::parentFolder;

}  // namespace quendal::bookscan
