#pragma once

// One atlas glyph drawn from a face, and the shape descriptor of a glyph image.

#include <cstdint>
#include <opencv2/core.hpp>

#include "bookscan/glyphs/GlyphAtlas.h"

namespace quendal::bookscan {

// An entry with an empty image when the glyph is unusable (missing, or a black box under 4 or
// over 100 pixels). The centre is relative to the pen position; callers subtract the reference.
GlyphAtlasEntry drawGlyph(platform::glyph_drawing::GlyphFace& face, std::uint32_t codePoint,
                          int fontVariant);

// 1x1024 CV_32F unit descriptor (all zero for an empty glyph) of a bright-ink 8-bit image.
cv::Mat glyphDescriptor(const cv::Mat& ink);

}  // namespace quendal::bookscan
