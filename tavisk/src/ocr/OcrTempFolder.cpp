#include "ocr/OcrTempFolder.h"

#include <cstdlib>

namespace tavisk {

OcrTempFolder::OcrTempFolder() {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) return;
  std::string pattern = (base / "tavisk-ocr-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

OcrTempFolder::~OcrTempFolder() {
  if (path_.empty()) return;
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

}  // namespace tavisk
