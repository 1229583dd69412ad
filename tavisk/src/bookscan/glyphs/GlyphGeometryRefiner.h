#pragma once

// The glyph stage of the per-page grid pass: on a flattened 1600-column page, the printed
// glyphs of every text row are registered against system-font drawings, the rows' fields
// composed into a local displacement field, limited where it would fold a cell, and rows whose
// shear the source contradicts withheld.

#include <opencv2/core.hpp>

#include "bookscan/glyphs/GlyphAtlas.h"
#include "bookscan/pipeline/UVDocResult.h"
#include "tavisk/tavisk_export.h"

namespace quendal::bookscan {

// page: CV_8UC3, 1600 columns, 640 to 4000 rows. side +1: left page of a spread (spine on the
// right), -1: right page, 0: neither. Weak evidence returns applied false with its reason.
TAVISK_API TextGeometryCorrection refineSystemGlyphGeometry(const cv::Mat& page, int side);

// The same over the atlas `atlasSource` returns, taken only once the page has enough text.
TextGeometryCorrection refineGlyphGeometry(const cv::Mat& page, int side,
                                           const GlyphAtlas& (*atlasSource)());

}  // namespace quendal::bookscan
