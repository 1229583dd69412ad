/*
 * Resolves model paths in two steps: a non-empty environment variable is returned as it stands,
 * without a check that it exists, and otherwise locateModelFile searches the disk. That search
 * tries one start folder with all its ancestors before it moves to the next, so the order of the
 * start folders decides between several copies.
 */
#include "bookscan/pipeline/ModelFolders.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "core/DataDirectory.h"

namespace quendal::bookscan {
namespace {

namespace fs = std::filesystem;

// A start folder and at most five of its ancestors.
constexpr int kFoldersPerStart = 6;

// A missing or empty variable counts as not set.
fs::path environmentPath(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? fs::path(value) : fs::path();
}

// The error_code form keeps an unreadable folder from throwing; it counts as not found. A
// directory bearing the file's name is rejected too.
bool isExistingFile(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  return !error && fs::exists(status) && !fs::is_directory(status);
}

}  // namespace

fs::path locateModelFileFrom(const std::vector<fs::path>& startFolders, std::string_view name) {
  static const char* const kSubFolders[] = {"", "bookscan-models", "Resources/bookscan-models",
                                            "tv_data/models"};
  for (const fs::path& start : startFolders) {
    // An empty start would turn the candidates into paths relative to the working directory.
    if (start.empty()) continue;
    fs::path folder = start;
    // From /a/b/c the four places under /a/b/c are tried first, then those under /a/b, and so on:
    // at most 6 * 4 = 24 candidates per start.
    for (int level = 0; level < kFoldersPerStart; ++level) {
      for (const char* subFolder : kSubFolders) {
        const fs::path candidate = *subFolder == '\0' ? folder / name : folder / subFolder / name;
        if (isExistingFile(candidate)) return candidate;
      }
      const fs::path parent = parentFolder(folder);
      if (parent.empty() || parent == folder) break;
      folder = parent;
    }
  }
  return {};
}

fs::path locateModelFile(std::string_view name) {
  return locateModelFileFrom(
      {fs::path(tavisk::dataDirectory()), environmentPath("QUENDAL_BOOKSCAN_MODEL_DIR"),
       moduleDirectory(), executableDirectory()},
      name);
}

fs::path bookscanModelDirectory() {
  for (const char* variable : {"TAVISK_BOOKSCAN_MODELS", "QUENDAL_BOOKSCAN_MODEL_DIR"}) {
    fs::path value = environmentPath(variable);
    if (!value.empty()) return value;
  }
  // The folder is recognised by its bundle.json, so a folder with models but without that file is
  // not found.
  const fs::path bundle = locateModelFile("bundle.json");
  return bundle.empty() ? fs::path() : parentFolder(bundle);
}

fs::path sealDetectorModelPath() {
  for (const char* variable : {"TAVISK_SEAL_MODEL", "QUENDAL_BOOKSCAN_SEAL_MODEL"}) {
    fs::path value = environmentPath(variable);
    if (!value.empty()) return value;
  }
  return locateModelFile("seal_detector.onnx");
}

}  // namespace quendal::bookscan
