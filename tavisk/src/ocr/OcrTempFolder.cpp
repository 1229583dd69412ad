#include "ocr/OcrTempFolder.h"

#include <cstdlib>

namespace tavisk {

OcrTempFolder::OcrTempFolder() {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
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
