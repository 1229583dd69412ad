#pragma once

// stb_truetype trusts every offset, count and index of a font file: a cut-off, damaged or crafted
// font makes it read outside the bytes, recurse without end or overflow its arithmetic. This
// checks, before stb_truetype is given a font, what the watermark's calls make it read: the
// table directory, the metrics, the character map it looks glyphs up in, the glyph outlines
// with their components, and the kerning pairs.

#include <cstdint>
#include <vector>

namespace tavisk {

// True when the font at `fontStart` of the file is safe to hand to stb_truetype for glyph
// lookup (a glyph it returns may still be beyond the font's glyphs), metrics, kerning through
// the kern table and glyph bitmaps of TrueType outlines.
bool trueTypeTablesAreSound(const std::vector<unsigned char>& file, uint32_t fontStart);

}  // namespace tavisk
