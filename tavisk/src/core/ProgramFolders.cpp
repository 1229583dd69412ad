#include "core/ProgramFolders.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <array>
#include <string>

namespace tavisk {
namespace {

namespace fs = std::filesystem;

// The longest file name the module look-ups accept, as the wide-character buffer elsewhere.
constexpr size_t kModuleNameCapacity = 32768;

bool isSeparator(char c) { return c == '/' || c == '\\'; }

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
  std::array<char, kModuleNameCapacity> name;
  const ssize_t length = readlink("/proc/self/exe", name.data(), name.size());
  if (length <= 0 || static_cast<size_t>(length) >= name.size()) return {};
  return parentFolder(fs::path(std::string(name.data(), static_cast<size_t>(length))));
}

fs::path moduleDirectory() {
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

}  // namespace tavisk
