#include "ocr/OcrTempFolder.h"

#include <cstdlib>

namespace tavisk {

namespace {

// The user's runtime folder lives in memory: the page's bitmap then never reaches a disk. The
// temporary folder stands in where there is none.
std::filesystem::path handOverBase(std::error_code& error) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/' && std::filesystem::is_directory(runtime, error)) {
    return runtime;
  }
  error.clear();
  return std::filesystem::temp_directory_path(error);
}

}  // namespace

OcrTempFolder::OcrTempFolder() {
  std::error_code error;
  const std::filesystem::path base = handOverBase(error);
  if (error) return;
  std::string pattern = (base / "tavisk-ocr-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) folder = pattern;
}

OcrTempFolder::~OcrTempFolder() {
  if (folder.empty()) return;
  std::error_code error;
  std::filesystem::remove_all(folder, error);
}

}  // namespace tavisk
