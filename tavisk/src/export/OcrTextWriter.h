#pragma once

#include <string>
#include <vector>

namespace tavisk {

// Writes OCR page texts to a file: format 0 plain UTF-8 text (pages joined by newlines); the
// Word (1) and Excel (2) formats are not built into the SDK. False on failure, with a log line.
bool ocr_text_writer(const std::vector<std::string>& pages, const std::string& path, int format);

}  // namespace tavisk
