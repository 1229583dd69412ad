#pragma once

// System-font drawings of the GB2312 ideographs, the clean references that page glyphs are
// registered against, with shape descriptors for the process-wide atlas.

#include <array>
#include <cstdint>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "bookscan/glyphs/GlyphDescriptorRows.h"
#include "glyph_drawing/GlyphDrawing.h"
#include "tavisk/tavisk_export.h"

namespace quendal::bookscan {

struct GlyphAtlasEntry {
  std::uint32_t codePoint = 0;
  std::int32_t fontIndex = 0;  // 0 serif, 1 serif emboldened, 2 sans
  cv::Mat image;               // CV_8UC1 black box, ink bright on 0
  double centreDx = 0.0;       // box centre minus the reference glyph's, 64-pixel drawing
  double centreDy = 0.0;
};

struct GlyphAtlas {
  // Draws the character list (only the sorted code points of `characters` when given) with the
  // system's fonts.
  GlyphAtlas(bool withDescriptors, const std::vector<int>* characters);
  GlyphAtlas(bool withDescriptors, const std::vector<int>* characters,
             platform::glyph_drawing::GlyphDrawing& drawing);

  // One 1024-value CV_32F row per entry, row i belonging to entry i: derived from the entry's
  // image on request by the code that packed it, so the same values to the bit, rather than
  // stored; no rows when the atlas was built without descriptors. The reader refers to this atlas
  // and must not outlive it.
  GlyphDescriptorRows descriptors() const;

  std::vector<GlyphAtlasEntry> entries;
  cv::Mat packedDescriptors;  // CV_16S, descriptor rows x 16384; empty when they fail the checks
  std::vector<double> aspects;
  std::string backend;
  std::array<std::string, 3> fonts;
};

// Built by the first caller; a stopped build keeps nothing and the next call builds again.
TAVISK_API const GlyphAtlas& systemGlyphAtlas();

GlyphAtlas restrictedGlyphAtlas(std::vector<int> codePoints);

// The GB2312 ideographs in code order.
std::vector<int> atlasCharacterList();

}  // namespace quendal::bookscan
