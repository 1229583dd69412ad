/*
 * Hands out faces that draw solid rectangles from a scripted table, or no face at all when the
 * context or the variant is marked missing.
 */
#include "glyph_drawing/fake/ScriptedGlyphDrawing.h"

namespace platform::glyph_drawing {

namespace {

class ScriptedFace : public GlyphFace {
 public:
  explicit ScriptedFace(const std::map<std::uint32_t, ScriptedGlyphDrawing::Box>& glyphs)
      : glyphs_(glyphs) {}

  std::optional<GlyphBitmap> draw(std::uint32_t codePoint) override {
    const auto found = glyphs_.find(codePoint);
    if (found == glyphs_.end()) return std::nullopt;
    GlyphBitmap out;
    out.width = found->second.width;
    out.height = found->second.height;
    // The origin is the same for every box, whatever its size.
    out.originX = 2;
    out.originY = 56;
    out.levels.assign(static_cast<size_t>(out.width) * out.height, 64);
    return out;
  }

 private:
  // A copy, so later changes to the script do not reach faces already opened.
  std::map<std::uint32_t, ScriptedGlyphDrawing::Box> glyphs_;
};

}  // namespace

std::unique_ptr<GlyphFace> ScriptedGlyphDrawing::openFace(int variant) {
  if (!contextAvailable || missingVariants.count(variant)) return nullptr;
  return std::make_unique<ScriptedFace>(glyphs);
}

}  // namespace platform::glyph_drawing
