// Glyph drawing, in place of GDI's memory drawing context, CreateFontW and GetGlyphOutlineW
// (GGO_GRAY8_BITMAP): 65-level antialiased black-box bitmaps at a 64-pixel character height.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::glyph_drawing {

// One glyph's black box: `levels` holds height rows of width grey levels 0..64, unpadded; the
// origin is the box's upper-left corner relative to the pen position, y counting upward.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int originX = 0;
  int originY = 0;
  std::vector<std::uint8_t> levels;
};

// One selected font. Not thread-safe: each drawing task opens its own.
class GlyphFace {
 public:
  virtual ~GlyphFace() = default;
  // None when the face has no glyph for the code point or the drawing failed.
  virtual std::optional<GlyphBitmap> draw(std::uint32_t codePoint) = 0;
};

class GlyphDrawing {
 public:
  virtual ~GlyphDrawing() = default;
  // False when no drawing context can be made at all.
  virtual bool available() const = 0;
  virtual std::string backend() const = 0;
  // The family drawn for each font variant (0, 1 serif; 2 sans).
  virtual std::array<std::string, 3> fonts() const = 0;
  // Null when the variant's face cannot be made.
  virtual std::unique_ptr<GlyphFace> openFace(int variant) = 0;
};

// The system's fonts, found by fontconfig and drawn by FreeType.
GlyphDrawing& systemGlyphDrawing();

}  // namespace platform::glyph_drawing
