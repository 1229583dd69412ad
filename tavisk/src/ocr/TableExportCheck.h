#pragma once

// The checks a set of analysed pages must pass before their tables may be exported.

#include <string>
#include <vector>

#include "ocr/OcrPage.h"

namespace tavisk {

// Valid UTF-8 without forbidden control characters or non-characters, at most 32767 UTF-16 units.
bool checkTableText(const std::string& text);
// Sizes within bounds, every grid position covered by exactly one cell, every text exportable.
bool checkTableLayout(const OcrTable& table);
// -1 (invalid request), -7003 (a page without a table) or -7000 (all passed: no workbook writer).
int checkTableExport(const std::vector<const tavisk_ocr_page*>& pages, const std::string& path);

}  // namespace tavisk
