#pragma once

#include <stb_truetype.h>

#include <cstdint>
#include <opencv2/core.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace tavisk {

// Code points of a UTF-8 text, decoded leniently: stray bytes are skipped, continuation bytes
// are not checked and a sequence cut short by the end reads zero bits.
std::vector<uint32_t> decodeUtf8(std::string_view text);

struct TextSize {
  int width = 0;
  int height = 0;
};

// An 8-bit coverage bitmap of one glyph, placed relative to the pen on the baseline.
struct GlyphBitmap {
  std::vector<uint8_t> coverage;  // width x height, row by row
  int width = 0;
  int height = 0;
  int xOffset = 0;
  int yOffset = 0;
  int advance = 0;
};

// The first font of a TrueType file or collection, rasterised with stb_truetype. Text layout,
// colouring, rotation and blending are done here.
class TrueTypeFont {
 public:
  bool load(const std::string& path);

  TextSize measureText(const std::string& text, double pixelSize) const;
  GlyphBitmap renderGlyph(uint32_t codePoint, float scale) const;
  // The text in colour (B, G, R) on a transparent BGRA canvas; empty when it has no size.
  cv::Mat renderText(const std::string& text, double pixelSize, const cv::Scalar& colour,
                     double opacity) const;
  // Blends the text onto a 1-, 3- or 4-channel image with the top left of its unrotated box at
  // (x, y), turned by `angle` degrees (counterclockwise) about the box centre.
  void drawText(cv::Mat& image, const std::string& text, double pixelSize, const cv::Scalar& colour,
                double opacity, int x, int y, double angle) const;

 private:
  float scaleFor(double pixelSize) const;
  // The code point's glyph, or glyph 0 when the font lacks it.
  int glyphOf(uint32_t codePoint) const;

  std::vector<unsigned char> fontData;
  stbtt_fontinfo info{};
  bool loaded = false;
};

}  // namespace tavisk
