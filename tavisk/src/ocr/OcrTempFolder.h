#pragma once

// A private folder (mode 0700) for the files one OCR request hands to the engine; it and
// everything in it are removed when the request ends, whatever its outcome.

#include <filesystem>
#include <string>

namespace tavisk {

class OcrTempFolder {
 public:
  OcrTempFolder();
  ~OcrTempFolder();
  OcrTempFolder(const OcrTempFolder&) = delete;
  OcrTempFolder& operator=(const OcrTempFolder&) = delete;

  // Empty when the folder could not be created.
  const std::filesystem::path& path() const { return folder; }

 private:
  std::filesystem::path folder;
};

}  // namespace tavisk
