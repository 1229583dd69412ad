#pragma once

// Writes the recognised pages of a document as plain text, a Word document or an Excel
// workbook (the export format codes of the engine interface).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/RecognisedPage.h"

namespace ocr_engine {

// Throws EngineError when the format is unknown or the file cannot be written.
void exportDocument(const std::vector<RecognisedPage>& pages, const std::string& path,
                    int32_t format);

}  // namespace ocr_engine
