#pragma once

// The analysed page behind the opaque tavisk_ocr_page handle.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ocr/OcrTable.h"
#include "ocr/OcrWord.h"

struct tavisk_ocr_page {
  int32_t width = 0;
  int32_t height = 0;
  int32_t rotation_clockwise = 0;
  std::string text;
  std::string language;
  std::string engine = "tesseract";
  std::string status = "ok";
  std::vector<tavisk::OcrWord> words;
  std::optional<tavisk::OcrTable> table;
  std::vector<std::string> warnings;
  std::map<std::string, double> timings_ms;
  std::string json;
};

namespace tavisk {

// A new page with the defaults, owned by the caller.
std::unique_ptr<tavisk_ocr_page> createOcrPage();

}  // namespace tavisk
