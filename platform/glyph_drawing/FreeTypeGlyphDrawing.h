// Glyph drawing over fontconfig and FreeType: the serif variants come from the first installed
// face of "AR PL UMing CN" or serif that covers the GB2312 ideographs, the sans variant likewise
// from "WenQuanYi Micro Hei" or sans-serif.
#pragma once

#include <filesystem>

#include "glyph_drawing/GlyphDrawing.h"

namespace platform::glyph_drawing {

class FreeTypeGlyphDrawing : public GlyphDrawing {
 public:
  FreeTypeGlyphDrawing();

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
  bool available_ = false;
  FaceFile serif_;
  FaceFile sans_;
};

}  // namespace platform::glyph_drawing
