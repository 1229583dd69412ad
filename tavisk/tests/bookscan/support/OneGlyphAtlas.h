#pragma once

#include "bookscan/glyphs/GlyphAtlas.h"
#include "glyph_drawing/fake/ScriptedGlyphDrawing.h"

namespace quendal::bookscan {

// An atlas of one serif entry, 40 x 40 with centre offsets 0, drawn by the scripted face: every
// glyph of a test row registers to it, so a glyph's estimate is its centre plus its shift.
struct OneGlyphAtlas {
  platform::glyph_drawing::ScriptedGlyphDrawing drawing;
  GlyphAtlas atlas;
  static platform::glyph_drawing::ScriptedGlyphDrawing& script(
      platform::glyph_drawing::ScriptedGlyphDrawing& d) {
    d.glyphs[0x56FD] = {40, 40};
    return d;
  }
  OneGlyphAtlas() : atlas(false, nullptr, script(drawing)) {}
};

}  // namespace quendal::bookscan
