#pragma once

#include <hpdf.h>

#include <string>

#include "core/Image.h"
#include "tavisk/tavisk_image_export.h"

namespace tavisk {

// One PDF page per image (as describeExportImage gives them), built in memory and written in
// one go: 0, -1 or -206.
int writePdf(const tavisk_image* const* pages, int count, const std::string& path,
             const tavisk_pdf_config& config);
// Adds one page showing the image; false when the image or the page cannot be made.
bool addPdfPage(HPDF_Doc document, const tavisk_image& image, const tavisk_pdf_config& config);

}  // namespace tavisk
