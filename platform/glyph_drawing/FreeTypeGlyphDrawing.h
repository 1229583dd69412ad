// Glyph drawing over fontconfig and FreeType: the serif variants come from the first installed
// face of "AR PL UMing CN" or serif that covers the GB2312 ideographs, the sans variant likewise
// from "WenQuanYi Micro Hei" or sans-serif.
#pragma once

#include <filesystem>

#include "glyph_drawing/GlyphDrawing.h"

namespace platform::glyph_drawing {

// How the faces draw: the character height in pixels and whether FreeType's hinter fits the
// outlines to the pixel grid.
struct GlyphStyle {
  int pixelHeight = 64;
  bool hinted = true;
};

class FreeTypeGlyphDrawing : public GlyphDrawing {
 public:
  explicit FreeTypeGlyphDrawing(GlyphStyle style = {});

  bool available() const override { return available_; }
  std::string backend() const override { return "freetype-fontconfig"; }
  std::array<std::string, 3> fonts() const override;
  std::unique_ptr<GlyphFace> openFace(int variant) override;

  struct FaceFile {
    std::filesystem::path path;  // empty when no CJK face was found
    int index = 0;
    std::string family;
  };

 private:
  GlyphStyle style_;
  bool available_ = false;
  FaceFile serif_;
  FaceFile sans_;
};

}  // namespace platform::glyph_drawing
