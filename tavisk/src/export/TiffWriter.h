#pragma once

#include <string>

#include "core/Image.h"
#include "export/ExportRaster.h"

namespace tavisk {

// How a page's pixels go into the file besides its compression.
struct TiffLayout {
  AlphaRule alpha = AlphaRule::Keep;  // JPEG pages always composite over white
  bool predictor = false;             // horizontal differencing before LZW or Deflate
};

// Pages (as describeExportImage gives them) into one TIFF file, one directory per page, with a
// compression code of tavisk_export_multipage_tiff: 0, -1, -206, -207, -212, -400 or -401.
// Rows are converted and handed to libtiff one at a time, straight into the temporary file.
int writeTiff(const tavisk_image* const* pages, int count, const std::string& path, int compression,
              TiffLayout layout = {});

}  // namespace tavisk
