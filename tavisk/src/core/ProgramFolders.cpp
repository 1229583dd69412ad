#include "core/ProgramFolders.h"

#include <string>

#include "loader/ModuleFile.h"

namespace tavisk {
namespace {

namespace fs = std::filesystem;

// The longest file name the module look-ups accept, as the wide-character buffer elsewhere.
constexpr size_t kModuleNameCapacity = 32768;

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// The folder of a module's file; empty for an unknown module or a name the look-ups refuse.
fs::path folderOfModuleFile(const std::string& file) {
  if (file.empty() || file.size() >= kModuleNameCapacity) return {};
  return parentFolder(fs::path(file));
}

}  // namespace

fs::path parentFolder(const fs::path& path) {
  std::string text = path.string();
  size_t end = text.size();
  while (end > 0 && isSeparator(text[end - 1])) --end;
  if (end == 0) return text.empty() ? fs::path() : fs::path(text.substr(0, 1));
  while (end > 0 && !isSeparator(text[end - 1])) --end;
  if (end == 0) return fs::path();
  size_t parentEnd = end;
  while (parentEnd > 0 && isSeparator(text[parentEnd - 1])) --parentEnd;
  if (parentEnd == 0) return fs::path(text.substr(0, 1));
  return fs::path(text.substr(0, parentEnd));
}

fs::path executableDirectory() {
  return folderOfModuleFile(::platform::loader::runningProgramFile());
}

// The SDK's code lies in libtavisk.so or, linked statically, in the program itself.
fs::path moduleDirectory() {
  return folderOfModuleFile(
      ::platform::loader::fileHoldingAddress(reinterpret_cast<const void*>(&moduleDirectory)));
}

}  // namespace tavisk
