/*
 * Finds model files by trying environment variables and then climbing from a few start folders.
 * bookscanModelDirectory and sealDetectorModelPath return the value of a set variable without
 * checking the disk; otherwise they go through locateModelFile, which gathers the start folders
 * for locateModelFileFrom, with parentFolder supplying each step up. No result is cached, so a
 * repeated search reads the disk again.
 */
#include "bookscan/ModelFolders.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>
#include <system_error>

#include "core/DataDirectory.h"

namespace quendal::bookscan {
namespace {

namespace fs = std::filesystem;

// The longest file name the module look-ups accept, as the wide-character buffer elsewhere.
constexpr size_t kModuleNameCapacity = 32768;
// A start folder and at most five of its ancestors.
constexpr int kFoldersPerStart = 6;

// A missing or empty variable counts as not set.
fs::path environmentPath(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? fs::path(value) : fs::path();
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Follows symbolic links and uses the error-code form, so a path whose status can't be read counts
// as no file instead of throwing.
bool isExistingFile(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  return !error && fs::exists(status) && !fs::is_directory(status);
}

}  // namespace

fs::path parentFolder(const fs::path& path) {
  std::string text = path.string();
  size_t end = text.size();
  while (end > 0 && isSeparator(text[end - 1])) --end;
  // A path of separators only, such as "///", gives the root "/"; an empty path stays empty.
  if (end == 0) return text.empty() ? fs::path() : fs::path(text.substr(0, 1));
  while (end > 0 && !isSeparator(text[end - 1])) --end;
  if (end == 0) return fs::path();
  size_t parentEnd = end;
  while (parentEnd > 0 && isSeparator(text[parentEnd - 1])) --parentEnd;
  // For "/opt" nothing but the root separator precedes the name, so the parent is "/"; "/opt/app/"
  // gives "/opt".
  if (parentEnd == 0) return fs::path(text.substr(0, 1));
  return fs::path(text.substr(0, parentEnd));
}

// Every level of one start folder is tried before the next start, so a file beside an ancestor of
// the first start wins over one directly in the second.
fs::path locateModelFileFrom(const std::vector<fs::path>& startFolders, std::string_view name) {
  static const char* const kSubFolders[] = {"", "bookscan-models", "Resources/bookscan-models",
                                            "tv_data/models"};
  for (const fs::path& start : startFolders) {
    if (start.empty()) continue;
    fs::path folder = start;
    for (int level = 0; level < kFoldersPerStart; ++level) {
      for (const char* subFolder : kSubFolders) {
        const fs::path candidate = *subFolder == '\0' ? folder / name : folder / subFolder / name;
        if (isExistingFile(candidate)) return candidate;
      }
      const fs::path parent = parentFolder(folder);
      // The root is its own parent and a bare relative name has none; both end the climb early.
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

fs::path executableDirectory() {
  std::array<char, kModuleNameCapacity> name;
  const ssize_t length = readlink("/proc/self/exe", name.data(), name.size());
  // readlink cuts a long path silently and writes no terminating zero, so a full buffer counts as
  // truncated and the length is passed on explicitly.
  if (length <= 0 || static_cast<size_t>(length) >= name.size()) return {};
  return parentFolder(fs::path(std::string(name.data(), static_cast<size_t>(length))));
}

fs::path moduleDirectory() {
  // Looking up the address of this very function makes the loader report the object that contains
  // this code.
  Dl_info info{};
  link_map* module = nullptr;
  if (dladdr1(reinterpret_cast<void*>(&moduleDirectory), &info, reinterpret_cast<void**>(&module),
              RTLD_DL_LINKMAP) == 0 ||
      module == nullptr) {
    return {};
  }
  // The program itself has no name in the loader's list: the SDK is linked into it.
  if (module->l_name == nullptr || module->l_name[0] == '\0') return executableDirectory();
  const size_t length = std::char_traits<char>::length(module->l_name);
  if (length >= kModuleNameCapacity) return {};
  return parentFolder(fs::path(module->l_name));
}

}  // namespace quendal::bookscan
