#pragma once

// The ruled-table analysis of a page: the largest credible ruled table, cell by cell.

#include "core/Image.h"
#include "ocr/OcrPage.h"

namespace tavisk {

// Stores the table in the page and sets its status, warnings and "grid" and "assignment"
// timings; true when a table was found. Never throws.
bool analyzeRuledTable(const tavisk_image& image, tavisk_ocr_page& page) noexcept;

}  // namespace tavisk
