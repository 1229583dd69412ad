// A glyph drawing for tests: no drawing context, no face for chosen variants, or solid
// rectangles of scripted sizes for chosen code points.
#pragma once

#include <map>
#include <set>

#include "glyph_drawing/GlyphDrawing.h"

namespace platform::glyph_drawing {

class ScriptedGlyphDrawing : public GlyphDrawing {
 public:
  struct Box {
    int width = 0;
    int height = 0;
  };

  bool contextAvailable = true;
  std::set<int> missingVariants;
  // Code points the faces draw, as full-ink boxes; others have no glyph.
  std::map<std::uint32_t, Box> glyphs;

  bool available() const override { return contextAvailable; }
  std::string backend() const override { return "scripted"; }
  std::array<std::string, 3> fonts() const override { return {"Serif", "Serif", "Sans"}; }
  std::unique_ptr<GlyphFace> openFace(int variant) override;
};

}  // namespace platform::glyph_drawing
