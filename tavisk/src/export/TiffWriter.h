#pragma once

#include <string>

#include "core/Image.h"

namespace tavisk {

// Pages (as describeExportImage gives them) into one TIFF file, one directory per page, with a
// compression code of tavisk_export_multipage_tiff: 0, -1, -206, -207, -212, -400 or -401.
int writeTiff(const tavisk_image* const* pages, int count, const std::string& path,
              int compression);

}  // namespace tavisk
